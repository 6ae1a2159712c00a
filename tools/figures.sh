#!/usr/bin/env bash
# Builds Release and prints one table of the figures that matter to a player, each beside its
# reference measured in the same run, with its goal and PASS or FAIL: the first window frame,
# peak memory over a session that visits every game scene three times, frame CPU per scene,
# memory over an hour of play, the first package's size, the browser build (package, first
# frame and frame CPU in headless Chromium, beside the window's) and the physics layer against
# raw Box2D.
#
# usage: tools/figures.sh [--pairs N] [--quick]
#   --pairs N  reference and game runs per row, in turn (A B A B ...; default 5, at least 1);
#              --runs N is the same
#   --quick    a first look in under three minutes: 2 pairs (1 for memory), shorter runs, no
#              browser build
# Each window figure is the median of its runs, with their spread (min-max); the reference is a
# bare SDL2 program (figures_reference) that opens the same window on the same driver (under
# Xvfb: Mesa's CPU renderer) and draws one full-screen texture. Times are CPU time (the
# process's, all its threads), so other work on a shared machine counts against neither side;
# the load is printed beside the table all the same.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

pairs=5
quick=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --pairs|--runs)
      [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]] || { echo "figures.sh: $1 needs a whole number from 1" >&2; exit 2; }
      pairs="$2"; shift 2 ;;
    --quick) quick=1; shift ;;
    -h|--help) sed -n '2,18p' "$0"; exit 0 ;;
    *) echo "figures.sh: unknown option: $1" >&2; exit 2 ;;
  esac
done
frames=180        # frames per frame-CPU run (three seconds at 60 a second), after a second to settle
bench_seconds=1   # thread CPU time per physics run, at least
long_minutes=60   # the long headless play
if [[ $quick -eq 1 ]]; then
  pairs=2 frames=60 bench_seconds=0.3 long_minutes=10
fi
memory_pairs=$pairs  # memory is no time: one pair is a fair first look
[[ $quick -eq 1 ]] && memory_pairs=1

tools/setup_deps.sh
build=build/figures
log="$(mktemp)"
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMINIGAMES_BUILD_TESTS=OFF -DMINIGAMES_BUILD_BENCH=ON &&
       cmake --build "$build" -j"$(nproc)" --target minigames figures_reference bench_physics bench_fruit_merge ui_font; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
rm -f "$log"
built_after=$SECONDS

game="$build/minigames"
reference="$build/figures_reference"
work="$(mktemp -d)"
size=540x960
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"

