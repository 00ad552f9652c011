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

start_xvfb 1024x768
for size in 800x600 640x480; do
    width=${size%x*}
    height=${size#*x}
    prepare_run "fullscreen = n\nwidth = $width\nheight = $height\n"
    park_pointer 1010 750
    start_program
    window=$(wait_window Layerfold)
    for view in combinations grid; do
        sleep 1
        screen=$(picture_of "$window")
        render --render "$WORK/$view-$size.png" --view "$view" --size "$size"
        [ "$(identify -format '%wx%h' "$WORK/$view-$size.png")" = "$size" ] || fail "the rendered $view is not $size"
        if differs "$screen" "$(masked "$WORK/$view-$size.png")"; then
            fail "--render $view at $size differs from the window: $(compare -metric AE "$screen" "$(masked "$WORK/$view-$size.png")" null: 2>&1) pixels"
        fi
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

# A bad command line: one line on standard error, status 2, no window.
for arguments in "--fast" "--render" "--size 10x10 --render x.png" "--texture0 oak --render x.png" "--view grid"; do
    # shellcheck disable=SC2086
    (cd "$WORK/run" && "$PROGRAM" $arguments) >"$WORK/bad.out" 2>"$WORK/bad.err"
    status=$?
    [ "$status" -eq 2 ] || fail "layerfold $arguments: status $status, not 2"
    [ "$(wc -l <"$WORK/bad.err")" -eq 1 ] || fail "layerfold $arguments: not one line: $(cat "$WORK/bad.err")"
    "$PROBE" find Layerfold >/dev/null && fail "layerfold $arguments opened a window"
done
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
sleep 1
screen=$(picture_of "$window")
press "$window" F12
sleep 0.5
saved=$(ls "$WORK/Obrazy/Layerfold/"layerfold-*.png 2>/dev/null | head -n1)
[ -n "$saved" ] || fail "F12 saved no picture under $WORK/Obrazy/Layerfold"
differs "$screen" "$(masked "$saved")" && fail "the saved picture differs from the screen"
pass "F12 saves the frame as the screen shows it"
# The pictures folder is a file: the notice, and no picture.
rm -rf "$WORK/Obrazy"
echo "not a folder" >"$WORK/Obrazy"
press "$window" F12
sleep 0.3
notice=$(import -window "$window" -crop 400x16+0+584 +repage png:- | convert png:- -format '%[fx:maxima]' info:)
awk "BEGIN { exit !($notice > 0.3) }" || fail "no notice in the corner after a failed F12"
[ -z "$(find "$WORK" -name 'layerfold-*.png' -newer "$WORK/Obrazy")" ] || fail "a picture was written anyway"
press "$window" Escape
wait_exit
pass "an unusable pictures folder: the notice, and no file"
