# Pictures out: --render draws, pixel for pixel, what the window shows in the
# same state (800 x 600 and another size, both views); --inspect's readout
# agrees with the rendered pixels; a bad command line gets one line and status
# 2 without a window; F12 saves the frame as the screen shows it, and a
# pictures folder that cannot be used gives the notice and no file.
source "$(dirname "$0")/lib.sh" "$@"

# render ARGUMENT…: the program's --render from the run folder, without a window.
render() {
    (cd "$WORK/run" && "$PROGRAM" "$@") >"$WORK/render.out" 2>"$WORK/render.err" ||
        fail "layerfold $*: status $?: $(cat "$WORK/render.err")"
}
# masked PICTURE: the picture with the frame-rate figure blacked out, as picture_of does.
masked() {
    convert "png:$1" -fill black -draw "rectangle 0,0 87,15" "png:$1.masked.png"
    echo "$1.masked.png"
}
# saved_picture FOLDER: true when F12's picture in FOLDER is there and whole; prints its path.
saved_picture() {
    local saved
    saved=$(ls "$1/"layerfold-*.png 2>/dev/null | head -n1)
    [ -n "$saved" ] || { echo "no picture in $1"; return 1; }
    echo "$saved"
    convert "png:$saved" null: 2>/dev/null
}
# notice_shown: true when the notice's corner of the window is lit; prints how bright.
notice_shown() {
    local notice
    notice=$(import -window "$window" -crop 400x16+0+584 +repage png:- | convert png:- -format '%[fx:maxima]' info:)
    echo "the notice's corner at $notice"
    awk "BEGIN { exit !($notice > 0.3) }"
}

