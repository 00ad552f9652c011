# The program's end on zink over the SwiftShader Vulkan driver that Debian's
# chromium-common ships: --render and --inspect, under X and without it, and
# the window program after Escape, end with status 0 after all their output,
# and --check with its verdict (0 or 1: this test holds the driver's end, not
# its frames). (Closing the X display from an exit handler came after SwiftShader's
# own exit-time clean-up and crashed in its thread: the program now lets go of
# SDL, and so of the display and the driver, before main returns.)
source "$(dirname "$0")/lib.sh" "$@"

icd=/usr/lib/chromium/vk_swiftshader_icd.json
[ -f "$icd" ] || fail "no SwiftShader Vulkan driver at $icd (chromium-common; scripts/install-deps.sh test)"

start_xvfb 1024x768
prepare_run 'fullscreen = n\n'
x_display=$DISPLAY

for where in X EGL; do
    display=(env DISPLAY="$x_display")
    [ "$where" = EGL ] && display=(env -u DISPLAY)
    # arguments | what it prints last | the statuses it may end with
    for row in "--check --size 517x389|232 squares: 232 agree|0 1" "--render $WORK/frame.png --view combine||0" \
        "--inspect 403,178|}|0"; do
        IFS='|' read -r arguments last statuses <<<"$row"
        rm -f "$WORK/frame.png"
        # shellcheck disable=SC2086
        (cd "$WORK/run" && "${display[@]}" VK_ICD_FILENAMES="$icd" GALLIUM_DRIVER=zink LIBGL_ALWAYS_SOFTWARE=1 \
            "$PROGRAM" $arguments) >"$WORK/out" 2>"$WORK/stderr"
        status=$?
        [[ " $statuses " == *" $status "* ]] ||
            fail "$arguments on zink over SwiftShader ($where): status $status; it printed last:" \
            "$(tail -n 2 "$WORK/out")"
        case "$arguments" in
            --render*) [ -s "$WORK/frame.png" ] || fail "--render on zink over SwiftShader ($where) wrote no frame" ;;
            *) tail -n1 "$WORK/out" | grep -qF "$last" ||
                fail "$arguments on zink over SwiftShader ($where) ends '$(tail -n1 "$WORK/out")'" ;;
        esac
        grep -q "renderer: zink (SwiftShader" "$WORK/out" || [ "${arguments%% *}" != --check ] ||
            fail "--check did not draw on zink over SwiftShader: $(sed -n 2,4p "$WORK/out")"
    done
    pass "--check, --render and --inspect on zink over SwiftShader ($where): their own statuses, no crash"
done

export DISPLAY=$x_display
(cd "$WORK/run" && exec env VK_ICD_FILENAMES="$icd" GALLIUM_DRIVER=zink LIBGL_ALWAYS_SOFTWARE=1 "$PROGRAM") \
    >"$WORK/stdout" 2>"$WORK/stderr" &
PROGRAM_PID=$!
window=$(wait_window Layerfold)
press "$window" Escape
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "the window program on zink over SwiftShader ended with status $EXIT_STATUS after Escape"
pass "the window program on zink over SwiftShader: status 0 after Escape"
