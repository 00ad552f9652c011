# Keys that act once act on every tap, also when its press and release both
# come between two frames (single taps are sent back to back, bursts 20 ms
# apart): twenty taps of each are twenty actions, counted on what the program
# does, and a single tap of Escape ends it, in a window and full screen, at
# several sizes.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 1024x768
prepare_run 'fullscreen = n\n'
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config
pictures=$WORK/home/Obrazy
mkdir -p "$XDG_CONFIG_HOME" "$pictures"
echo "XDG_PICTURES_DIR=\"$pictures\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"

# The states the taps must reach, drawn by --render before the program starts;
# the frame-rate figure blacked out as picture_of does.
expected() { echo "$WORK/expected-$1.png"; }
render_state() {
    local name=$1
    shift
    (cd "$WORK/run" && "$PROGRAM" --render "$(expected "$name")" "$@") >/dev/null 2>"$WORK/render-$name.err" &&
        convert "png:$(expected "$name")" -fill black -draw "rectangle 0,0 87,15" "png:$(expected "$name")"
}
renders=()
render_state start & renders+=($!)
render_state grid --view grid & renders+=($!)
render_state lighting --lighting & renders+=($!)
render_state english --language en & renders+=($!)
render_state slovak --language sk & renders+=($!)
render_state combine --view combine & renders+=($!)
render_state texture1-0 --texture1 0 & renders+=($!)
render_state texture1-20 --texture1 20 & renders+=($!)
render_state slots --texture0 22 --texture1 20 & renders+=($!)
# Not a bare wait: the X server is a child too.
wait "${renders[@]}"
for name in start grid lighting english slovak combine texture1-0 texture1-20 slots; do
    [ -s "$(expected "$name")" ] || fail "no --render of '$name': $(cat "$WORK/render-$name.err")"
done

park_pointer 1010 750
start_program
window=$(wait_window Layerfold)
focus "$window"

# pixels_apart A B: how many pixels two pictures differ in.
pixels_apart() { compare -metric AE "png:$1" "png:$2" null: 2>&1; }

# settles_on PICTURE: the window shows PICTURE within two seconds.
settles_on() {
    local shot
    for _ in $(seq 20); do
        shot=$(picture_of "$window")
        differs "$shot" "$1" || return 0
        sleep 0.1
    done
    return 1
}

read -r width height left top < <("$PROBE" geometry "$window")
# state_of: a digest of the window's pixels below the top text row, where the
# frame rate changes; much quicker to take than a picture.
state_of() { import -window "$window" -crop "${width}x$((height - 16))+0+16" +repage rgb:- | md5sum; }

# state_becomes STATE, state_leaves STATE (which prints the new one): within two seconds.
state_becomes() {
    for _ in $(seq 40); do
        [ "$(state_of)" = "$1" ] && return 0
        sleep 0.05
    done
    return 1
}
state_leaves() {
    local now
    for _ in $(seq 40); do
        now=$(state_of)
        [ "$now" != "$1" ] && { echo "$now"; return 0; }
        sleep 0.05
    done
    return 1
}

tap() { xdotool key --delay 0 "$1"; }

settles_on "$(expected start)" || fail "the first frame is not --render's: $(pixels_apart "$(picture_of "$window")" "$(expected start)") pixels differ"
if differs "$(expected start)" "$(expected english)"; then
    other_language=english
else
    other_language=slovak
fi

