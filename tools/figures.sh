#!/usr/bin/env bash
# Builds Release and prints one table of the figures that matter to a player: start-up, peak
# memory, frame CPU per scene (headless and in a window under Xvfb), the first package's size
# and the physics layer's cost against raw Box2D, each beside the reference measured in the
# same run (a bare SDL2 window drawing one full-screen texture); then the browser build's
# package, first frame and frame CPU in headless Chromium beside the window's.
#
# usage: tools/figures.sh [--runs N] [--quick]
#   --runs N   runs per start-up figure, the median is shown (default 5)
#   --quick    shorter sessions (for a first look; the hour of play becomes ten minutes)
# The window runs under Xvfb on whatever OpenGL driver it offers (on a server: Mesa's CPU
# renderer); the reference runs on the same one, so the ratios are what to read.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs=5
quick=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --quick) quick=1; shift ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    *) echo "figures.sh: unknown option: $1" >&2; exit 2 ;;
  esac
done

tools/setup_deps.sh
build=build/figures
log="$(mktemp)"
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMINIGAMES_BUILD_TESTS=OFF -DMINIGAMES_BUILD_BENCH=ON &&
       cmake --build "$build" -j"$(nproc)" --target minigames figures_reference bench_physics ui_font; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
rm -f "$log"

game="$build/minigames"
reference="$build/figures_reference"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
size=540x960
xvfb=(xvfb-run -a -s "-screen 0 1280x2400x24")

# Scenes measured one by one: "NAME" loads the scene, "Lobby+CLICK" clicks in the lobby first.
scenes=(Lobby "Lobby+pushBoxModelBtn" FallingBlocks BrickBall Tamble/Scenes/WUBPlayGame Puzzle1010 FruitMerge TileMatch LevelScene GameScene)
for extra in ${FIGURES_SCENES:-}; do scenes+=("$extra"); done

# The value of key=VALUE in the lines on standard input.
field() { grep -o "$1=[0-9.]*" | head -1 | cut -d= -f2; }
median() { sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "?"}'; }
data() { mktemp -d -p "$work"; }
# Runs the game on a script: headless, or in a window with "window" first.
play() {
  local mode="$1" script="$2"
  shift 2
  if [[ "$mode" == window ]]; then
    "${xvfb[@]}" "$game" --size "$size" --data-dir "$(data)" --script "$script" "$@" 2>/dev/null || true
  else
    "$game" --headless --size "$size" --data-dir "$(data)" --script "$script" "$@" 2>/dev/null || true
  fi
}

printf 'measure startup\nquit\n' >"$work/startup.txt"
startup_headless=$(for _ in $(seq "$runs"); do play headless "$work/startup.txt" | field first_frame_ms; done | median)
startup_window=$(for _ in $(seq "$runs"); do play window "$work/startup.txt" | field first_frame_ms; done | median)
startup_window_dev=$(for _ in $(seq "$runs"); do
  SDL_AUDIODRIVER=dummy play window "$work/startup.txt" | field first_frame_ms; done | median)
ref_runs="$work/reference.txt"
for _ in $(seq "$runs"); do "${xvfb[@]}" "$reference" "$size" 300 2>/dev/null; done >"$ref_runs"
startup_ref=$(grep 'reference startup' "$ref_runs" | field first_frame_ms | median)
frame_ref=$(grep 'reference frame' "$ref_runs" | grep -o 'cpu_ms_per_frame=[0-9.]*' | cut -d= -f2 | median)
peak_ref=$(grep 'reference memory' "$ref_runs" | grep -o 'peak_kib=[0-9]*' | cut -d= -f2 | median)

# Frame CPU: a second to settle, then 300 frames.
frame_rows=()
declare -A window_frame
for scene in "${scenes[@]}"; do
  script="$work/frame.txt"
  {
    if [[ "$scene" == *+* ]]; then
      echo "scene ${scene%%+*}"; echo "wait 1"; echo "click ${scene#*+}"
    else
      echo "scene $scene"
    fi
    echo "wait 1"; echo "measure begin"; echo "frames 300"; echo "measure end scene"; echo "quit"
  } >"$script"
  headless=$(play headless "$script" | field cpu_ms_per_frame)
  window=$(play window "$script" | field cpu_ms_per_frame)
  window_frame[$scene]="${window:-?}"
  frame_rows+=("$(printf '%-34s %12s %12s %12s' "frame CPU ms: $scene" "${headless:-?}" "${window:-?}" "$frame_ref")")
done

# Peak memory over a mixed session: lobby, box pushing, falling blocks.
session="$work/session.txt"
{
  echo "wait 2"; echo "click pushBoxModelBtn"; echo "wait 2"
  for k in right right up left down left up right; do echo "key $k"; echo "wait 0.3"; done
  echo "scene FallingBlocks"; echo "wait 1"
  for _ in $(seq 80); do echo "key space"; echo "frames 6"; done
  echo "scene Lobby"; echo "wait 2"; echo "measure memory"; echo "quit"
} >"$session"
peak_headless=$(play headless "$session" | field peak_kib)
peak_window=$(play window "$session" | field peak_kib)
peak_window_dev=$(SDL_AUDIODRIVER=dummy play window "$session" | field peak_kib)

# Flat memory: falling blocks played for a minute, then for an hour (virtual time, headless).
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
  play headless "$file" | field current_kib
}
long_minutes=60
[[ $quick -eq 1 ]] && long_minutes=10
rss_minute=$(long_play 1 "$work/minute.txt")
rss_long=$(long_play "$long_minutes" "$work/long.txt")

