#!/usr/bin/env bash
# Cross-builds a static libjpeg (API 62) for Windows from Debian's
# libjpeg-turbo source package and installs it under the given folder.
#   scripts/cross-build-libjpeg.sh <install-folder>
#
# The source package comes through apt with a private state folder: its
# deb-src entries are derived from this machine's own Debian sources, so no
# system file is changed and no archive address is written by us.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
[ -f "$prefix/lib/libjpeg.a" ] && exit 0

work=$prefix/source
rm -rf "$work"
mkdir -p "$work"/apt/{sources,lists/partial,cache/archives/partial}

for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed -E 's/^Types:.*$/Types: deb-src/' "$file" >"$work/apt/sources/$(basename "$file")"
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -nE 's/^deb[[:space:]]+/deb-src /p' "$file" >"$work/apt/sources/derived-$(basename "$file")"
done

apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$work/apt/sources"
    -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
    -o "APT::Sandbox::User=$(id -un)")
echo "== fetching the libjpeg-turbo source package"
apt-get "${apt_options[@]}" update -qq
(cd "$work" && apt-get "${apt_options[@]}" source -qq libjpeg-turbo >/dev/null)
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
