#!/usr/bin/env bash
# The Windows package under Wine, judged as a user would see it: unpacked,
# its program started beside its data. Its window, its picture against the
# Linux program's picture of the same state, F1 to full screen and back, its
# end on Escape, full screen from the start-up file, the user's own start-up
# file in %APPDATA%, a PNG named on the command line in a folder with an
# accented name, and the boxes of a missing catalogue texture.
#   tests/windows/smoke_test.sh WINDOWS_BUILD LINUX_PROGRAM X_PROBE SOURCE_DIR
# Screenshots are kept in WINDOWS_BUILD/smoke-test/.
WINDOWS_BUILD=$(realpath "$1")
shift
source "$(dirname "$0")/../program/lib.sh" "$@"
source "$(dirname "$0")/wine_lib.sh"

PACKAGE=$(ls "$WINDOWS_BUILD"/layerfold-*-windows-x86_64.zip 2>/dev/null | head -n1)
[ -n "$PACKAGE" ] || fail "no package in $WINDOWS_BUILD"
WIN_PROBE=$WINDOWS_BUILD/tests/windows/win_probe.exe
SHOTS=$WINDOWS_BUILD/smoke-test
rm -rf "$SHOTS"
mkdir -p "$SHOTS"

# The three combined squares, 256 pixels each, in client coordinates.
square_left=(10 275 540)
square_top=294

# max_difference A B: the largest difference of any channel, in 1/255 steps,
# between the three squares of the client-area screenshots A and B.
max_difference() {
    local worst=0 left value
    for left in "${square_left[@]}"; do
        value=$(convert \
            \( "$1" -crop "256x256+$left+$square_top" +repage \) \
            \( "$2" -crop "256x256+$left+$square_top" +repage \) \
            -compose difference -composite -separate -format '%[fx:round(255*maxima)]\n' info: |
            sort -n | tail -n1) || fail "cannot compare the screenshots"
        [ "$value" -gt "$worst" ] && worst=$value
    done
    echo "$worst"
}

windowed='fullscreen = n\n'

# --- The Linux program's picture of the first frame state, for reference.
start_xvfb 800x600
prepare_run "$windowed"
park_pointer 790 10
start_program
linux_window=$(wait_window Layerfold)
# The window is shown before its first frame: the squares are drawn, all at
# once, when the middle one is lit.
for _ in $(seq 60); do
    import -window "$linux_window" "$SHOTS/linux.png" || fail "no screenshot of the Linux program"
    [ "$(lit_pixels "$SHOTS/linux.png" "275,294 530,549")" -gt 0 ] && break
    sleep 0.5
done
[ "$(lit_pixels "$SHOTS/linux.png" "275,294 530,549")" -gt 0 ] || fail "the Linux program drew no squares within 30 s"
kill "$PROGRAM_PID"
wait_exit 10
kill "$POINTER_PID"
POINTER_PID=

# --- Wine with a virtual desktop.
start_xvfb 1024x768
start_wine_desktop

# prepare_package_run INIT_TXT_CONTENT: the package freshly unpacked, with
# this start-up file; the program's folder is $PACKAGE_RUN.
PACKAGE_RUN=$WORK/package/layerfold
prepare_package_run() {
    rm -rf "$WORK/package"
    mkdir -p "$WORK/package"
    (cd "$WORK/package" && cmake -E tar xf "$PACKAGE") || fail "cannot unpack $PACKAGE"
    printf '%b' "$1" >"$PACKAGE_RUN/data/init.txt"
}

# start_windows_program [ARGUMENT…]
start_windows_program() {
    (cd "$PACKAGE_RUN" && exec wine layerfold.exe "$@") >"$WORK/stdout" 2>"$WORK/stderr" &
    PROGRAM_PID=$!
}

# client_area: "WIDTH HEIGHT X Y" of the program's window, from inside Wine.
client_area() {
    wine "$WIN_PROBE" window Layerfold 30 || fail "no window named Layerfold under Wine"
}

# client_area_becomes "WIDTH HEIGHT X Y" [SECONDS]
client_area_becomes() {
    local tries=$(( ${2:-15} * 2 )) area=
    for _ in $(seq "$tries"); do
        area=$(wine "$WIN_PROBE" window Layerfold 1)
        [ "$area" = "$1" ] && return 0
        sleep 0.5
    done
    fail "the window's client area is '$area', not '$1'"
}

# expect_box CAPTION TEXT: the only message box up is CAPTION with TEXT; once
# it has the foreground it is answered by a click on its button, and gone
# before the next step. A click, as Wine at times hands no key to the box
# that comes after the program's window has gone, though that box has the
# foreground and the focus: Return and Return again leave it up.
expect_box() {
    local text button button_x button_y
    text=$(wine "$WIN_PROBE" box "$1" 20) || fail "no message box '$1' (or another box first)"
    [ "$text" = "$2" ] || fail "box '$1' says '$text', expected '$2'"
    import -window root "$SHOTS/box-$(echo "$1" | tr -c 'A-Za-z0-9\n' '_').png"
    wine "$WIN_PROBE" focus "$1" 30 || fail "box '$1' did not become the foreground window within 30 s"
    button=$(wine "$WIN_PROBE" button "$1" 5) || fail "box '$1' has no button"
    read -r button_x button_y <<<"$button"
    xdotool mousemove "$button_x" "$button_y" click 1
    wine "$WIN_PROBE" gone "$1" 20 ||
        fail "box '$1' is still up 20 s after a click on its button at $button_x,$button_y"
    pass "box '$1': $text"
}

