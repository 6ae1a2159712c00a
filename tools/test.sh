#!/usr/bin/env bash
# Builds and runs the test suite. Plain: Release with tests and benchmarks.
# --sanitize: Debug with AddressSanitizer and UndefinedBehaviorSanitizer.
# --clang: Release built by clang with every warning an error (the plain build uses g++), so
#          the code stays warning-free under both compilers.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

sanitize=0
clang=0
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=1 ;;
    --clang) clang=1 ;;
    -h|--help)
      echo "usage: tools/test.sh [--sanitize | --clang]"
      exit 0
      ;;
    *)
      echo "test.sh: unknown option: $arg (usage: tools/test.sh [--sanitize | --clang])" >&2
      exit 2
      ;;
  esac
done

tools/setup_deps.sh

if [[ $sanitize -eq 1 ]]; then
  build_dir=build/asan
  # -g1 keeps line tables for the sanitizers' reports but not full debug info, which would
  # double the build time of this configuration.
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DMINIGAMES_SANITIZE=ON \
    -DMINIGAMES_BUILD_TESTS=ON -DMINIGAMES_BUILD_BENCH=OFF
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
elif [[ $clang -eq 1 ]]; then
  build_dir=build/clang
  CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DMINIGAMES_WERROR=ON \
    -DMINIGAMES_BUILD_TESTS=ON -DMINIGAMES_BUILD_BENCH=OFF
else
  build_dir=build/test
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
    -DMINIGAMES_BUILD_TESTS=ON -DMINIGAMES_BUILD_BENCH=ON
fi

cmake --build "$build_dir" -j"$(nproc)"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" || status=$?
exit "$status"
