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

# What the tests wait for once a key is sent: a picture unlike or like
# another, and, past the bound, a failure that says what was awaited.
# expect_wait_failure "MESSAGE" COMMAND…: COMMAND, in a shell of its own,
# fails with MESSAGE.
expect_wait_failure() {
    local message=$1 said
    shift
    said=$( (MAIN_PID=$BASHPID LAYERFOLD_FAILURE_DIR=$WORK/kept; "$@") 2>&1 >/dev/null) &&
        fail "$* did not fail"
    case "$said" in
        "FAIL: $message"*) ;;
        *) fail "$* said '$said', not 'FAIL: $message…'" ;;
    esac
}
settled=$(settled_picture "$window")
blank=$(mktemp "$WORK/blank.XXXXXX")
convert -size "$(identify -format '%wx%h' "$settled")" xc:black "png:$blank"
[ "$(picture_when "$window" differs "$blank" "a drawn frame")" ] || fail "no picture unlike a black one"
[ "$(picture_when "$window" same "$settled" "the settled frame")" ] || fail "no picture like the settled one"
expect_wait_failure "waited 1 s for a black frame: the picture of $window still differs from the one expected in" \
    picture_when "$window" same "$blank" "a black frame" 1
expect_wait_failure "waited 1 s for a change: the picture of $window is still the one before" \
    picture_when "$window" differs "$settled" "a change" 1
expect_wait_failure "waited 1 s for a state that never comes; last seen: seen so far" \
    wait_for 1 "a state that never comes" sh -c 'echo seen so far; exit 1'
pass "waits for a picture unlike or like another, and says what it waited for past the bound"

press "$window" Escape
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Escape in the window shown again"
pass "shown again, the window takes the focus and Escape ends the program"
