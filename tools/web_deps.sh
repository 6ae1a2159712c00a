#!/usr/bin/env bash
# Builds the libraries of the web build (SDL2, freetype, SDL2_ttf, SDL2_image, SDL2_mixer,
# box2d, pugixml) for WebAssembly from Debian's own source packages, the same versions as the
# desktop build's -dev packages, and installs them into build/web-deps/prefix. Emscripten's
# ports cannot be fetched here, so nothing comes from them. The build is kept between runs and
# done again only when a version (of a library, of emcc or of this script) changes.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$PWD"
deps="$root/build/web-deps"
prefix="$deps/prefix"
jobs="${MINIGAMES_BUILD_JOBS:-$(nproc)}"
export NODE_PATH=/usr/share/nodejs

# Source package, and the binary package whose installed version names the source version.
sources=(
  "libsdl2 libsdl2-dev"
  "freetype libfreetype-dev"
  "libsdl2-ttf libsdl2-ttf-dev"
  "libsdl2-image libsdl2-image-dev"
  "libsdl2-mixer libsdl2-mixer-dev"
  "box2d libbox2d-dev"
  "pugixml libpugixml-dev"
)

version_of() { dpkg-query -W -f='${Version}' "$1"; }

stamp_text() {
  emcc --version | head -n 1
  sha256sum "$root/tools/web_deps.sh" | cut -d' ' -f1
  for entry in "${sources[@]}"; do
    read -r src bin <<<"$entry"
    echo "$src $(version_of "$bin")"
  done
  echo "nlohmann-json3-dev $(version_of nlohmann-json3-dev)"
}

stamp="$(stamp_text)"
if [[ -f "$deps/stamp" && "$(cat "$deps/stamp")" == "$stamp" ]]; then
  exit 0
fi
echo "web-deps: building the web build's libraries into $deps"
rm -rf "$deps"
mkdir -p "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial" "$deps/apt/sources" "$deps/src" "$prefix/include"

# apt reads source indexes from a private copy of the machine's sources (Types: deb-src) and a
# list folder of our own, so the machine's own lists stay as they are.
for file in /etc/apt/sources.list.d/*.sources; do
  [[ -f "$file" ]] && sed -E 's/^Types:.*/Types: deb-src/' "$file" >"$deps/apt/sources/$(basename "$file")"
done
if [[ -f /etc/apt/sources.list ]]; then
  sed -nE 's/^deb (.*)/deb-src \1/p' /etc/apt/sources.list >"$deps/apt/sources.list"
else
  : >"$deps/apt/sources.list"
fi
apt_private=(-o "Dir::Etc::SourceParts=$deps/apt/sources" -o "Dir::Etc::SourceList=$deps/apt/sources.list"
             -o "Dir::State::Lists=$deps/apt/lists" -o "Dir::Cache=$deps/apt/cache" -o "Debug::NoLocking=1")
apt-get "${apt_private[@]}" update >"$deps/apt/update.log" 2>&1 || {
  cat "$deps/apt/update.log" >&2
  echo "web-deps: cannot read Debian's source indexes" >&2
  exit 1
}

fetch_source() {
  local src="$1" version="$2" dir="$deps/src/$1"
  (cd "$deps/src" && apt-get "${apt_private[@]}" source --download-only "$src=$version" >"$src.log" 2>&1) || {
    cat "$deps/src/$src.log" >&2
    echo "web-deps: cannot download the source of $src $version" >&2
    exit 1
  }
  local upstream="${version%-*}"
  upstream="${upstream#*:}"
  local tarball
  tarball="$(ls "$deps/src/${src}_${upstream}.orig.tar."* | head -n 1)"
  mkdir -p "$dir"
  tar -xf "$tarball" -C "$dir" --strip-components=1
}

for entry in "${sources[@]}"; do
  read -r src bin <<<"$entry"
  fetch_source "$src" "$(version_of "$bin")"
done
# nlohmann-json is headers only: the desktop build's own copy serves.
cp -r /usr/include/nlohmann "$prefix/include/"

configure_and_install() {
  local name="$1"
  shift
  emcmake cmake -S "$deps/src/$name" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1 &&
    cmake --build "$deps/build/$name" -j"$jobs" >>"$deps/build-$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >>"$deps/build-$name.log" 2>&1 || {
      tail -n 40 "$deps/build-$name.log" >&2
      echo "web-deps: building $name failed (log: $deps/build-$name.log)" >&2
      return 1
    }
}

# SDL2 and freetype first (the others build on them); box2d and pugixml beside them.
configure_and_install libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF &
a=$!
configure_and_install freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
b=$!
configure_and_install box2d -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF &
c=$!
configure_and_install pugixml -DPUGIXML_BUILD_TESTS=OFF &
d=$!
wait $a; wait $b; wait $c; wait $d

configure_and_install libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF &
a=$!
# Only PNG is needed (the screenshot command writes it), through the bundled decoders.
configure_and_install libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON &
b=$!
# Every sound is synthesised by the game: the mixer needs no decoder.
configure_and_install libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON &
c=$!
wait $a; wait $b; wait $c

rm -rf "$deps/build" "$deps/src" "$deps/apt"
echo "$stamp" >"$deps/stamp"
echo "web-deps: done"
