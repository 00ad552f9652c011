# The installed tree: `cmake --install` of the build the program comes from
# into a temporary prefix, the files where they belong, and the program started
# through the installed launcher from a folder without data/, both where it was
# installed and after the whole tree has been moved.
source "$(dirname "$0")/lib.sh" "$@"

build_dir=$(dirname "$PROGRAM")
prefix=$WORK/prefix
cmake --install "$build_dir" --prefix "$prefix" >"$WORK/install.log" 2>&1 \
    || { cat "$WORK/install.log" >&2; fail "cmake --install $build_dir"; }
[ -x "$prefix/bin/layerfold" ] \
    || fail "no launcher in $prefix/bin (does the root CMakeLists.txt include cmake/install.cmake?)"

for file in libexec/layerfold/layerfold share/layerfold/data/init.txt share/applications/layerfold.desktop \
        share/icons/hicolor/256x256/apps/layerfold.png; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
cmp -s "$PROGRAM" "$prefix/libexec/layerfold/layerfold" || fail "the installed program is not the built one"
diff -r "$SOURCE_DIR/data" "$prefix/share/layerfold/data" >&2 || fail "the installed data differ from data/"
[ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/256x256/apps/layerfold.png")" = 256x256 ] \
    || fail "the icon is not 256 x 256"
pass "program, data, desktop entry and icon installed"

# The man page, made from --help where the build found help2man, and else none.
man_page=$prefix/share/man/man1/layerfold.1
help2man_found=$(sed -n 's/^LAYERFOLD_HELP2MAN:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
case $help2man_found in
    '' | *-NOTFOUND)
        [ -e "$man_page" ] && fail "a man page is installed from a build without help2man"
        echo "note: the build found no help2man (package help2man), so it installs no man page"
        ;;
    *)
        [ -f "$man_page" ] || fail "the build found $help2man_found, but no man page is installed at share/man/man1"
        grep -q '^\.TH LAYERFOLD "1"' "$man_page" || fail "the installed man page is not layerfold's, section 1"
        for section in SYNOPSIS KEYS '"EXIT STATUS"' FILES; do
            grep -qx "\.SH $section" "$man_page" || fail "the installed man page has no $section section"
        done
        MANWIDTH=80 man -l "$man_page" 2>"$WORK/man.log" | col -bx >"$WORK/man.txt"
        [ ! -s "$WORK/man.log" ] || fail "man -l complains about the installed man page: $(cat "$WORK/man.log")"
        # Every file and key --help lists, so the page is this build's --help.
        while IFS= read -r row; do
            grep -qF -- "$row" "$WORK/man.txt" || fail "the installed man page lacks '$row' of --help"
        done < <("$PROGRAM" --help | awk -F '  +' '/^(Files|Keys in the window):$/ { on = 1; next } /^$/ { on = 0 } on && /^  [^ ]/ { print $2 }')
        pass "the man page installed at share/man/man1, made from --help"
        ;;
esac

# The launcher must stay plain sh: it is what a desktop runs.
sh -n "$prefix/bin/layerfold" || fail "the launcher is not valid sh"
entry=$prefix/share/applications/layerfold.desktop
# %F: a file manager's "Open with" passes the chosen pictures, which the
# program takes as it takes them from the command line.
for line in Name=Layerfold "Exec=layerfold %F" Icon=layerfold Terminal=false Type=Application \
        "Categories=Education;Graphics;Development;" "MimeType=image/png;image/jpeg;image/bmp;"; do
    grep -qxF "$line" "$entry" || fail "the desktop entry lacks $line"
done
grep -q '^Comment=.' "$entry" || fail "the desktop entry has no comment"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" >&2 || fail "desktop-file-validate"
    pass "desktop entry valid"
else
    echo "note: desktop-file-validate not found (package desktop-file-utils), the entry is not validated"
fi

start_xvfb 1024x768
# lib.sh starts $PROGRAM from $WORK/run: here an empty folder, and the program
# is the launcher, which has to find data/ itself.
start_installed() {
    PROGRAM=$1
    rm -rf "$WORK/run"
    mkdir -p "$WORK/run"
    start_program
    local window
    window=$(wait_window Layerfold)
    [ "$("$PROBE" geometry "$window")" = "800 600 0 0" ] || fail "geometry: $("$PROBE" geometry "$window")"
    # Held over a few frames: the program looks at the key once a frame, after
    # taking all waiting messages, so a quick tap can come and go unseen.
    focus "$window"
    xdotool keydown Escape
    sleep 0.3
    xdotool keyup Escape
    wait_exit
    [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
}

start_installed "$prefix/bin/layerfold"
pass "the installed launcher, started from elsewhere: 800 x 600 window, Escape, status 0"

mv "$prefix" "$WORK/moved"
start_installed "$WORK/moved/bin/layerfold"
pass "the same after moving the installed tree"

# Through symbolic links in other folders: absolute, relative, a link to a
# link, and with a readlink that knows no -f (the launcher's own loop then).
links=$WORK/links
mkdir -p "$links/bin" "$links/deeper/bin" "$links/dull"
ln -s "$WORK/moved/bin/layerfold" "$links/bin/absolute"
ln -s ../../moved/bin/layerfold "$links/bin/relative"
ln -s ../../bin/relative "$links/deeper/bin/chained"
printf '#!/bin/sh\nexit 1\n' >"$links/dull/readlink"
chmod +x "$links/dull/readlink"
(cd "$SOURCE_DIR" && "$WORK/moved/bin/layerfold" --render "$WORK/direct.png") 2>"$WORK/stderr" \
    || fail "the launcher itself did not render"
mkdir -p "$WORK/run"
for link in bin/absolute bin/relative deeper/bin/chained; do
    for search in "$PATH" "$links/dull:$PATH"; do
        rm -f "$WORK/linked.png"
        (cd "$WORK/run" && PATH=$search "$links/$link" --render "$WORK/linked.png") 2>"$WORK/stderr" \
            || fail "started through $link (PATH=$search): status $?"
        cmp -s "$WORK/direct.png" "$WORK/linked.png" || fail "started through $link: another frame"
    done
done
pass "started through absolute, relative and chained links, with and without readlink -f"

# A picture named by a path relative to where the launcher was started.
PROGRAM=$WORK/moved/bin/layerfold
rm -rf "$WORK/run"
mkdir -p "$WORK/run/mine"
convert -size 64x64 "xc:rgb(30,60,220)" "$WORK/run/mine/blue.png"
start_program mine/blue.png
window=$(wait_window Layerfold)
xdotool mousemove 1000 700
# slot1_blue: true when slot 1's preview is the blue picture; prints its colour.
slot1_blue() {
    local colour
    colour=$(import -window root png:- | convert png:- -format '%[fx:int(255*p{380,120}.r)] %[fx:int(255*p{380,120}.g)] %[fx:int(255*p{380,120}.b)]' info:)
    echo "slot 1 shows $colour"
    [ "$colour" = "30 60 220" ]
}
wait_for 30 "slot 1 to show the picture given as mine/blue.png" slot1_blue
"$PROBE" find "Picture not added" >/dev/null && fail "the launcher did not find mine/blue.png"
press "$window" Escape
wait_exit
pass "the launcher finds a picture by a path relative to where it was started"
