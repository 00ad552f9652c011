#!/usr/bin/env bash
# Builds static zlib, libpng and libjpeg (API 62) as WebAssembly with
# Emscripten from Debian's zlib, libpng1.6 and libjpeg-turbo source packages,
# and installs them under the given folder.
#   scripts/web-build-libraries.sh <install-folder>
#
# The source packages come through apt (scripts/debian-source.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/debian-source.sh"
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
[ -f "$prefix/lib/libz.a" ] && [ -f "$prefix/lib/libpng.a" ] && [ -f "$prefix/lib/libjpeg.a" ] && exit 0

work=$prefix/source
rm -rf "$work"
install -d "$prefix/lib" "$prefix/include"

unpacked() {
    local folder
    folder=$(find "$1" -maxdepth 1 -type d -name "$2-*" | head -n 1)
    [ -n "$folder" ] || { echo "$2 source not found" >&2; exit 1; }
    echo "$folder"
}

fetch_debian_source zlib "$work/zlib"
zlib_dir=$(unpacked "$work/zlib" zlib)
echo "== building $(basename "$zlib_dir") for WebAssembly"
# zlib's CMake refuses Debian's tarball, which lacks some of its files.
(cd "$zlib_dir" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
    emmake make -s libz.a >/dev/null)
install -m 644 "$zlib_dir/libz.a" "$prefix/lib/libz.a"
install -m 644 "$zlib_dir/zlib.h" "$zlib_dir/zconf.h" "$prefix/include/"

fetch_debian_source libpng1.6 "$work/png"
png_dir=$(unpacked "$work/png" libpng1.6)
echo "== building $(basename "$png_dir") for WebAssembly"
emcmake cmake -S "$png_dir" -B "$work/png/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" -Wno-dev >/dev/null
cmake --build "$work/png/build" --target png_static
install -m 644 "$(find "$work/png/build" -maxdepth 1 -name 'libpng*.a' | head -n 1)" "$prefix/lib/libpng.a"
install -m 644 "$png_dir/png.h" "$png_dir/pngconf.h" "$work/png/build/pnglibconf.h" "$prefix/include/"

fetch_debian_source libjpeg-turbo "$work/jpeg"
jpeg_dir=$(unpacked "$work/jpeg" libjpeg-turbo)
echo "== building $(basename "$jpeg_dir") for WebAssembly"
# emcmake's own emulator for CMake's try_run asks node for a flag this node
# refuses, and every check then fails: run the checks with plain node.
emcmake cmake -S "$jpeg_dir" -B "$work/jpeg/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF \
    -DWITH_JPEG7=OFF -DWITH_JPEG8=OFF -Wno-dev >/dev/null
cmake --build "$work/jpeg/build" --target jpeg-static
install -m 644 "$work/jpeg/build/libjpeg.a" "$prefix/lib/libjpeg.a"
install -m 644 "$jpeg_dir/jpeglib.h" "$jpeg_dir/jmorecfg.h" "$jpeg_dir/jerror.h" \
    "$work/jpeg/build/jconfig.h" "$prefix/include/"
rm -rf "$work"
