# What the program tests wait for before they send a key: x_probe tells a
# shown window from an unmapped one and the window with the input focus from
# the others, and focus() hands the focus back to a window shown again.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 800x600
prepare_run 'fullscreen = n\n'
start_program
window=$(wait_window Layerfold)
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')

# expect_probe "COMMAND|STATUS|ANSWER": x_probe COMMAND WINDOW answers ANSWER
# with STATUS.
expect_probe() {
    local command status answer got code
    IFS='|' read -r command status answer <<<"$1"
    got=$("$PROBE" "$command" "$window")
    code=$?
    [ "$code" = "$status" ] && [ "$got" = "$answer" ] ||
        fail "x_probe $command $window: '$got' with status $code, expected '$answer' with status $status"
}

focus "$window"
expect_probe "viewable|0|viewable"
expect_probe "focused|0|$window"
pass "a shown window with the focus"

xdotool windowfocus --sync "$root"
expect_probe "focused|1|$root"
pass "the focus on the root window is not the program's"

xdotool windowunmap --sync "$window"
expect_probe "viewable|1|unmapped"
pass "an unmapped window is not shown"

xdotool windowmap --sync "$window"
expect_probe "viewable|0|viewable"
focus "$window"
expect_probe "focused|0|$window"
press "$window" Escape
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Escape in the window shown again"
pass "shown again, the window takes the focus and Escape ends the program"
