#!/usr/bin/env bash
# Builds the Debian package layerfold_<version>_<arch>.deb from the install
# rules: a Release build for prefix /usr, installed into a staging root, plus
# what Debian wants beside it (copyright, changelog, control file).
#   scripts/build-deb.sh [BUILD_DIR [OUT_DIR]]   (default: build-deb, the same)
# The package's path is printed last.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
build=$(realpath -m "${1:-build-deb}")
out=$(realpath -m "${2:-$build}")
umask 022

scripts/install-deps.sh package

# The last commit's time stands for the build's, so that two builds of one
# commit give the same package (release date, man page date, file times).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH

# Debian's hardening flags (stack protector, fortify, relro, bindnow).
# CMake reads no CPPFLAGS, so the preprocessor's flags (fortify) go with the compilers'.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
# The package preset, in the folder asked for.
cmake --preset package -B "$build" >/dev/null
cmake --build "$build"

# dpkg-shlibdeps wants the files under debian/<package> beside a debian/control.
work=$build/deb
stage=$work/debian/layerfold
rm -rf "$work"
DESTDIR=$stage cmake --install "$build" --strip >/dev/null
# --strip keeps the compiler's notes, which Debian's strip removes as well.
objcopy --remove-section=.comment --remove-section=.note "$stage/usr/libexec/layerfold/layerfold"

# The one version number is project()'s, which the program reports.
version=$("$build/layerfold" --version | sed -n 's/^layerfold //p')
[ -n "$version" ] || { echo "no version from $build/layerfold --version" >&2; exit 1; }
arch=$(dpkg --print-architecture)
maintainer=${DEBFULLNAME:-$(git config user.name || echo Layerfold)}
maintainer="$maintainer <${DEBEMAIL:-$(git config user.email || echo layerfold@example.org)}>"

doc=$stage/usr/share/doc/layerfold
install -d "$doc" "$stage/usr/share/lintian/overrides"
install -m 644 packaging/debian/copyright "$doc/copyright"
install -m 644 packaging/debian/layerfold.lintian-overrides "$stage/usr/share/lintian/overrides/layerfold"
# The install rules put the man page there, made with help2man (which the
# package's dependencies bring); Debian wants it compressed.
man_page=$stage/usr/share/man/man1/layerfold.1
[ -f "$man_page" ] || { echo "cmake --install put no man page at ${man_page#"$stage"}: is help2man there?" >&2; exit 1; }
gzip -9n "$man_page"
# A native package: its changelog is changelog.gz, one entry per version.
{
    echo "layerfold ($version) unstable; urgency=medium"
    echo
    echo "  * Release $version."
    echo
    echo " -- $maintainer  $(date -u -R -d "@$SOURCE_DATE_EPOCH")"
} | gzip -9n >"$doc/changelog.gz"

# The libraries the program links, as dpkg-shlibdeps finds them; DEBIAN/ marks
# the package's root for it.
install -d "$stage/DEBIAN"
printf 'Source: layerfold\n\nPackage: layerfold\nArchitecture: any\n' >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O debian/layerfold/usr/libexec/layerfold/layerfold | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "dpkg-shlibdeps found no dependencies" >&2; exit 1; }
# SDL opens libGL.so.1 itself when it makes the GL context, so no ELF entry
# names it; libgl1 brings the GLX dispatch and, through it, a driver. Without
# an X server --check, --render and --inspect draw through EGL, which SDL
# opens the same way: libegl1.
depends="$depends, libgl1, libegl1"

cat >"$stage/DEBIAN/control" <<EOF
Package: layerfold
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends
Section: graphics
Priority: optional
Description: see how OpenGL's texture environment modes combine two textures
 Layerfold shows what OpenGL's fixed-function texture environment does when
 two texture units are combined: each unit gets a mode (modulate, add, decal,
 blend or replace) and the result is drawn on real pictures. Its views show
 three chosen pairs (combinations), all 25 mode pairs in a grid (grid) and
 the texture combiner's functions at three scales (combine).
 .
 The inspector shows, for the pixel under the pointer, the modes, the
 equations, the values that went in and came out, and the OpenGL calls that
 set the square up. The squares can also be drawn by GLSL shaders that the
 program generates from the same equations, and the shaders can be exported.
 .
 Without a window, --render writes a frame to a PNG file, --inspect prints
 what the inspector reads at a pixel, and --check holds every square the
 driver draws against the equations. The same program also runs in a web
 browser, as a page built with Emscripten.
EOF
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
find "$stage" -newermt "@$SOURCE_DATE_EPOCH" -print0 | xargs -0 touch --no-dereference -d "@$SOURCE_DATE_EPOCH"

mkdir -p "$out"
deb=$out/layerfold_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
