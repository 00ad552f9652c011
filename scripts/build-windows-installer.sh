#!/usr/bin/env bash
# Makes the Windows installer from the package scripts/build-windows.sh made:
# build-windows/installer/layerfold-<version>-setup.exe (NSIS, per user or all
# users), beside the files it was made from.
# Its files are the zip's, so both hold what the install rules put where.
#   scripts/build-windows-installer.sh [WINDOWS_BUILD]   (default build-windows)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build=${1:-build-windows}
command -v makensis >/dev/null || scripts/install-deps.sh windows
# project(VERSION) in CMakeLists.txt, as configured into this build.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "no project version in $build/CMakeCache.txt: run scripts/build-windows.sh" >&2; exit 1; }
zip=$build/layerfold-$version-windows-x86_64.zip
[ -f "$zip" ] || { echo "no $zip: run scripts/build-windows.sh" >&2; exit 1; }
[ "$zip" -nt "$build/layerfold.exe" ] || { echo "$zip is older than $build/layerfold.exe: run scripts/build-windows.sh" >&2; exit 1; }

work=$PWD/$build/installer
rm -rf "$work"
mkdir -p "$work/stage"
(cd "$work/stage" && cmake -E tar xf "$OLDPWD/$zip")
stage=$work/stage/layerfold
[ -f "$stage/layerfold.exe" ] || { echo "$zip holds no layerfold/layerfold.exe" >&2; exit 1; }
if (cd "$stage" && find . | grep -q '"'); then
    echo "a file name in $zip holds a double quote, which the NSIS lists cannot" >&2
    exit 1
fi

# The install commands, one per file, and the uninstall commands that remove
# those files and then their folders, deepest first, so that the uninstaller
# leaves whatever else the user put there.
files=$(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
dirs=$(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r)
backslashed() { printf '%s' "${1//\//\\}"; }
last=
while read -r file; do
    dir=$(dirname "$file")
    out='$INSTDIR'
    [ "$dir" = . ] || out="\$INSTDIR\\$(backslashed "$dir")"
    [ "$out" = "$last" ] || printf 'SetOutPath "%s"\n' "$out"
    last=$out
    printf 'File "%s"\n' "$stage/$file"
done <<<"$files" >"$work/files.nsh"
{
    while read -r file; do
        printf 'Delete "$INSTDIR\\%s"\n' "$(backslashed "$file")"
    done <<<"$files"
    [ -z "$dirs" ] || while read -r dir; do
        printf 'RMDir "$INSTDIR\\%s"\n' "$(backslashed "$dir")"
    done <<<"$dirs"
} >"$work/unfiles.nsh"

setup=$work/layerfold-$version-setup.exe
makensis -V2 -NOCD -DVERSION="$version" -DSTAGE="$stage" -DFILES="$work/files.nsh" \
    -DUNFILES="$work/unfiles.nsh" -DOUTFILE="$setup" -DICON="$PWD/res/layerfold.ico" \
    packaging/windows/layerfold.nsi
echo "$setup"