# squares_match_linux NAME: a screenshot of the window under Wine, kept as
# NAME.png, whose three squares match the Linux program's, within 30 s (the
# window may be shown before its first frame is drawn).
squares_match_linux() {
    local difference
    for _ in $(seq 60); do
        import -window root "$SHOTS/$1-desktop.png" || fail "no screenshot under Wine"
        convert "$SHOTS/$1-desktop.png" -crop "800x600+$x+$y" +repage "$SHOTS/$1.png"
        difference=$(max_difference "$SHOTS/linux.png" "$SHOTS/$1.png")
        [ "$difference" -le 3 ] && break
        sleep 0.5
    done
    [ "$difference" -le 3 ] || fail "$1: the squares under Wine differ from Linux by $difference/255 after 30 s"
    pass "$1: the three squares match the Linux program's within $difference/255"
}

# On the window's title bar, and inside the desktop also when full screen
# shrinks it to 800 x 600.
park_pointer 795 5
prepare_package_run "$windowed"
start_windows_program
read -r width height x y <<<"$(client_area)"
[ "$width $height" = "800 600" ] || fail "client area under Wine is ${width}x$height"
pass "window under Wine with an 800 x 600 client area"
wine "$WIN_PROBE" icon "$(winepath -w "$PACKAGE_RUN/layerfold.exe")" 103 || fail "no icon resource 103 in layerfold.exe"
pass "layerfold.exe holds the icon resource 103"
squares_match_linux wine
wine_key Layerfold F1
client_area_becomes "800 600 0 0"
pass "F1: full screen, 800 x 600 at the origin"
wine_key Layerfold F1
client_area_becomes "800 600 $x $y"
pass "F1 again: back in the window"
squares_match_linux wine-after-f1
wine_key Layerfold Escape
wait_exit 15
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Escape"
pass "Escape ends the program with status 0"

prepare_package_run 'fullscreen = y\n'
start_windows_program
read -r width height x y <<<"$(client_area)"
[ "$width $height $x $y" = "800 600 0 0" ] || fail "full-screen window is $width $height at $x,$y"
pass "full screen under Wine: 800 x 600 at the origin"
wine_key Layerfold Escape
wait_exit 15
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Escape in full screen"

# The user's own start-up file in %APPDATA%\Layerfold comes before the
# package's, which asks for full screen; its window is wide enough to hold
# the parked pointer, as the keys' way to the window asks.
appdata=$(wine cmd /c echo %APPDATA% | tr -d '\r')
own_startup=$(winepath -u "$appdata")/Layerfold/init.txt
mkdir -p "$(dirname "$own_startup")"
printf 'fullscreen = n\nwidth = 1000\nheight = 700\n' >"$own_startup"
prepare_package_run 'fullscreen = y\n'
start_windows_program
read -r width height x y <<<"$(client_area)"
[ "$width $height" = "1000 700" ] || fail "with $appdata\\Layerfold\\init.txt the client area is ${width}x$height at $x,$y"
pass "the user's start-up file in $appdata\\Layerfold: a 1000 x 700 window"
wine_key Layerfold Escape
wait_exit 15
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Escape with the user's start-up file"
rm -r "$(dirname "$own_startup")"

# A picture of the user's, by a relative path with an accented folder name:
# slot "1"'s preview shows it.
prepare_package_run "$windowed"
mkdir -p "$PACKAGE_RUN/Obrázky"
convert -size 48x40 "xc:rgb(30,60,220)" "$PACKAGE_RUN/Obrázky/modrá.png"
start_windows_program 'Obrázky\modrá.png'
read -r width height x y <<<"$(client_area)"
for _ in $(seq 60); do
    colour=$(import -window root png:- |
        convert png:- -format "%[fx:int(255*p{$((x + 380)),$((y + 120))}.r)] %[fx:int(255*p{$((x + 380)),$((y + 120))}.g)] %[fx:int(255*p{$((x + 380)),$((y + 120))}.b)]" info:)
    [ "$colour" = "30 60 220" ] && break
    sleep 0.5
done
[ "$colour" = "30 60 220" ] || fail "slot 1 under Wine shows $colour after 30 s, not the PNG from the command line"
pass "a PNG named on the command line, in Obrázky/, shows in slot 1 under Wine"
wine_key Layerfold Escape
wait_exit 15

prepare_package_run "$windowed"
rm "$PACKAGE_RUN/data/carrelage3.jpg"
start_windows_program
expect_box "Error" "Unable to load JPG File!"
expect_box "data/carrelage3.jpg" "Chyba načítania obrázka."
expect_box "ERROR" "Chyba pri vytvarani sceny."
wait_exit 15
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after the scene failed"
pass "a missing texture: its three boxes in order, then the end with status 0"
