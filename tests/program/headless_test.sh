# The command line's work without an X server: with DISPLAY unset the hidden
# window draws on an EGL pbuffer, so --check passes, and --render and
# --inspect give what they give under Xvfb byte for byte, for two views at
# two sizes; a named display where no server answers is drawn past the same
# way; with neither X nor EGL it is one line and status 1.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 1024x768
prepare_run 'fullscreen = n\n'
run() { (cd "$WORK/run" && "$PROGRAM" "$@"); }
headless() { (cd "$WORK/run" && env -u DISPLAY "$PROGRAM" "$@"); }
# Mesa's EGL finds no vendor library at all: EGL has no device.
without_egl() { __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json "$@"; }

# A display number no X server has.
free_display=$(( ${DISPLAY#:} + 1 ))
while [ -e "/tmp/.X11-unix/X$free_display" ] || [ -e "/tmp/.X$free_display-lock" ]; do
    free_display=$(( free_display + 1 ))
done

# 1. The check, by both renderers, with no DISPLAY at all.
for row in "fixed 800x600" "shaders 517x389"; do
    read -r renderer size <<<"$row"
    headless --check --renderer "$renderer" --size "$size" >"$WORK/table" 2>"$WORK/err"
    status=$?
    [ "$status" -eq 0 ] || fail "--check $renderer $size without DISPLAY: status $status: $(cat "$WORK/err")" \
        "$(grep -v ' agrees$' "$WORK/table" | head -n 20)"
    said=$(besides_progress "$WORK/err" complete)
    [ -n "$said" ] && fail "--check $renderer $size without DISPLAY said: $said"
    tail -n1 "$WORK/table" | grep -q '^232 squares: 232 agree, 0 wrong, 0 not checked;' ||
        fail "--check $renderer $size without DISPLAY ends '$(tail -n1 "$WORK/table")'"
    grep -q "^drawn by: --renderer $renderer, in a $size frame with alpha$" "$WORK/table" ||
        fail "--check $renderer $size without DISPLAY does not say how it drew: $(head -n6 "$WORK/table")"
    pass "--check --renderer $renderer --size $size without DISPLAY: $(sed -n 4p "$WORK/table"), all 232 agree"
done

# 2. Renders: the same bytes with and without the X server, and a frame of
# the size asked for that is no other view's frame.
previous=
for size in 800x600 517x389; do
    for view in grid combine; do
        run --render "$WORK/x.png" --view "$view" --size "$size" 2>"$WORK/err" ||
            fail "--render $view $size under Xvfb: $(cat "$WORK/err")"
        headless --render "$WORK/egl.png" --view "$view" --size "$size" 2>"$WORK/err" ||
            fail "--render $view $size without DISPLAY: status $?: $(cat "$WORK/err")"
        [ -s "$WORK/err" ] && fail "--render $view $size without DISPLAY said: $(cat "$WORK/err")"
        [ "$(identify -format '%wx%h' "$WORK/egl.png")" = "$size" ] ||
            fail "--render $view $size without DISPLAY is $(identify -format '%wx%h' "$WORK/egl.png")"
        cmp -s "$WORK/x.png" "$WORK/egl.png" ||
            fail "--render $view $size: the frame without DISPLAY differs from Xvfb's in" \
                "$(compare -metric AE "$WORK/x.png" "$WORK/egl.png" null: 2>&1) pixels"
        if [ -n "$previous" ] && [ "$(identify -format '%wx%h' "$previous")" = "$size" ]; then
            differs "$previous" "$WORK/egl.png" || fail "--render $view $size draws what the view before drew"
        fi
        previous="$WORK/egl-$view-$size.png"
        mv "$WORK/egl.png" "$previous"
    done
done
pass "--render of grid and combine at 800x600 and 517x389: without DISPLAY the same bytes as under Xvfb"

# 3. The readout of a square, and one of the frame's edge, alike.
for point in 403,178 5,300; do
    run --inspect "$point" --view grid --lighting >"$WORK/x.json" 2>"$WORK/err" ||
        fail "--inspect $point under Xvfb: $(cat "$WORK/err")"
    headless --inspect "$point" --view grid --lighting >"$WORK/egl.json" 2>"$WORK/err" ||
        fail "--inspect $point without DISPLAY: status $?: $(cat "$WORK/err")"
    [ -s "$WORK/x.json" ] || fail "--inspect $point printed nothing"
    cmp -s "$WORK/x.json" "$WORK/egl.json" ||
        fail "--inspect $point: without DISPLAY it reads $(diff "$WORK/x.json" "$WORK/egl.json" | head -n 6)"
done
pass "--inspect at two points: without DISPLAY the readout under Xvfb"

# 4. A display named where no server answers: past it to EGL, the same frame.
run --render "$WORK/x.png" --view combine --size 517x389 2>"$WORK/err" || fail "--render under Xvfb: $(cat "$WORK/err")"
(cd "$WORK/run" && DISPLAY=":$free_display" "$PROGRAM" --render "$WORK/egl.png" --view combine --size 517x389) \
    2>"$WORK/err" || fail "--render with DISPLAY=:$free_display, no server there: status $?: $(cat "$WORK/err")"
[ -s "$WORK/err" ] && fail "--render with DISPLAY=:$free_display said: $(cat "$WORK/err")"
cmp -s "$WORK/x.png" "$WORK/egl.png" || fail "--render with no server at DISPLAY=:$free_display differs from Xvfb's"
pass "no X server at DISPLAY=:$free_display: drawn on EGL, the same frame"

# 5. Neither X nor EGL: one line, status 1, nothing on standard output.
expected_egl="EGL has no device (Could not find a valid EGL device to initialize); run it under an X server"
for row in "--check|DISPLAY is not set" "--render $WORK/none.png|DISPLAY is not set" \
    "--inspect 403,178|DISPLAY is not set" "--check|no X server answers at DISPLAY=:$free_display"; do
    IFS='|' read -r arguments missing <<<"$row"
    case "$missing" in
        DISPLAY*) display=() ;;
        *) display=(DISPLAY=":$free_display") ;;
    esac
    # shellcheck disable=SC2086
    (cd "$WORK/run" && without_egl env -u DISPLAY "${display[@]}" "$PROGRAM" $arguments) >"$WORK/out" 2>"$WORK/err"
    status=$?
    [ "$status" -eq 1 ] || fail "$arguments with $missing and no EGL: status $status: $(cat "$WORK/err")"
    [ "$(cat "$WORK/err")" = "layerfold: nothing to draw with: $missing, and $expected_egl, for example: xvfb-run -a layerfold --render frame.png" ] ||
        fail "$arguments with $missing and no EGL said: $(cat "$WORK/err")"
    [ -s "$WORK/out" ] && fail "$arguments with $missing and no EGL printed: $(head -n3 "$WORK/out")"
done
[ -e "$WORK/none.png" ] && fail "--render with nothing to draw with wrote its file"
pass "neither X nor EGL: one line and status 1 for --check, --render and --inspect"
