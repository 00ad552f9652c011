# Pictures named on the command line: the first is shown in slot "1", the
# second in slot "2", a relative path is taken from where the program was
# started (also through the installed launcher, which changes folder), and a
# picture that cannot be read is told and skipped.
source "$(dirname "$0")/lib.sh" "$@"

# The colour of the three-combination view's previews, in the middle of each.
preview_colour() {
    import -window root png:- | convert png:- -format "%[fx:int(255*p{$1}.r)] %[fx:int(255*p{$1}.g)] %[fx:int(255*p{$1}.b)]" info:
}
near() {
    read -r red green blue <<<"$1"
    read -r wantRed wantGreen wantBlue <<<"$2"
    local d
    for d in $((red - wantRed)) $((green - wantGreen)) $((blue - wantBlue)); do
        [ "${d#-}" -le 12 ] || return 1
    done
}
slot1=380,120
slot2=630,120
# slot_shows POINT "R G B": true when the preview there is near that colour; prints it.
slot_shows() {
    local colour
    colour=$(preview_colour "$1")
    echo "the preview at $1 is $colour"
    near "$colour" "$2"
}

start_xvfb 800x600
prepare_run 'fullscreen = n\n'
mkdir -p "$WORK/run/Obrázky"
convert -size 96x64 "xc:rgb(200,40,40)" "$WORK/run/Obrázky/red.png"
mkdir -p "$WORK/start"
convert -size 200x120 "xc:rgb(40,200,60)" -quality 95 "$WORK/start/green.jpg"
start_program "Obrázky/red.png" "$WORK/start/green.jpg"
window=$(wait_window Layerfold)
xdotool mousemove 790 590
wait_for 30 "the red picture in slot 1" slot_shows $slot1 "200 40 40"
wait_for 30 "the green picture in slot 2" slot_shows $slot2 "40 200 60"
pass "two pictures on the command line: slot 1 and slot 2"
# F1 builds a new scene; the pictures stay in their slots.
press "$window" F1
wait_gone "$window"
window=$(wait_window Layerfold)
wait_for 30 "the red picture in slot 1 after F1" slot_shows $slot1 "200 40 40"
pass "the pictures carry over F1"
press "$window" Escape
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"

# A picture that cannot be read: its box, then the program goes on with the catalogue.
prepare_run 'fullscreen = n\n'
printf 'not a picture' >"$WORK/run/broken.png"
start_program broken.png
# The box closes on Return.
answer_box "Picture not added" Return
window=$(wait_window Layerfold)
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended after the broken picture"
press "$window" Escape
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "broken picture: exit status $EXIT_STATUS"
pass "a broken picture on the command line: a box, and the program goes on"
