# --inspect X,Y takes pixels of the frame --size makes, Y from the bottom: at
# every size and in every view the readout's pixel is the rendered frame's
# pixel at (X, H - 1 - Y), and the square it names is the one drawn there.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 1024x768
prepare_run 'fullscreen = n\n'

# inspect VIEW SIZE X Y: the readout of that pixel in $WORK/inspect.json.
inspect() {
    (cd "$WORK/run" && "$PROGRAM" --inspect "$3,$4" --view "$1" --size "$2") >"$WORK/inspect.json" \
        2>"$WORK/inspect.err" || fail "--inspect $3,$4 --view $1 --size $2: status $?: $(cat "$WORK/inspect.err")"
}
json_square() { sed -n 's/^  "square": \(.*\)$/\1/p' "$WORK/inspect.json" | sed 's/,$//'; }
json_pixel() { sed -n 's/.*"pixel": \[\([0-9]*\), \([0-9]*\), \([0-9]*\)\].*/\1 \2 \3/p' "$WORK/inspect.json"; }
png_pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# Per view: points of the 800 x 600 drawing space inside a square (its
# middle and near a corner), and the square the readout must name there.
# The grid's squares are 100 wide from (190, 20); the combine view's 84 at
# a pitch of 92 x 104 from (60, 122); the combinations 256 from (10, 50).
cases=(
    "grid 540 270 {\"kind\": \"grid\", \"row\": 3, \"column\": 4}"
    "grid 196 514 {\"kind\": \"grid\", \"row\": 1, \"column\": 1}"
    "grid 150 480 {\"kind\": \"preview\", \"slot\": 1}"
    "grid 640 600 {\"kind\": \"none\"}"
    "combine 654 268 {\"kind\": \"combine\", \"function\": \"GL_DOT3_RGB\", \"scale\": 2}"
    "combine 64 126 {\"kind\": \"combine\", \"function\": \"GL_REPLACE\", \"scale\": 4}"
    "combine 492 550 {\"kind\": \"preview\", \"slot\": 2}"
    "combinations 403 178 {\"kind\": \"combination\", \"name\": \"addition\"}"
    "combinations 790 300 {\"kind\": \"combination\", \"name\": \"subtraction\"}"
    "combinations 797 597 {\"kind\": \"none\"}"
)
for size in 640x480 1024x768 333x777 1600x1200; do
    width=${size%x*}
    height=${size#*x}
    for view in grid combine combinations; do
        (cd "$WORK/run" && "$PROGRAM" --render "$WORK/$view.png" --view "$view" --size "$size") 2>"$WORK/render.err" ||
            fail "--render --view $view --size $size: $(cat "$WORK/render.err")"
    done
    for row in "${cases[@]}"; do
        read -r view x y expected <<<"$row"
        # The pixel that holds the point, counted as --inspect counts it.
        pixel_x=$(( x * width / 800 ))
        pixel_y=$(( y * height / 600 ))
        [ "$pixel_y" -ge "$height" ] && pixel_y=$(( height - 1 ))
        inspect "$view" "$size" "$pixel_x" "$pixel_y"
        square=$(json_square)
        [ "$square" = "$expected" ] ||
            fail "$size $view: --inspect $pixel_x,$pixel_y names $square, drawn there is $expected"
        if [ "$expected" != '{"kind": "none"}' ]; then
            shown=$(json_pixel)
            frame=$(png_pixel "$WORK/$view.png" "$pixel_x" $(( height - 1 - pixel_y )))
            [ "$shown" = "$frame" ] ||
                fail "$size $view: --inspect $pixel_x,$pixel_y reads '$shown', the rendered frame has '$frame' there"
        fi
    done
    pass "$size: --inspect reads the rendered pixel and names the square drawn there, in all three views"
done
