#!/usr/bin/env bash
# Cross-builds the Windows program on Debian with MinGW-w64 and packages it:
# build-windows/layerfold.exe and build-windows/layerfold-<version>-windows-x86_64.zip.
# Extra arguments go to CMake (for example -DLAYERFOLD_WERROR=ON).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-deps.sh windows
build=build-windows
scripts/cross-build-libjpeg.sh "$build/libjpeg"
scripts/cross-build-libpng.sh "$build/libpng"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DJPEG_INCLUDE_DIR="$PWD/$build/libjpeg/include" \
    -DJPEG_LIBRARY="$PWD/$build/libjpeg/lib/libjpeg.a" \
    -DZLIB_INCLUDE_DIR="$PWD/$build/libpng/include" -DZLIB_LIBRARY="$PWD/$build/libpng/lib/libz.a" \
    -DPNG_PNG_INCLUDE_DIR="$PWD/$build/libpng/include" -DPNG_LIBRARY="$PWD/$build/libpng/lib/libpng.a" "$@" >/dev/null
cmake --build "$build"
cmake --build "$build" --target layerfold_zip
