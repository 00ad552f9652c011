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
# panel_shown yes|no: true when the top-left corner is (not) the panel's; prints its colour.
panel_shown() {
    local colour
    colour=$(corner_colour)
    echo "the top-left corner is $colour"
    if [ "$1" = yes ]; then [ "$colour" = "$backdrop" ]; else [ "$colour" != "$backdrop" ]; fi
}
wait_scene_drawn root
[ "$(corner_colour)" != "$backdrop" ] || fail "a panel before I was pressed"
press "$window" i
wait_for 30 "the panel in the top-left corner after I" panel_shown yes
pass "I shows the panel"
press "$window" F1
wait_gone "$window"
window=$(wait_window Layerfold)
xdotool mousemove 400 400
wait_scene_drawn root
[ "$(corner_colour)" = "$backdrop" ] || fail "the panel did not carry over F1: $(corner_colour)"
pass "the panel carries over F1"
press "$window" i
wait_for 30 "I again to hide the panel" panel_shown no
pass "I again hides it"
press "$window" Escape
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