# One X server for every window run: its own start-up is no part of any figure.
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1280x2400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { echo "figures.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
# A sound device, as a player has. The timed runs keep vsync, as a player's window does (a frame
# that waits for the screen costs some CPU time to wake again); the memory runs, whose figure is
# no time, go without, so that three rounds of every game take seconds.
export SDL_AUDIODRIVER=dummy

data() { mktemp -d -p "$work"; }
# The value of key=VALUE in the lines on standard input: the first (field), or each (fields).
# pick: grep that finds nothing without failing (a missing figure shows as "?", it does not stop the tool).
pick() { grep "$@" || true; }
fields() { pick -o "$1=[0-9.-]*" | cut -d= -f2; }
field() { fields "$1" | awk 'NR == 1'; }
# The game in a window on a script; its output, and "script-failed STATUS" when it did not end
# well (a figure of a script that stopped early is no figure).
window() {
  local script="$1" status=0
  "$game" --size "$size" --data-dir "$(data)" --script "$script" 2>/dev/null || status=$?
  [[ $status -eq 0 ]] || echo "script-failed $status"
}
headless() { "$game" --headless --size "$size" --data-dir "$(data)" --script "$1" 2>/dev/null || true; }
ref() { "$reference" "$size" "$@" 2>/dev/null || true; }

# Numbers, one a line, to "median min max" ("? ? ?" for none).
stats() { sort -g | awk '{a[NR]=$1} END {if (!NR) {print "? ? ?"; exit} m = NR % 2 ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2; print m, a[1], a[NR]}'; }
# "median (min-max)" of stats' line, with the digits given.
show() { awk -v d="$2" '{if ($1 == "?") print "?"; else printf "%." d "f (%." d "f-%." d "f)", $1, $2, $3}' <<<"$1"; }
median_of() { cut -d' ' -f1 <<<"$1"; }
kib_to_mib() { awk '{print $1 / 1024}'; }
# PASS when the awk condition holds on a and b, FAIL when not, ? when a figure is missing.
verdict() { awk -v a="$1" -v b="$2" "BEGIN { if (a == \"?\" || b == \"?\" || a == \"\" || b == \"\") print \"?\"; else print (($3) ? \"PASS\" : \"FAIL\") }"; }
rows=()
row() { rows+=("$(printf '%-38s %24s %24s %10s %-22s %s' "$@")"); }
failed_scripts=()

# ---- first window frame: the process's CPU time and the wall clock up to the end of its first frame
printf 'measure startup\nquit\n' >"$work/startup.txt"
: >"$work/startup.game"; : >"$work/startup.ref"
for _ in $(seq "$pairs"); do
  ref 1 | pick 'reference startup' >>"$work/startup.ref"
  window "$work/startup.txt" | pick -E 'measure startup|script-failed' >>"$work/startup.game"
done
grep -q script-failed "$work/startup.game" && failed_scripts+=("start-up")
for clock in cpu_ms first_frame_ms; do
  g=$(fields "$clock" <"$work/startup.game" | stats)
  r=$(fields "$clock" <"$work/startup.ref" | stats)
  own=$(awk -v a="$(median_of "$g")" -v b="$(median_of "$r")" 'BEGIN { if (a == "?" || b == "?") print "?"; else printf "%+.1f", a - b }')
  name="first frame, process CPU ms"
  [[ $clock == first_frame_ms ]] && name="first frame, wall ms"
  row "$name" "$(show "$g" 1)" "$(show "$r" 1)" "$own" "game's part <= 30 ms" "$(verdict "$own" 30 'a <= b')"
  [[ $clock == first_frame_ms ]] && startup_wall=$(median_of "$g")
done

# ---- peak memory over a session of every game scene, three rounds
# One round: the lobby, a box-pushing level, falling blocks, a brick-ball volley, 10x10, 20
# fruit drops, a tile-match stage, 15 swaps in a match-3 level and 15 in the challenge.
round() {
  echo "setpref num_lives 5"  # each match-3 level played takes one
  echo "scene Lobby"; echo "wait 2"
  echo "click pushBoxModelBtn"; echo "wait 2"
  for k in right right up left down left up right; do echo "key $k"; echo "wait 0.3"; done
  echo "scene FallingBlocks"; echo "wait 1"
  for _ in $(seq 40); do echo "key space"; echo "frames 6"; done
  echo "scene BrickBall"; echo "wait 1"; echo "click playBtn"; echo "wait 1"
  echo "drag 270 700 150 300 0.2"; echo "frames 420"
  echo "scene Puzzle1010"; echo "wait 1"
  for to in "120 300" "300 300" "200 450" "400 500" "150 600" "350 650"; do
    for from in 87 257 427; do echo "drag $from 780 $to 0.25"; echo "wait 0.3"; done
  done
  echo "scene FruitMerge"; echo "wait 1"
  for i in $(seq 0 19); do
    local x=$((120 + 100 * (i % 4)))
    echo "drag 270 400 $x 400 0.1"; echo "tap $x 400"; echo "wait 0.5"
  done
  echo "scene TileMatch"; echo "wait 1"
  for x in 186 270 354; do echo "tap $x 428"; echo "wait 0.3"; done
  echo "wait 1"
  for mode in levelModelBtn endlessModelBtn; do
    echo "scene Lobby"; echo "wait 1"; echo "click $mode"; echo "frames 5"; echo "click playBtn"; echo "wait 1.5"
    # Swaps over the 8x8 board, each with a neighbour to the right or below (above on the last row).
    for i in $(seq 0 14); do
      local c=$((i * 5 % 7)) r=$((i * 3 % 8))
      local x=$((43 + 65 * c)) y=$((335 + 65 * r))
      if ((i % 2)); then echo "drag $x $y $((x + 65)) $y 0.1"; else echo "drag $x $y $x $((r == 7 ? y - 65 : y + 65)) 0.1"; fi
      echo "wait 1"
    done
  done
  echo "scene Lobby"; echo "wait 1"; echo "measure memory"
}
session="$work/session.txt"
{
  # The match-3 lessons are taken: they would hold the board to the moves they teach.
  for lesson in ice crate chain ingredient line blast bomb; do echo "setpref lesson_$lesson 1"; done
  round; round; round
  echo "quit"
} >"$session"
: >"$work/memory.game"; : >"$work/memory.ref"
for _ in $(seq "$memory_pairs"); do
  SDL_RENDER_VSYNC=0 ref "$frames" | field peak_kib >>"$work/memory.ref"
  SDL_RENDER_VSYNC=0 window "$session" | pick -E 'measure memory|script-failed' | tr '\n' ' ' >>"$work/memory.game"
  echo >>"$work/memory.game"
done
grep -q script-failed "$work/memory.game" && failed_scripts+=("memory session")
# Per run: the peak after the first and after the third round, and the pages held at each end.
awk '{ n = 0; for (i = 1; i <= NF; ++i) if ($i ~ /^peak_kib=/) { split($i, kv, "="); p[++n] = kv[2] }
       print (n >= 3 ? p[1] " " p[3] : "? ?") }' "$work/memory.game" >"$work/memory.peaks"
