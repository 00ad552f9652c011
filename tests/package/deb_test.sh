#!/usr/bin/env bash
# The Debian package, without installing it: built by scripts/build-deb.sh,
# clean for lintian, its AppStream data and desktop entry valid, and its
# launcher, unpacked into a temporary root and started from another folder,
# drawing the same frames, byte for byte, as the reference program started
# from the repository root.
#   tests/package/deb_test.sh [REFERENCE_PROGRAM [BUILD_DIR]]
#   (default: build-test/layerfold and build-deb)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
root=$PWD
reference=$(realpath "${1:-build-test/layerfold}")
build=$(realpath -m "${2:-build-deb}")
work=$(mktemp -d /tmp/layerfold-deb-XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

deb=$(scripts/build-deb.sh "$build" "$work" | tail -n 1)
[ -f "$deb" ] || fail "scripts/build-deb.sh made no package"
version=$("$reference" --version | sed -n 's/^layerfold //p')
[ "$(basename "$deb")" = "layerfold_${version}_$(dpkg --print-architecture).deb" ] \
    || fail "the package is $(basename "$deb"), its version not the program's $version"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "control Version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2-2.0-0 libjpeg62-turbo libpng16-16 libgl1 libegl1; do
    grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
pass "layerfold_${version} built, Depends: $depends"
# The description names what the program does beyond its window.
description=$(dpkg-deb -f "$deb" Description)
for named in combinations grid combine inspector GLSL shaders --render --inspect --check browser; do
    grep -qwF -- "$named" <<<"$description" || fail "the package's description does not name $named:"$'\n'"$description"
done
pass "the description names the views, the inspector, the shaders, --render, --inspect, --check and the page"

# Info tags are advice; errors and warnings fail, and so would an override
# that no longer matches anything (an unused-override warning).
lintian --fail-on error,warning --pedantic -I "$deb" >"$work/lintian.log" 2>&1 \
    || { cat "$work/lintian.log" >&2; fail "lintian"; }
pass "lintian: no errors, no warnings"

tree=$work/root
dpkg-deb -x "$deb" "$tree"
for file in usr/bin/layerfold usr/libexec/layerfold/layerfold usr/share/layerfold/data/init.txt \
        usr/share/applications/layerfold.desktop usr/share/man/man1/layerfold.1.gz \
        usr/share/metainfo/io.github.layerfold.Layerfold.metainfo.xml \
        usr/share/doc/layerfold/copyright usr/share/lintian/overrides/layerfold; do
    [ -f "$tree/$file" ] || fail "$file is not in the package"
done
for size in 16 22 24 32 48 64 128 256; do
    icon=$tree/usr/share/icons/hicolor/${size}x${size}/apps/layerfold.png
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] \
        || fail "no ${size}x${size} icon at ${icon#"$tree"}"
done
diff -r data "$tree/usr/share/layerfold/data" >&2 || fail "the packaged data differ from data/"
[ -z "$(find "$tree/usr/share/man" -name 'layerfold.6*')" ] || fail "a section 6 man page is left in the package"
man_page=$work/layerfold.1
zcat "$tree/usr/share/man/man1/layerfold.1.gz" >"$man_page"
grep -q '^\.TH LAYERFOLD "1"' "$man_page" || fail "the man page is not in section 1"
grep -qF '\-\-render' "$man_page" || fail "the man page lacks the options of --help"
# As read: the synopsis one usage a line, and every key, exit status and file
# that --help lists under its own heading.
MANWIDTH=80 man -l "$man_page" 2>"$work/man.log" | col -bx >"$work/man.txt"
[ ! -s "$work/man.log" ] || { cat "$work/man.log" >&2; fail "man -l complains about the man page"; }
section() { awk -v heading="$1" '$0 == heading { on = 1; next } /^[A-Z]/ { on = 0 } on' "$work/man.txt"; }
synopsis=$(section SYNOPSIS | sed -n 's/^ *//p')
expected_synopsis=$("$reference" --help | sed -n -e 's/^Usage: //p' -e 's/^  or:  //p')
[ "$synopsis" = "$expected_synopsis" ] \
    || fail "the synopsis is not the usage lines of --help, one a line:"$'\n'"$synopsis"