# The first package: the stripped program, its assets and the font it ships.
strip -o "$work/minigames.stripped" "$game"
binary_bytes=$(stat -c %s "$work/minigames.stripped")
assets_bytes=$(du -sb assets | cut -f1)
font_file="$build/fonts/minigames-ui.ttf"
font_bytes=$( [[ -f "$font_file" ]] && stat -c %s "$font_file" || echo 0)
system_font=$(fc-match -f '%{file}' 'WenQuanYi Micro Hei' 2>/dev/null || true)
system_font_bytes=$( [[ -f "$system_font" ]] && stat -c %s "$system_font" || echo 0)
package_bytes=$((binary_bytes + assets_bytes + font_bytes))

# Physics: our layer against raw Box2D on the same scenes.
# Summary rows: "scene words... raw ours ratio yes|NO"; the ratio is the third field from the end.
physics=$("$build/bench/bench_physics" --benchmark_min_time=0.2 2>/dev/null |
  awk '/^scene/{on=1; next} on && NF>=5 && $1!="goal:" {name=$1; for (i=2; i<=NF-4; ++i) name=name "_" $i; print name, $(NF-1)}')

# The browser build in headless Chromium: the first package it downloads (module, loader and
# preloaded data), the time from navigation to the lobby's first frame, and the frame loop's time
# per frame in each scene that opens directly (the lobby and the heaviest are shown).
if ! tools/web.sh >"$work/web.log" 2>&1; then
  cat "$work/web.log" >&2
  exit 1
fi
web_files=(build/web/minigames.wasm build/web/minigames.js build/web/minigames.data)
web_raw=$(cat "${web_files[@]}" | wc -c)
web_gzip=0
for f in "${web_files[@]}"; do web_gzip=$((web_gzip + $(gzip -9 -c "$f" | wc -c))); done
web_scenes=()
for scene in "${scenes[@]}"; do [[ "$scene" != *+* ]] && web_scenes+=("$scene"); done
web_out=$(node tools/figures/web_figures.mjs build/web "$runs" "${web_scenes[@]}")
web_first=$(field first_frame_ms <<<"$web_out")
web_lobby=$(grep 'scene=Lobby ' <<<"$web_out" | field cpu_ms_per_frame)
web_heaviest=$(grep -v 'scene=Lobby ' <<<"$web_out" | grep -o 'scene=[^ ]* cpu_ms_per_frame=[0-9.]*' |
  sed 's/scene=//; s/ cpu_ms_per_frame=/ /' | sort -k2 -n | tail -1)

mib() { awk -v k="$1" 'BEGIN { if (k == "" || k == "?") print "?"; else printf "%.1f", k / 1024 }'; }
mb() { awk -v b="$1" 'BEGIN { printf "%.2f", b / 1000000 }'; }

echo
printf '%-34s %12s %12s %12s\n' "figure" "headless" "window" "reference"
printf '%-34s %12s %12s %12s\n' "----------------------------------" "--------" "------" "---------"
printf '%-34s %12s %12s %12s\n' "first frame ms (no sound device)" "$startup_headless" "$startup_window" "$startup_ref"
printf '%-34s %12s %12s %12s\n' "first frame ms (sound device)" "-" "$startup_window_dev" "$startup_ref"
printf '%-34s %12s %12s %12s\n' "peak memory MiB (no sound device)" "$(mib "$peak_headless")" "$(mib "$peak_window")" "$(mib "$peak_ref")"
printf '%-34s %12s %12s %12s\n' "peak memory MiB (sound device)" "-" "$(mib "$peak_window_dev")" "$(mib "$peak_ref")"
printf '%s\n' "${frame_rows[@]}"
printf '%-34s %12s %12s %12s\n' "memory MiB after 1 min of play" "$(mib "$rss_minute")" "-" "-"
printf '%-34s %12s %12s %12s\n' "memory MiB after $long_minutes min of play" "$(mib "$rss_long")" "-" "-"
printf '%-34s %12s\n' "package MB: program (stripped)" "$(mb "$binary_bytes")"
printf '%-34s %12s\n' "package MB: assets" "$(mb "$assets_bytes")"
printf '%-34s %12s %12s\n' "package MB: font (shipped, system)" "$(mb "$font_bytes")" "$(mb "$system_font_bytes")"
printf '%-34s %12s %12s\n' "package MB: total (goal < 4.19)" "$(mb "$package_bytes")" ""
printf '%-34s %12s %12s\n' "browser package MB: raw, gzip" "$(mb "$web_raw")" "$(mb "$web_gzip")"
printf '%-34s %12s %12s\n' "browser first frame ms (window)" "${web_first:-?}" "$startup_window"
printf '%-34s %12s %12s\n' "browser frame CPU ms: Lobby" "${web_lobby:-?}" "${window_frame[Lobby]:-?}"
if [[ -n "$web_heaviest" ]]; then
  printf '%-34s %12s %12s\n' "browser frame CPU ms: ${web_heaviest% *}" "${web_heaviest#* }" "${window_frame[${web_heaviest% *}]:-?}"
fi
while read -r scene ratio; do
  [[ -n "$scene" ]] && printf '%-34s %12s %12s\n' "physics ours/raw Box2D: $scene" "$ratio" ""
done <<<"$physics"
echo
echo "goals: window frame CPU < 5 ms and < 2.5x the reference; peak window memory < reference + 25 MiB;"
echo "       first frame < 200 ms; memory flat over the hour; package < 4 MB (4,194,304 bytes);"
echo "       browser package < 4 MB gzip (the browser rows: headless Chromium, beside the window's figure)"
