# I shows the inspector's panel in the real program, F1 keeps it, and I again
# hides it. The panel sits in a corner away from the cross, on a backdrop of
# its own colour.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 800x600
prepare_run 'fullscreen = n\n'
start_program
window=$(wait_window Layerfold)
# The cross over the addition square: the panel goes to the top left.
xdotool mousemove 400 400
backdrop='srgb(15,15,31)'
corner_colour() {
    import -window root png:- | convert png:- -format '%[pixel:p{2,2}]' info:
}
sleep 0.5
[ "$(corner_colour)" != "$backdrop" ] || fail "a panel before I was pressed"
press "$window" i
sleep 0.5
[ "$(corner_colour)" = "$backdrop" ] || fail "no panel in the top-left corner after I: $(corner_colour)"
pass "I shows the panel"
press "$window" F1
wait_gone "$window"
window=$(wait_window Layerfold)
xdotool mousemove 400 400
sleep 0.7
[ "$(corner_colour)" = "$backdrop" ] || fail "the panel did not carry over F1: $(corner_colour)"
pass "the panel carries over F1"
press "$window" i
sleep 0.5
[ "$(corner_colour)" != "$backdrop" ] || fail "I again did not hide the panel"
pass "I again hides it"
press "$window" Escape
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