# The left column of the rows under a heading of --help.
help_rows() {
    "$reference" --help | awk -F '  +' -v heading="$1" '$0 == heading { on = 1; next } /^$/ { on = 0 } on && /^  [^ ]/ { print $2 }'
}
# A tag of the man page stands alone on its line or before its text.
has_tag() { awk -v tag="       $1" 'index($0, tag) == 1 && (length($0) == length(tag) || substr($0, length(tag) + 1, 1) == " ") { found = 1 } END { exit !found }'; }
for part in "KEYS|Keys in the window:" "EXIT STATUS|Exit status:" "FILES|Files:"; do
    man_section=${part%%|*}
    rows=$(help_rows "${part#*|}")
    [ -n "$rows" ] || fail "--help has no rows under '${part#*|}'"
    while IFS= read -r row; do
        section "$man_section" | has_tag "$row" || fail "the man page's $man_section lacks '$row'"
    done <<<"$rows"
done
grep -qF "<release version=\"$version\"" "$tree/usr/share/metainfo/io.github.layerfold.Layerfold.metainfo.xml" \
    || fail "the metainfo's release is not $version"
pass "program, launcher, data, icons, man page, metainfo and copyright in place"

appstreamcli validate --no-net "$tree/usr/share/metainfo/io.github.layerfold.Layerfold.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
desktop-file-validate "$tree/usr/share/applications/layerfold.desktop" || fail "desktop-file-validate"
# A file manager offers it for pictures and passes the chosen files.
for line in "Exec=layerfold %F" "MimeType=image/png;image/jpeg;image/bmp;" Icon=layerfold Terminal=false; do
    grep -qxF "$line" "$tree/usr/share/applications/layerfold.desktop" || fail "the desktop entry lacks $line"
done
pass "AppStream data and desktop entry valid, the entry takes PNG, JPEG and BMP files"

# The launcher finds the program and the data relative to itself, so the
# unpacked tree runs where it lies. It is started from a folder without data/;
# a picture named relative to that folder checks that the start folder is
# passed on through the launcher's cd.
elsewhere=$work/elsewhere
mkdir -p "$elsewhere"
cp data/povala_inv.jpg "$elsewhere/mine.jpg"
render_both() {
    local name=$1
    shift
    local reference_args=() arg
    for arg in "$@"; do reference_args+=("${arg//.\/mine.jpg/$elsewhere/mine.jpg}"); done
    (cd "$root" && xvfb-run -a "$reference" --render "$work/$name-reference.png" "${reference_args[@]}") \
        || fail "$name: the reference program failed"
    (cd "$elsewhere" && xvfb-run -a "$tree/usr/bin/layerfold" --render "$work/$name-package.png" "$@") \
        || fail "$name: the packaged launcher failed"
    cmp -s "$work/$name-reference.png" "$work/$name-package.png" \
        || fail "$name: the packaged program's frame differs from the reference's"
    pass "$name: the same frame from the packaged launcher"
}
render_both default
render_both grid --view grid --language sk --lighting --texture0 flare --texture1 3
render_both picture --texture0 ./mine.jpg --help-overlay
# The shaders and the 2D program, with the inspector's panel, as the
# package's optimised build draws them.
render_both shaders --view grid --renderer shaders --lighting --inspect 430,370 --size 1024x768

# Through a symbolic link in another folder, as a user's ~/bin would hold it.
mkdir -p "$work/links"
ln -s "$tree/usr/bin/layerfold" "$work/links/layerfold"
(cd "$elsewhere" && xvfb-run -a "$work/links/layerfold" --render "$work/linked.png") \
    || fail "the packaged launcher started through a link failed"
cmp -s "$work/default-reference.png" "$work/linked.png" || fail "through a link: another frame than the reference's"
pass "the packaged launcher started through a link: the same frame"
