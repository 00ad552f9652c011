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
# The windows preset takes the libraries from these folders.
cmake --preset windows "$@" >/dev/null
cmake --build --preset windows
cmake --build --preset windows --target layerfold_zip