g=$(cut -d' ' -f2 "$work/memory.peaks" | pick -v '?' | kib_to_mib | stats)
r=$(kib_to_mib <"$work/memory.ref" | stats)
over=$(awk -v a="$(median_of "$g")" -v b="$(median_of "$r")" 'BEGIN { if (a == "?" || b == "?") print "?"; else printf "%+.1f", a - b }')
row "peak memory MiB, every game x3" "$(show "$g" 1)" "$(show "$r" 1)" "$over" "<= reference + 25" "$(verdict "$over" 25 'a <= b')"
growth=$(awk '$1 != "?" {print ($2 - $1) / 1024}' "$work/memory.peaks" | stats)
row "peak growth MiB, round 3 over 1" "$(show "$growth" 1)" "-" "$(awk -v a="$(median_of "$growth")" 'BEGIN { if (a == "?") print a; else printf "%+.1f", a }')" "no higher (<= 1 MiB)" \
  "$(verdict "$(median_of "$growth")" 1 'a <= b')"
pages=$(head -1 "$work/memory.game" | pick -o 'sprite_pages=[0-9]*' | cut -d= -f2 | tr '\n' '/' | sed 's#/$##')
glyphs=$(head -1 "$work/memory.game" | pick -o 'glyph_pages=[0-9]*' | cut -d= -f2 | tr '\n' '/' | sed 's#/$##')

# ---- frame CPU per scene in the window, against the reference sampling with nearest filtering
# "NAME" loads the scene, "Lobby+CLICK" clicks in the lobby first.
scenes=(Lobby "Lobby+pushBoxModelBtn" FallingBlocks BrickBall Tamble/Scenes/WUBPlayGame Puzzle1010 FruitMerge TileMatch LevelScene GameScene)
for extra in ${FIGURES_SCENES:-}; do scenes+=("$extra"); done
declare -A window_frame
for scene in "${scenes[@]}"; do
  script="$work/frame.txt"
  {
    if [[ "$scene" == *+* ]]; then
      echo "scene ${scene%%+*}"; echo "wait 1"; echo "click ${scene#*+}"
    else
      echo "scene $scene"
    fi
    echo "wait 1"; echo "measure begin"; echo "frames $frames"; echo "measure end scene"; echo "quit"
  } >"$script"
  : >"$work/frame.game"; : >"$work/frame.ref"
  for _ in $(seq "$pairs"); do
    ref "$frames" nearest | pick 'reference frame' | field cpu_ms_per_frame >>"$work/frame.ref"
    window "$script" | pick -E 'measure scene|script-failed' >>"$work/frame.game"
  done
  grep -q script-failed "$work/frame.game" && failed_scripts+=("frame: $scene")
  g=$(pick 'measure scene' "$work/frame.game" | fields cpu_ms_per_frame | stats)
  r=$(stats <"$work/frame.ref")
  gm=$(median_of "$g"); rm_=$(median_of "$r")
  window_frame[$scene]="$gm"
  ratio=$(awk -v a="$gm" -v b="$rm_" 'BEGIN { if (a == "?" || b == "?" || b == 0) print "?"; else printf "%.2fx", a / b }')
  ok=$(awk -v a="$gm" -v b="$rm_" 'BEGIN { if (a == "?" || b == "?") print "?"; else print ((a <= 1.5 * b && (b >= 3.5 || a < 5)) ? "PASS" : "FAIL") }')
  goal="<= 1.5x"
  awk -v b="$rm_" 'BEGIN { exit !(b != "?" && b < 3.5) }' && goal="<= 1.5x and < 5 ms"
  row "frame CPU ms: $scene" "$(show "$g" 2)" "$(show "$r" 2)" "$ratio" "$goal" "$ok"
