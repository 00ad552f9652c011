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
# before the scene has loaded its textures). The pointer is moved to the
# corner: SDL reads its position anew only after a motion.
wait_drawn() {
    xdotool mousemove 790 590 mousemove 799 599
    for _ in $(seq 100); do
        local lit
        lit=$(import -window root -crop 240x80+0+16 +repage png:- | convert png:- -format '%[fx:maxima]' info:)
        [ "$lit" != 0 ] && { sleep 0.5; return 0; }
        sleep 0.1
    done
    fail "the new window draws nothing"
}

# rebuild_holding KEY: KEY goes down, F1 is typed, the new window appears.
rebuild_holding() {
    focus "$window"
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
fresh=$(shot)
for direction in "window to full screen" "full screen to window"; do
    rebuild_holding z
    falling1=$(shot)
    sleep 0.5
    falling2=$(shot)
    same "$falling1" "$falling2" && fail "Z held across F1 ($direction) no longer lowers alpha"
    xdotool keyup z
    sleep 0.3
    stopped1=$(shot)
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
        held=$(shot)
        same "$held" "$fresh" && fail "$key held across F1 ($direction) does not act"
        xdotool keyup $key
        sleep 0.5
        released=$(shot)
        same "$released" "$fresh" || fail "$key released after F1 ($direction): the picture is not the plain one"
        pass "$key held across F1 ($direction) acts until it is released"
    done
done

press "$window" Escape
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
