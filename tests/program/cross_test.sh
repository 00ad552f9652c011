# The cross sits under the pointer at any size of the frame: in a window the
# user made larger or smaller, and full screen over a mode other than
# 800 x 600.
source "$(dirname "$0")/lib.sh" "$@"

# expect_cross_at X Y WHAT: a white cross pixel within a pixel of the
# pointer's (the cross's lines are one pixel wide wherever they fall).
expect_cross_at() {
    park_pointer "$1" "$2"
    wait_for 30 "$3: the cross under the pointer at $1,$2" cross_around "$1" "$2"
}

# cross_around X Y: true when the brightest pixel around X,Y is white; prints it.
cross_around() {
    local around
    around=$(import -window root png:- | convert png:- -crop "3x3+$(( $1 - 1 ))+$(( $2 - 1 ))" +repage \
        -format '%[fx:maxima.r*255] %[fx:maxima.g*255] %[fx:maxima.b*255]' info:)
    echo "brightest around it: $around"
    [ "$around" = "255 255 255" ]
}

# size_is WINDOW "WIDTH HEIGHT": true when the window has that size; prints its geometry.
size_is() {
    local geometry
    geometry=$("$PROBE" geometry "$1")
    echo "geometry $geometry"
    [ "${geometry% * *}" = "$2" ]
}

start_xvfb 1280x1024
prepare_run 'fullscreen = n\n'
start_program
window=$(wait_window Layerfold)
for size in "1100 900" "500 400"; do
    xdotool windowsize "$window" $size
    wait_for 30 "the window resized to $size" size_is "$window" "$size"
    width=${size% *}
    height=${size#* }
    # Over black: below the three squares, and beside the HUD at the top.
    expect_cross_at $(( width * 3 / 8 )) $(( height - height / 30 )) "window resized to $size"
    expect_cross_at $(( width * 19 / 20 )) $(( height / 20 )) "window resized to $size"
    pass "the cross is under the pointer in a window resized to $size"
done
press "$window" Escape
wait_exit

start_xvfb 1024x768
prepare_run 'fullscreen = y\nwidth = 1024\nheight = 768\n'
start_program
window=$(wait_window Layerfold)
[ "$("$PROBE" geometry "$window")" = "1024 768 0 0" ] || fail "full-screen geometry: $("$PROBE" geometry "$window")"
expect_cross_at 384 742 "full screen at 1024 x 768"
expect_cross_at 972 38 "full screen at 1024 x 768"
pass "the cross is under the pointer in full screen at 1024 x 768"
press "$window" Escape
wait_exit
