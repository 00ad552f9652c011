# A key held while F1 rebuilds the window keeps acting in the new window and
# stops when it is released, from a window to full screen and back: Z (alpha
# falls), S (the swap) and H (the help). Keys are real XTEST input.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 800x600
prepare_run 'fullscreen = n\n'
start_program
window=$(wait_window Layerfold)

shot() { picture_of root; }
same() { ! differs "$1" "$2"; }

# wait_drawn: until the new scene draws its numbers (the window is shown
# before the scene has loaded its textures); not until it settles, as a held
# Z keeps changing it. The pointer is moved to the corner: SDL reads its
# position anew only after a motion.
wait_drawn() {
    xdotool mousemove 790 590 mousemove 799 599
    wait_for 30 "the new window to draw its numbers" numbers_lit root
}

# rebuild_holding KEY: KEY goes down, F1 is typed, the new window appears.
rebuild_holding() {
    focus "$window"
    # Held for some frames before F1, and F1 held as a hand does: what is
    # tested is a key already down when the window is rebuilt.
    xdotool keydown "$1"
    sleep 0.3
    xdotool keydown F1
    sleep 0.2
    xdotool keyup F1
    wait_gone "$window"
    window=$(wait_window Layerfold)
    wait_drawn
}

wait_drawn
fresh=$(settled_picture root)
for direction in "window to full screen" "full screen to window"; do
    rebuild_holding z
    # Two changes in a row, so that the first frames of the new scene alone cannot pass.
    falling=$(shot)
    for _ in 1 2; do
        falling=$(picture_when root differs "$falling" "Z held across F1 ($direction) to go on lowering alpha")
    done
    xdotool keyup z
    stopped1=$(settled_picture root)
    # The picture has to stay the same for a while after the release.
    sleep 0.7
    stopped2=$(shot)
    same "$stopped1" "$stopped2" || fail "alpha still changes after Z was released ($direction)"
    pass "Z held across F1 ($direction) acts until it is released"

    # Z changed alpha; a rebuild gives a fresh scene for the next key.
    press "$window" F1
    wait_gone "$window"
    window=$(wait_window Layerfold)
    wait_drawn
    for key in s h; do
        rebuild_holding $key
        held=$(settled_picture root)
        same "$held" "$fresh" && fail "$key held across F1 ($direction) does not act"
        xdotool keyup $key
        picture_when root same "$fresh" "$key released after F1 ($direction) to give the plain picture" >/dev/null
        pass "$key held across F1 ($direction) acts until it is released"
    done
done

press "$window" Escape
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
