# F1 switches between a window and full screen: over the mode on a screen that
# has it, through the refusal and the question on one that has not.
source "$(dirname "$0")/lib.sh" "$@"

# An 800 x 600 screen has the mode.
start_xvfb 800x600
prepare_run 'fullscreen = n\n'
start_program
window=$(wait_window Layerfold)
[ "$("$PROBE" decoration "$window")" = decorated ] || fail "starts in a window"
press "$window" F1
wait_gone "$window"
window=$(wait_window Layerfold)
decoration_becomes "$window" borderless
[ "$("$PROBE" geometry "$window")" = "800 600 0 0" ] || fail "full-screen geometry: $("$PROBE" geometry "$window")"
"$PROBE" find ERROR >/dev/null && fail "no message expected"
# The cross follows the pointer over the full-screen window too.
# white_at X Y: true when the pixel there is white; prints its colour.
white_at() {
    local colour
    colour=$(import -window root png:- | convert png:- -format "%[pixel:p{$1,$2}]" info:)
    echo "$colour"
    [ "$colour" = "srgb(255,255,255)" ] || [ "$colour" = white ]
}
for point in "700 585" "40 585"; do
    xdotool mousemove $point
    wait_for 30 "the cross under the pointer at $point in full screen" white_at $point
done
pass "the cross follows the pointer in full screen"
press "$window" F1
wait_gone "$window"
window=$(wait_window Layerfold)
[ "$("$PROBE" decoration "$window")" = decorated ] || fail "F1 again gives a window"
press "$window" Escape
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
pass "F1 there and back on a screen with the mode"

# A 1024 x 768 screen lacks it.
start_xvfb 1024x768
prepare_run 'fullscreen = n\n'
start_program
window=$(wait_window Layerfold)
press "$window" F1
answer_box "Chyba pri inicializacii grafickeho rezimu" Return
answer_box Chyba Return
window=$(wait_window Layerfold)
[ "$("$PROBE" decoration "$window")" = decorated ] || fail "goes on in a window"
press "$window" Escape
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
pass "F1 on a screen without the mode: refusal, question, window"

# Full screen from the start-up file, and No to going on in a window.
prepare_run 'fullscreen = y\n'
start_program
answer_box "Chyba pri inicializacii grafickeho rezimu" Return
answer_box Chyba Escape
answer_box ERROR Return
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
pass "refused full screen, No: the closing message and status 0"
