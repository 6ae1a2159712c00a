#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
# Everything comes from the system's apt sources; nothing else is downloaded.
set -euo pipefail
# --web adds the browser build's tools (tools/web.sh): emscripten, the JavaScript parser its
# linker runs, and Chromium for the browser test.

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei libfontconfig-dev fonttools
  xvfb xauth
  clang libclang-rt-dev
)

if [[ "${1:-}" == "--web" ]]; then
  packages+=(emscripten node-acorn nodejs chromium ninja-build python3)
fi

missing=()
for pkg in "${packages[@]}"; do
  status="$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)"
  if [[ "$status" != "installed" ]]; then
    missing+=("$pkg")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ "$(id -u)" -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup_deps: missing packages: ${missing[*]}" >&2
  echo "setup_deps: installing them needs root or sudo; neither is available." >&2
  echo "setup_deps: run as root: apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "setup_deps: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${missing[@]}"
