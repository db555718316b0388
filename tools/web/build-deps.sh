#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, SDL2_image, SDL2_ttf with FreeType, SDL2_mixer) for
# WebAssembly from the Debian source packages of the versions the desktop build links, with
# emcmake, into one cache folder. A second run with the same versions does nothing.
# Usage: tools/web/build-deps.sh [PREFIX]   (default: $VORLO_WEB_DEPS or ~/.cache/vorlo-web/deps)
set -euo pipefail
prefix=${1:-${VORLO_WEB_DEPS:-$HOME/.cache/vorlo-web/deps}}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
work="$prefix-src"
jobs=${JOBS:-2}

# The source package of each library, at the version of the binary package the desktop links.
declare -A source_of=(
    [libsdl2-dev]=libsdl2
    [libsdl2-image-dev]=libsdl2-image
    [libsdl2-ttf-dev]=libsdl2-ttf
    [libsdl2-mixer-dev]=libsdl2-mixer
    [libfreetype-dev]=freetype
)
order=(libsdl2-dev libfreetype-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev)

version_of() {
    # The installed binary package's version, else the candidate apt would install.
    dpkg-query -W -f='${Version}' "$1" 2>/dev/null ||
        apt-cache policy "$1" | sed -n 's/^ *Candidate: //p'
}

command -v emcmake >/dev/null || { echo "emcmake not found: apt-get install emscripten" >&2; exit 1; }

stamp_text=""
for bin in "${order[@]}"; do
    stamp_text+="${source_of[$bin]}=$(version_of "$bin") "
done
stamp_text+="emcc=$(emcc --version | head -1)"
if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$stamp_text" ]; then
    exit 0
fi
# The folder is emptied before the build: only a fresh one or one this script filled.
if [ -n "$(ls -A "$prefix")" ] && [ ! -f "$prefix/.built" ]; then
    echo "$prefix is not empty and was not made by this script; choose another folder" >&2
    exit 1
fi

# Source lines for the Debian archive this machine already uses, in a file of our own.
src_list=/etc/apt/sources.list.d/vorlo-web-src.sources
need_sources=0
for bin in "${order[@]}"; do
    apt-cache showsrc "${source_of[$bin]}" 2>/dev/null | grep -q '^Package:' || need_sources=1
done
if [ $need_sources = 1 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "The Debian source lines are missing; run this script once as root." >&2
        exit 1
    fi
    cat >"$src_list" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    apt-get update
fi

rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
cd "$work"
for bin in "${order[@]}"; do
    src=${source_of[$bin]}
    apt-get source --download-only "$src=$(version_of "$bin")"
done
for bin in "${order[@]}"; do
    src=${source_of[$bin]}
    # Into a folder named after the source package alone, patches applied.
    dpkg-source -x "${src}_"*.dsc "$src" >/dev/null
done

common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)

build() {
    local dir=$1
    shift
    emcmake cmake -S "$dir" -B "$dir/build-web" "${common[@]}" "$@" >/dev/null
    cmake --build "$dir/build-web" -j"$jobs" >/dev/null
    cmake --install "$dir/build-web" >/dev/null
}

# One thread in the browser: no pthreads, so no SharedArrayBuffer is needed.
build libsdl2 -DSDL_PTHREADS=OFF -DSDL_TEST=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# PNG through the built-in decoder; no other image library.
build libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# Ogg and MP3 through the built-in decoders; no other audio library.
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF

echo "$stamp_text" >"$prefix/.built"
rm -rf "$work"
echo "Browser libraries in $prefix"
