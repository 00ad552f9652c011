#!/usr/bin/env bash
# Cross-builds a static libjpeg (API 62) for Windows from Debian's
# libjpeg-turbo source package and installs it under the given folder.
#   scripts/cross-build-libjpeg.sh <install-folder>
#
# The source package comes through apt (scripts/debian-source.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/debian-source.sh"
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
[ -f "$prefix/lib/libjpeg.a" ] && exit 0

work=$prefix/source
rm -rf "$work"
fetch_debian_source libjpeg-turbo "$work"
source_dir=$(find "$work" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
[ -n "$source_dir" ] || { echo "libjpeg-turbo source not found" >&2; exit 1; }

echo "== cross-building $(basename "$source_dir")"
cmake -S "$source_dir" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF \
    -DWITH_JPEG7=OFF -DWITH_JPEG8=OFF -Wno-dev >/dev/null
cmake --build "$work/build" --target jpeg-static
install -d "$prefix/lib" "$prefix/include"
install -m 644 "$work/build/libjpeg.a" "$prefix/lib/libjpeg.a"
install -m 644 "$source_dir/jpeglib.h" "$source_dir/jmorecfg.h" "$source_dir/jerror.h" \
    "$work/build/jconfig.h" "$prefix/include/"
rm -rf "$work"
