# The layer's key messages on the us, sk, fr and de layouts (a test program of
# its own that switches the layout of this X server), and the program itself
# on the Slovak layout: the number row's first key chooses slot "1".
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 800x600
"$(dirname "$PROBE")/layerfold_keyboard_tests" --gtest_filter="KeyboardLayouts.*" ||
    fail "key messages on the layouts (see above)"
pass "key messages on us, sk, fr, de"

setxkbmap -layout sk || fail "setxkbmap -layout sk"
prepare_run 'fullscreen = n\n'
start_program
window=$(wait_window Layerfold)
xdotool mousemove 700 500
# Light red (1, 0.5, 0.5) headers: how far red is above green in the header's cell.
header_redness() {
    import -window "$window" -crop "$1" +repage png:- | convert png:- -fx 'r-g' -format '%[fx:maxima]' info:
}
# header1_chosen: true when header 1 is red; prints how red.
header1_chosen() {
    local redness
    redness=$(header_redness 16x16+88+0)
    echo "redness $redness"
    awk "BEGIN { exit !($redness > 0.3) }"
}
wait_scene_drawn "$window"
[ "$(header_redness 16x16+88+0)" = 0 ] || fail "header 1 is red before the key"
focus "$window"
# Held over a few frames: the program looks at keys once a frame.
"$PROBE" keydown AE01
sleep 0.3
"$PROBE" keyup AE01
wait_for 30 "the key at AE01 (+ on sk) to choose slot 1" header1_chosen
[ "$(header_redness 16x16+168+0)" = 0 ] || fail "header 2 is still red after choosing slot 1"
pass "Slovak layout: the number row's first key chooses slot 1"
press "$window" Escape
wait_exit
