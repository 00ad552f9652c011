#!/usr/bin/env bash
# Installs the Debian packages Layerfold needs that are missing.
#   scripts/install-deps.sh run       what building and running needs
#   scripts/install-deps.sh windows   what cross-building the Windows program needs
#   scripts/install-deps.sh web       what building and trying the browser program needs
#   scripts/install-deps.sh test      all of that, plus what the tests need
#   scripts/install-deps.sh package   what building and checking the Debian package needs
set -euo pipefail

# libegl1 and libegl-mesa0: the command line's hidden window draws on EGL where there is no X server.
run_packages=(cmake ninja-build g++ pkg-config libsdl2-dev libgl-dev libglu1-mesa-dev
    libgl1-mesa-dri libegl1 libegl-mesa0 libjpeg62-turbo-dev libpng-dev)
test_packages=(googletest libgtest-dev xvfb xauth xdotool x11-utils x11-xkb-utils imagemagick libx11-dev
    libxtst-dev clang libclang-rt-14-dev desktop-file-utils wine wine64 libjpeg-turbo-progs python3 glslang-tools
    mesa-vulkan-drivers)
# dpkg-dev unpacks the source packages that are cross-built (libjpeg-turbo, zlib, libpng1.6);
# nsis makes the installer (scripts/build-windows-installer.sh).
windows_packages=(cmake ninja-build g++-mingw-w64-x86-64 dpkg-dev nsis)
# Emscripten builds the browser program and its libraries (dpkg-dev unpacks
# their source packages); headless Chromium and python3-websocket try the page,
# and python3-pil compares its frames with the desktop's.
web_packages=(emscripten cmake ninja-build dpkg-dev chromium python3-websocket python3-pil)
# help2man makes the man page; lintian, appstream (appstreamcli) and
# desktop-file-utils check the package, which dpkg-deb builds.
package_packages=(help2man dpkg-dev lintian appstream desktop-file-utils xvfb xauth)

case "${1:-run}" in
run) packages=("${run_packages[@]}") ;;
windows) packages=("${windows_packages[@]}") ;;
web) packages=("${web_packages[@]}") ;;
package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}" "${web_packages[@]}" "${package_packages[@]}") ;;
*) echo "usage: $0 run|windows|web|test|package" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
