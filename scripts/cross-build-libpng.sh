#!/usr/bin/env bash
# Cross-builds static zlib and libpng for Windows from Debian's zlib and
# libpng1.6 source packages and installs them under the given folder.
#   scripts/cross-build-libpng.sh <install-folder>
#
# The source packages come through apt (scripts/debian-source.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/debian-source.sh"
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
[ -f "$prefix/lib/libpng.a" ] && [ -f "$prefix/lib/libz.a" ] && exit 0

work=$prefix/source
rm -rf "$work"
toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release)
install -d "$prefix/lib" "$prefix/include"

fetch_debian_source zlib "$work/zlib"
zlib_dir=$(find "$work/zlib" -maxdepth 1 -type d -name 'zlib-*' | head -n 1)
[ -n "$zlib_dir" ] || { echo "zlib source not found" >&2; exit 1; }
echo "== cross-building $(basename "$zlib_dir")"
cmake -S "$zlib_dir" -B "$work/zlib/build" -G Ninja "${toolchain[@]}" -Wno-dev >/dev/null
cmake --build "$work/zlib/build" --target zlibstatic
# zlib's CMake names the static library after its target.
install -m 644 "$(find "$work/zlib/build" -maxdepth 1 -name 'libzlibstatic.a' -o -maxdepth 1 -name 'libz.a' | head -n 1)" \
    "$prefix/lib/libz.a"
install -m 644 "$zlib_dir/zlib.h" "$work/zlib/build/zconf.h" "$prefix/include/"

fetch_debian_source libpng1.6 "$work/png"
png_dir=$(find "$work/png" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)
[ -n "$png_dir" ] || { echo "libpng1.6 source not found" >&2; exit 1; }
echo "== cross-building $(basename "$png_dir")"
cmake -S "$png_dir" -B "$work/png/build" -G Ninja "${toolchain[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" -Wno-dev >/dev/null
cmake --build "$work/png/build" --target png_static
install -m 644 "$(find "$work/png/build" -maxdepth 1 -name 'libpng*.a' | head -n 1)" "$prefix/lib/libpng.a"
install -m 644 "$png_dir/png.h" "$png_dir/pngconf.h" "$work/png/build/pnglibconf.h" "$prefix/include/"
rm -rf "$work"