done

# ---- memory over long play: falling blocks for a minute, then for long_minutes (virtual time, headless)
long_play() {
  local minutes="$1" file="$2"
  {
    echo "scene FallingBlocks"; echo "wait 1"
    for _ in $(seq $((minutes * 6))); do
      for _ in $(seq 25); do echo "key space"; echo "frames 12"; done
      echo "tap 270 545"; echo "frames 60"  # "再来一局" on the game-over panel, if it is up
    done
    echo "measure memory"; echo "quit"
  } >"$file"
  headless "$file" | field current_kib
}
rss_minute=$(long_play 1 "$work/minute.txt" | kib_to_mib)
rss_long=$(long_play "$long_minutes" "$work/long.txt" | kib_to_mib)
growth_long=$(awk -v a="$rss_long" -v b="$rss_minute" 'BEGIN { if (a == "" || b == "") print "?"; else printf "%+.1f", a - b }')
row "memory MiB after $long_minutes min of play" "$(printf '%.1f' "${rss_long:-0}")" "$(printf '%.1f' "${rss_minute:-0}") (1 min)" \
  "$growth_long" "flat (<= 1 min + 1 MiB)" "$(verdict "$growth_long" 1 'a <= b')"

# ---- the first package: the stripped program, its assets and the font it ships
strip -o "$work/minigames.stripped" "$game"
binary_bytes=$(stat -c %s "$work/minigames.stripped")
assets_bytes=$(du -sb assets | cut -f1)
font_file="$build/fonts/minigames-ui.ttf"
font_bytes=$([[ -f "$font_file" ]] && stat -c %s "$font_file" || echo 0)
package_bytes=$((binary_bytes + assets_bytes + font_bytes))
mb() { awk -v b="$1" 'BEGIN { printf "%.2f", b / 1000000 }'; }
# No goal here: players download the browser package below; this one is for comparing builds.
row "package MB (program, assets, font)" "$(mb "$package_bytes")" "-" "-" "-" "-"

