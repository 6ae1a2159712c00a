#!/usr/bin/env bash
# Builds the game in Release and starts it; arguments go to the game unchanged.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

tools/setup_deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release \
  -DMINIGAMES_BUILD_TESTS=OFF -DMINIGAMES_BUILD_BENCH=OFF
cmake --build build/release -j"$(nproc)"
exec build/release/minigames "$@"
