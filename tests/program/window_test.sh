# The real program in a window: its size, title and visual, and the three ways
# of ending it.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 1024x768

for ending in escape close alt_f4; do
    prepare_run 'fullscreen = n\n'
    start_program
    window=$(wait_window Layerfold)
    [ "$("$PROBE" geometry "$window")" = "800 600 0 0" ] || fail "geometry: $("$PROBE" geometry "$window")"
    visual=$("$PROBE" visual "$window")
    case "$visual" in
        "rgba=1 double=1 depth="*) ;;
        *) fail "visual: $visual" ;;
    esac
    [ "${visual##*depth=}" -ge 16 ] || fail "depth buffer: $visual"
    [ "$("$PROBE" decoration "$window")" = decorated ] || fail "a window should be decorated"
    case $ending in
        escape) press "$window" Escape ;;
        close) "$PROBE" close "$window" ;;
        alt_f4) press "$window" alt+F4 ;;
    esac
    wait_exit
    [ "$EXIT_STATUS" -eq 0 ] || fail "$ending: exit status $EXIT_STATUS"
    pass "800 x 600 window, $visual, ended by $ending with status 0"
done