# ---- the browser build in headless Chromium: the first package it downloads (module, loader
# and preloaded data), navigation to the lobby's first frame, and the frame loop's time per frame
if [[ $quick -eq 0 ]]; then
  if ! tools/web.sh >"$work/web.log" 2>&1; then
    cat "$work/web.log" >&2
    exit 1
  fi
  web_files=(build/web/minigames.wasm build/web/minigames.js build/web/minigames.data)
  web_gzip=0
  for f in "${web_files[@]}"; do web_gzip=$((web_gzip + $(gzip -9 -c "$f" | wc -c))); done
  web_scenes=()
  for scene in "${scenes[@]}"; do [[ "$scene" != *+* ]] && web_scenes+=("$scene"); done
  web_out=$(node tools/figures/web_figures.mjs build/web "$pairs" "${web_scenes[@]}")
  row "browser package MB (gzip)" "$(mb "$web_gzip")" "-" "-" "< 4.19 (4 MiB)" "$(verdict "$web_gzip" 4194304 'a < b')"
  # No goal for these: they are shown under the table, beside the window's.
  web_lobby=$(pick 'scene=Lobby ' <<<"$web_out" | field cpu_ms_per_frame)
  web_heaviest=$(pick -v 'scene=Lobby ' <<<"$web_out" | pick -o 'scene=[^ ]* cpu_ms_per_frame=[0-9.]*' |
    sed 's/scene=//; s/ cpu_ms_per_frame=/ /' | sort -k2 -n | tail -1)
  browser="browser (headless Chromium): first frame $(field first_frame_ms <<<"$web_out") ms wall (window ${startup_wall:-?});"
  browser+=" frame CPU ms: Lobby ${web_lobby:-?} (window ${window_frame[Lobby]:-?})"
  if [[ -n "$web_heaviest" ]]; then
    browser+=", ${web_heaviest% *} ${web_heaviest#* } (window ${window_frame[${web_heaviest% *}]:-?})"
  fi
fi

# ---- physics: our layer against raw Box2D, and the fruit-merge game against the same rules raw
# Summary lines: "NAME... raw (min-max) ours (min-max) ratio same-trajectory".
physics=$("$build/bench/bench_physics" --pairs="$pairs" --seconds="$bench_seconds" 2>/dev/null |
  awk '/^scene/ {on=1; next} on && /\(/ && $1 != "medians" { n = NF; name = $1; for (i = 2; i <= n - 6; ++i) name = name " " $i;
       print name "|" $(n-5) " " $(n-4) "|" $(n-3) " " $(n-2) "|" $(n-1) "|" $n }' || true)
while IFS='|' read -r name raw ours ratio same; do
  [[ -n "$name" ]] || continue
  ok=$(verdict "$ratio" 1.05 'a <= b')
  [[ "$same" == yes ]] || ok="FAIL (the two runs part ways)"
  row "physics us/step: $name" "$ours" "$raw (raw)" "${ratio}x" "<= 1.05x" "$ok"
done <<<"$physics"
fruit=$("$build/bench/bench_fruit_merge" --pairs="$pairs" --seconds="$bench_seconds" 2>/dev/null |
  awk '$1 == "150" { print $3 " " $4 "|" $5 " " $6 "|" $7 }' || true)
IFS='|' read -r raw ours ratio <<<"$fruit"
row "fruit-merge game us/frame (bench)" "${ours:-?}" "${raw:-?} (raw)" "${ratio:-?}x" "<= 1.1x" "$(verdict "${ratio:-?}" 1.1 'a <= b')"

echo
echo "machine: $(nproc) CPUs; load average (1, 5, 15 min) $load_before at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end"
if [[ $quick -eq 1 ]]; then
  echo "quick: $pairs pairs per row ($memory_pairs for memory), $frames frames per frame run, ${bench_seconds} s per physics run, $long_minutes min of long play, no browser build"
else
  echo "$pairs pairs per row (reference, game, in turn), $frames frames per frame run, ${bench_seconds} s per physics run"
fi
printf '%-38s %24s %24s %10s %-22s %s\n' "figure" "game: median (min-max)" "reference" "measure" "goal" "verdict"
printf '%-38s %24s %24s %10s %-22s %s\n' "------" "----------------------" "---------" "-------" "----" "-------"
printf '%s\n' "${rows[@]}"
echo
echo "window: ${size} under Xvfb with a sound device, vsync on (off for the memory runs); times are CPU time of all the process's threads."
echo "the reference of the frame rows samples with nearest filtering, that of the other rows with linear (as the game by default)."
[[ -n "${browser:-}" ]] && echo "$browser"
echo "measured in $((SECONDS - built_after)) s after the build"
echo "atlas pages holding pixels at the end of rounds 1/2/3 of the first session: sprites $pages, glyphs $glyphs"
if [[ ${#failed_scripts[@]} -gt 0 ]]; then
  echo "NOT MEASURED IN FULL: a script stopped early in: ${failed_scripts[*]}"
  exit 1
fi
