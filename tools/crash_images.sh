#!/usr/bin/env bash
# The power-cut attack on the saves:  tools/crash_images.sh [ROUNDS] [PROGRAM]
# Plays two sessions of ROUNDS saves each (default 6) on a fresh data folder under an
# interposer that records every file operation of the write path (tools/crash_images/
# record_writes.c), then builds every disk image a power cut after any of those operations could
# leave (bytes not yet synced and folder entries not yet synced dropped) and runs the program on
# each: the coins and the progress it reads must be those of the last synced save, or of the one
# on its way (tools/crash_images/replay.py). PROGRAM defaults to build/test/minigames.
# Status 0 when every image reads right.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${1:-6}"
program="${2:-$root/build/test/minigames}"
if [[ ! "$rounds" =~ ^[0-9]+$ || $# -gt 2 ]]; then
  echo "usage: tools/crash_images.sh [ROUNDS] [PROGRAM]" >&2
  exit 2
fi
if [[ ! -x "$program" ]]; then
  echo "crash_images: $program is not built (tools/test.sh builds it)" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cc -O1 -Wall -Wextra -shared -fPIC -o "$work/record_writes.so" "$root/tools/crash_images/record_writes.c" -ldl

mkdir "$work/root"
for session in 1 2; do
  : >"$work/session.txt"
  for ((i = 1; i <= rounds; ++i)); do
    n=$((session * 100 + i))
    printf 'setpref num_coins %d\nsetpref next_level %d\nframes 1\n' "$((1000 + n))" "$n" >>"$work/session.txt"
  done
  CRASH_WATCH="$work/root" CRASH_LOG="$work/operations" LD_PRELOAD="$work/record_writes.so" \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$program" --headless --data-dir "$work/root/data" --script "$work/session.txt" >/dev/null
done
python3 "$root/tools/crash_images/replay.py" "$program" "$work/operations" "$work/root"