# toggles KEY NAME [EXPECTED]: twenty taps, each looked at: the picture goes
# to another one (EXPECTED, a --render, when given) and back, tap by tap. A
# lost tap or one that acts twice leaves the wrong one standing.
toggles() {
    local key=$1 name=$2 before switched tap
    before=$(state_of)
    tap "$key"
    switched=$(state_leaves "$before") || fail "$name: tap 1 of 20 changed nothing"
    if [ $# -gt 2 ]; then
        settles_on "$3" || fail "$name: tap 1 did not give $(basename "$3"): $(pixels_apart "$(picture_of "$window")" "$3") pixels differ"
        switched=$(state_of)
    fi
    for tap in $(seq 2 20); do
        tap "$key"
        if [ $((tap % 2)) -eq 0 ]; then
            state_becomes "$before" || fail "$name: tap $tap of 20 did not switch back (lost, or it acted twice)"
        else
            state_becomes "$switched" || fail "$name: tap $tap of 20 did not switch (lost, or it acted twice)"
        fi
    done
    sleep 0.3
    [ "$(state_of)" = "$before" ] || fail "$name: something acted after the last tap"
    pass "$name: 20 taps between frames, 20 switches"
}

toggles p P "$(expected grid)"
toggles l L "$(expected lighting)"
toggles ctrl+l Ctrl+L "$(expected "$other_language")"
toggles c C "$(expected combine)"
toggles i I

# Keypad + and -: each tap moves the slot's texture by one, and texture 0
# and the last one hold it, so a burst of taps ends where its count says.
# Slot "2" starts at texture 24; thirty - take it to 0.
# burst KEY: twenty taps 20 ms apart, each held 10 ms. Sent back to back they
# would look to SDL like the server's auto-repeat (a release and a press at
# one time), which is one press held.
burst() {
    # shellcheck disable=SC2046
    xdotool key --delay 20 $(for _ in $(seq 20); do echo "$1"; done)
}
burst KP_Subtract
burst KP_Subtract
settles_on "$(expected texture1-0)" || fail "forty taps of keypad - did not reach texture 0"
burst KP_Add
settles_on "$(expected texture1-20)" || fail "20 taps of keypad + did not reach texture 20: $(pixels_apart "$(picture_of "$window")" "$(expected texture1-20)") pixels differ from --texture1 20"
pass "keypad +: 20 taps 20 ms apart, texture 0 to 20"
burst KP_Subtract
settles_on "$(expected texture1-0)" || fail "20 taps of keypad - 20 ms apart did not return from texture 20 to 0"
pass "keypad -: 20 taps 20 ms apart, texture 20 to 0"

# 1 and 2: twenty rounds of 1, +, 2, + take slot "1" from texture 2 to 22 and
# slot "2" from 0 to 20; a lost 1 or 2 sends a + to the other slot.
rounds=()
for _ in $(seq 20); do
    rounds+=(key --delay 0 1 sleep 0.04 key --delay 0 KP_Add sleep 0.04 key --delay 0 2 sleep 0.04 key --delay 0 KP_Add sleep 0.04)
done
xdotool "${rounds[@]}"
settles_on "$(expected slots)" || fail "20 rounds of 1 + 2 + did not give textures 22 and 20: $(pixels_apart "$(picture_of "$window")" "$(expected slots)") pixels differ"
pass "1 and 2: 20 taps each chose their slot"

# Ctrl+C: with the inspector shown, each tap puts the calls of the square
# under the pointer on the clipboard; the pointer goes from square to square
# between taps, so a lost tap leaves the other square's calls there. The
# clipboard is read until it changes: the program serves the last copy
# until it has handled the tap, and a slow one may not have yet.
spots=("$((left + 150)) $((top + 300))" "$((left + 650)) $((top + 300))")
copy_at() {
    # shellcheck disable=SC2086
    park_pointer ${spots[$1]}
    "$PROBE" selection CLIPBOARD >"$WORK/clipboard-before" 2>/dev/null || : >"$WORK/clipboard-before"
    tap ctrl+c
    for _ in $(seq 30); do
        if "$PROBE" selection CLIPBOARD >"$WORK/clipboard" 2>/dev/null && [ -s "$WORK/clipboard" ] &&
            ! cmp -s "$WORK/clipboard" "$WORK/clipboard-before"; then
            return 0
        fi
        sleep 0.1
    done
    # Unchanged: a lost tap, which the caller names.
    [ -s "$WORK/clipboard" ]
}
tap i
sleep 0.3
copy_at 0 || fail "Ctrl+C put nothing on the clipboard"
cp "$WORK/clipboard" "$WORK/calls-0"
copy_at 1 || fail "Ctrl+C put nothing on the clipboard"
cp "$WORK/clipboard" "$WORK/calls-1"
cmp -s "$WORK/calls-0" "$WORK/calls-1" && fail "the two squares' calls are the same: $(head -c 300 "$WORK/calls-0")"
grep -q glTexEnv "$WORK/calls-0" || fail "the clipboard holds no calls: $(head -c 300 "$WORK/calls-0")"
for tap in $(seq 20); do
    spot=$(((tap - 1) % 2))
    copy_at "$spot" || fail "Ctrl+C tap $tap of 20: the clipboard cannot be read"
    cmp -s "$WORK/clipboard" "$WORK/calls-$spot" ||
        fail "Ctrl+C tap $tap of 20 did not copy the square under the pointer (lost?): $(head -c 300 "$WORK/clipboard")"
done
tap i
park_pointer 1010 750
settles_on "$(expected slots)" || fail "Ctrl+C changed the picture"
pass "Ctrl+C: 20 taps, 20 copies"

# F12: twenty taps 20 ms apart, twenty pictures and nothing else.
burst F12
saved=$pictures/Layerfold
for _ in $(seq 100); do
    [ "$(find "$saved" -type f 2>/dev/null | wc -l)" -ge 20 ] && break
    sleep 0.1
done
sleep 0.5
files=$(find "$saved" -type f | sort)
[ "$(echo "$files" | grep -c .)" -eq 20 ] ||
    fail "20 taps of F12 saved $(echo "$files" | grep -c .) files; under HOME: $(find "$HOME" -type f | tr '\n' ' ')"
for file in $files; do
    [ "$(identify -format '%m %wx%h' "$file" 2>/dev/null)" = "PNG 800x600" ] || fail "$file is no 800x600 PNG"
done
pass "F12: 20 taps, 20 pictures"

tap Escape
wait_exit 5
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Escape"

# Escape, a single tap as `xdotool key` sends it, at other sizes and full screen.
for start in "fullscreen = n\nwidth = 640\nheight = 480\n" "fullscreen = y\nwidth = 1024\nheight = 768\n" \
    "fullscreen = n\nwidth = 320\nheight = 240\n" "fullscreen = n\n"; do
    prepare_run "$start"
    start_program
    window=$(wait_window Layerfold)
    focus "$window"
    xdotool key Escape
    wait_exit 5
    [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Escape ($start)"
done
pass "Escape: one tap ends the program, in 5 starts out of 5"
