#!/usr/bin/env bash
# The browser build: installs what it needs, builds the libraries once (build/web-deps), then
# the game's page into build/web (index.html, page.js, minigames.js/.wasm/.data; the compiler's
# files stay in build/web-build).
#   tools/web.sh                 build
#   tools/web.sh --serve [PORT]  build, then serve build/web on 127.0.0.1 (default port 8080)
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

serve=0
port=8080
while [[ $# -gt 0 ]]; do
  case "$1" in
    --serve)
      serve=1
      if [[ $# -gt 1 && "$2" =~ ^[0-9]+$ ]]; then
        port="$2"
        shift
      fi
      ;;
    -h|--help)
      echo "usage: tools/web.sh [--serve [PORT]]"
      exit 0
      ;;
    *)
      echo "web.sh: unknown option: $1 (usage: tools/web.sh [--serve [PORT]])" >&2
      exit 2
      ;;
  esac
  shift
done

tools/setup_deps.sh --web
tools/web_deps.sh
export NODE_PATH=/usr/share/nodejs

emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$PWD/build/web-deps/prefix" -DCMAKE_FIND_ROOT_PATH="$PWD/build/web-deps/prefix" \
  -DMINIGAMES_BUILD_TESTS=OFF -DMINIGAMES_BUILD_BENCH=OFF -DMINIGAMES_WEB_PAGE_DIR="$PWD/build/web" >build/web-configure.log 2>&1 || {
  cat build/web-configure.log >&2
  exit 1
}
cmake --build build/web-build -j"${MINIGAMES_BUILD_JOBS:-$(nproc)}" --target minigames

if [[ $serve -eq 1 ]]; then
  echo "web: serving build/web at http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
