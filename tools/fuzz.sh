#!/usr/bin/env bash
# Runs one libFuzzer target for a number of seconds:  tools/fuzz.sh NAME SECONDS
# NAME is any tools/fuzz/fuzz_NAME.cpp (tools/fuzz.sh --list prints them). The targets are built with clang in build/fuzz, with
# AddressSanitizer and UndefinedBehaviorSanitizer. New inputs go to build/fuzz/corpus/NAME; the
# seed corpus in tools/fuzz/corpus/NAME is only read. A crash leaves its input in
# build/fuzz/artifacts/ and the status is not 0.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
names=()
for source in "$root"/tools/fuzz/fuzz_*.cpp; do
  name="$(basename "$source" .cpp)"
  names+=("${name#fuzz_}")
done

if [[ "${1:-}" == "--list" ]]; then
  printf '%s\n' "${names[@]}"
  exit 0
fi
if [[ $# -ne 2 || ! " ${names[*]} " == *" $1 "* || ! "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh NAME SECONDS   (NAME: ${names[*]})" >&2
  exit 2
fi
name="$1"
seconds="$2"

"$root/tools/setup_deps.sh"
build="$root/build/fuzz"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DMINIGAMES_FUZZ=ON -DMINIGAMES_BUILD_TESTS=OFF -DMINIGAMES_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j"${MINIGAMES_BUILD_JOBS:-5}" --target "fuzz_$name" >/dev/null

corpus="$build/corpus/$name"
artifacts="$build/artifacts"
mkdir -p "$corpus" "$artifacts"
exec "$build/tools/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts/$name-" "$corpus" "$root/tools/fuzz/corpus/$name"