start_xvfb 1024x768
for size in 800x600 640x480; do
    width=${size%x*}
    height=${size#*x}
    prepare_run "fullscreen = n\nwidth = $width\nheight = $height\n"
    park_pointer 1010 750
    start_program
    window=$(wait_window Layerfold)
    for view in combinations grid; do
        render --render "$WORK/$view-$size.png" --view "$view" --size "$size"
        [ "$(identify -format '%wx%h' "$WORK/$view-$size.png")" = "$size" ] || fail "the rendered $view is not $size"
        picture_when "$window" same "$(masked "$WORK/$view-$size.png")" "the window to show --render's $view at $size" >/dev/null
        press "$window" p
    done
    press "$window" Escape
    wait_exit
done
pass "--render of both views equals the window's frame at 800x600 and 640x480"

# --inspect: the readout's pixel is the rendered frame's, there; the mark agrees.
prepare_run 'fullscreen = n\n'
render --render "$WORK/grid.png" --view grid --lighting --colour 0.9,0.6,0.3,1
for point in 240,470 450,230 640,70 140,480; do
    render --inspect "$point" --view grid --lighting --colour 0.9,0.6,0.3,1
    grep -q '"agrees": true' "$WORK/render.out" || fail "--inspect $point: the equations and the pixel disagree: $(cat "$WORK/render.out")"
    shown=$(sed -n 's/.*"pixel": \[\([0-9]*\), \([0-9]*\), \([0-9]*\)\].*/\1 \2 \3/p' "$WORK/render.out")
    x=${point%,*}
    y=$((599 - ${point#*,}))
    frame=$(convert "$WORK/grid.png" -format "%[fx:int(255*p{$x,$y}.r+0.5)] %[fx:int(255*p{$x,$y}.g+0.5)] %[fx:int(255*p{$x,$y}.b+0.5)]" info:)
    [ "$shown" = "$frame" ] || fail "--inspect $point says the pixel is '$shown', the rendered frame has '$frame'"
done
pass "--inspect's pixels are the rendered frame's and agree with the equations"

# A bad command line: one line on standard error, status 2, no window, no file.
for arguments in "--fast" "--render" "--size 10x10 --render x.png" "--texture0 oak --render x.png" "--view grid" \
    "--rendr x.png" "--render x.png --colr 1,1,1,1" "--render x.png --size 99999999999999999999x600"; do
    # shellcheck disable=SC2086
    (cd "$WORK/run" && "$PROGRAM" $arguments) >"$WORK/bad.out" 2>"$WORK/bad.err"
    status=$?
    [ "$status" -eq 2 ] || fail "layerfold $arguments: status $status, not 2"
    [ "$(wc -l <"$WORK/bad.err")" -eq 1 ] || fail "layerfold $arguments: not one line: $(cat "$WORK/bad.err")"
    "$PROBE" find Layerfold >/dev/null && fail "layerfold $arguments opened a window"
    [ ! -e "$WORK/run/x.png" ] || fail "layerfold $arguments left x.png behind"
done
grep -qF "did you mean '--render'?" <(cd "$WORK/run" && "$PROGRAM" --rendr x.png 2>&1) \
    || fail "--rendr is not answered with --render"
render -h
grep -q -- '--render FILE.png' "$WORK/render.out" || fail "-h does not print the help"
render --help
grep -q -- '--render FILE.png' "$WORK/render.out" || fail "--help does not name --render"
render --version
grep -qx 'layerfold [0-9.]*' "$WORK/render.out" || fail "--version says '$(cat "$WORK/render.out")'"
pass "bad command lines: one line, status 2, no window; --help and --version"

# F12: the frame as the screen shows it, under the pictures folder of the user-dirs file.
prepare_run 'fullscreen = n\n'
export XDG_CONFIG_HOME=$WORK/config
mkdir -p "$XDG_CONFIG_HOME" "$WORK/Obrazy"
echo "XDG_PICTURES_DIR=\"$WORK/Obrazy\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"
park_pointer 1010 750
start_program
window=$(wait_window Layerfold)
wait_scene_drawn "$window"
screen=$(settled_picture "$window")
press "$window" F12
wait_for 30 "F12's picture under $WORK/Obrazy/Layerfold" saved_picture "$WORK/Obrazy/Layerfold"
saved=$(saved_picture "$WORK/Obrazy/Layerfold")
differs "$screen" "$(masked "$saved")" && fail "the saved picture differs from the screen"
pass "F12 saves the frame as the screen shows it"
# The pictures folder is a file: the notice, and no picture.
rm -rf "$WORK/Obrazy"
echo "not a folder" >"$WORK/Obrazy"
press "$window" F12
wait_for 30 "the notice in the corner after a failed F12" notice_shown
[ -z "$(find "$WORK" -name 'layerfold-*.png' -newer "$WORK/Obrazy")" ] || fail "a picture was written anyway"
press "$window" Escape
wait_exit
pass "an unusable pictures folder: the notice, and no file"

# No pictures folder yet: F12 makes it, with its parents, inside the home
# folder, as the user-dirs tools would; at another window size, with a path
# too long for the notice, which loses its middle and keeps the file name.
# notice_ends_near_edge WIDTH HEIGHT: true when the notice's yellow ends inside
# the window, close to its right edge; prints the column where it ends.
notice_ends_near_edge() {
    local right shot
    shot=$(picture_of "$window")
    right=$(convert "png:$shot" -crop "${1}x12+0+$(($2 - 12))" +repage \
        -fx 'r>0.5 && g>0.5 && b<r ? 1 : 0' -trim -format '%[fx:page.x+w]' info:)
    echo "the notice's text ends at column ${right:-none} of $1"
    [ -n "$right" ] && [ "$right" -lt "$1" ] && [ "$right" -gt $(($1 * 9 / 10)) ]
}
export HOME=$WORK/home
deep="$HOME/a-folder-with-a-long-name/and-another-one-inside-it/and-a-third/and-a-fourth/Obr$(printf '\303\241')zky"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
echo "XDG_PICTURES_DIR=\"$deep\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"
for size in 640x480 800x600; do
    rm -rf "$HOME"/*
    prepare_run "fullscreen = n\nwidth = ${size%x*}\nheight = ${size#*x}\n"
    start_program
    window=$(wait_window Layerfold)
    press "$window" F12
    wait_for 30 "$size: F12's picture under the missing $deep" saved_picture "$deep/Layerfold"
    saved=$(saved_picture "$deep/Layerfold")
    wait_for 30 "$size: the notice's text to end close to the window's right edge" notice_ends_near_edge "${size%x*}" "${size#*x}"
    [ "$(identify -format '%wx%h' "$saved")" = "$size" ] || fail "$size: the saved picture is not $size"
    press "$window" Escape
    wait_exit
done
pass "F12 without a pictures folder makes it; a long path's notice fits the window at 640x480 and 800x600"
