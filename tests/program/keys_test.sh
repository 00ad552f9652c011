# Every control changes the picture of the real program. Its frame-rate figure
# is blacked out before the comparisons (picture_of), and each colour is lowered before it is raised, since raising
# a value that is already 1.0 changes nothing.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 1024x768
prepare_run 'fullscreen = n\n'
start_program
window=$(wait_window Layerfold)
xdotool mousemove 700 700
# snapshot: the client area once the last key has been drawn.
snapshot() { settled_picture "$window"; }

# expect_change NAME ACTION...: the picture after ACTION differs from before.
expect_change() {
    local name=$1
    shift
    local before
    before=$(snapshot)
    "$@"
    picture_when "$window" differs "$before" "$name to change the picture" >/dev/null
    pass "$name changes the picture"
}

focus "$window"
expect_change "Shift+R" hold shift+r 1
expect_change "R" hold r 1
expect_change "Shift+G" hold shift+g 1
expect_change "G" hold g 1
expect_change "Shift+B" hold shift+b 1
expect_change "B" hold b 1
expect_change "Shift+A" hold shift+a 1
expect_change "A" hold a 1
expect_change "Z" hold z 0.5
expect_change "Shift+Z" hold shift+z 0.5
expect_change "1" hold 1 0.3
expect_change "2" hold 2 0.3
expect_change "keypad +" hold KP_Add 0.3
expect_change "keypad -" hold KP_Subtract 0.3
expect_change "L" hold l 0.3
expect_change "Ctrl+L" hold ctrl+l 0.3
expect_change "P" hold p 0.3

# S and H act while held: compare a shot taken while the key is down.
for key in s h; do
    before=$(snapshot)
    xdotool keydown $key
    picture_when "$window" differs "$before" "$key held to change the picture" >/dev/null
    xdotool keyup $key
    picture_when "$window" same "$before" "releasing $key to restore the picture" >/dev/null
    pass "$key changes the picture only while held"
done

press "$window" Escape
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
pass "Escape ends with status 0"
