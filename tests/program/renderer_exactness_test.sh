# The two renderers on one driver draw the same frames: --render of every
# view, lit and unlit, with the catalogue's pictures and with an RGBA picture
# in slot 2, at the program's size and at a squeezed one, is the same with
# --renderer shaders as with fixed function, outside the GLSL mark; and
# --check's row of the two renderers says so, with the cut the driver makes.
# Runs on the driver its environment gives; tests/with_driver.sh chooses one
# (llvmpipe, softpipe, zink) and the test then holds the driver to that name:
#   tests/with_driver.sh softpipe ctest --test-dir build-test -R program.renderer_exactness_test
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 1024x768
prepare_run 'fullscreen = n\n'
run() { (cd "$WORK/run" && "$PROGRAM" "$@"); }
driver=${LAYERFOLD_TEST_DRIVER:-}

# The cut each driver makes; every driver is held to no difference at all.
expected_cut() {
    case $1 in
        llvmpipe) echo 0-2 ;;
        softpipe | zink) echo 1-3 ;;
    esac
}
# The frames may differ by nothing, on any driver: the shaders keep the
# fixed pipeline program's order of operations (scene/shaders/glsl_fragment.cpp),
# so each driver's compiler regroups and fuses both alike.

# 1. The check names the driver and finds the renderers' frames the same.
mkdir "$WORK/report"
run --check --check-report "$WORK/report" >"$WORK/table" 2>"$WORK/err"
status=$?
said=$(besides_progress "$WORK/err" complete)
[ -n "$said" ] && fail "--check said: $said"
name=$(sed -n 's/^renderer: //p' "$WORK/table")
if [ -n "$driver" ]; then
    case $name in
        "$driver"*) ;;
        *) fail "asked for $driver, the check drew on '$name': $(head -n5 "$WORK/table")" ;;
    esac
else
    driver=${name%% *}
fi
row=$(grep '^shaders against fixed function ' "$WORK/table") ||
    fail "$driver: --check has no row of the two renderers: $(tail -n3 "$WORK/table")"
read -r frames pixels differing largest verdict cut triangles probed reproduced <<<"$(python3 - "$WORK/report/check.json" <<'PYTHON'
import json, sys
row = json.load(open(sys.argv[1]))["shadersAgainstFixedFunction"]
quad = row["quad"]
print(row["frames"], row["pixels"], row["differing"], max(row["largest"]), row["verdict"], quad["cut"],
      quad["triangles"].replace(" ", "/"), quad["probed"], quad["reproduced"])
PYTHON
)"
[ "$probed $reproduced" = "True True" ] ||
    fail "$driver: the probe found no triangles that draw its quad as fixed function does: cut $cut, $triangles"
want=$(expected_cut "$driver")
[ -z "$want" ] || [ "$cut" = "$want" ] || fail "$driver cuts a quad on $want, the probe read $cut"
[ "$frames" -eq 12 ] || fail "$driver: the renderers were compared on $frames frames, not 3 views x 4 runs"
[ "$differing $verdict $status" = "0 agrees 0" ] ||
    fail "$driver: the renderers' frames differ in $differing of $pixels pixels, by up to $largest" \
        "(--check status $status): $row"
pass "$driver: --check's renderer row: $differing of $pixels pixels apart (largest $largest), cut $cut as $triangles"

# 2. The frames: every view, lit and unlit, both kinds of picture in slot 2,
# at two sizes; the difference outside the GLSL mark, channel by channel.
convert -size 128x128 gradient:red-blue \( -size 128x128 gradient:white-black -rotate 90 \) -alpha off \
    -compose copy_opacity -composite "png32:$WORK/run/translucent.png" || fail "cannot make the RGBA picture"
[ "$(identify -format '%[channels]' "$WORK/run/translucent.png")" = srgba ] ||
    fail "the picture for slot 2 has no alpha: $(identify "$WORK/run/translucent.png")"
# The largest difference of the two pictures in any channel, 0-255.
largest_apart() {
    local channel most=0 value
    for channel in red green blue; do
        value=$(compare -metric PAE -channel "$channel" "$1" "$2" null: 2>&1 | sed 's/ .*//')
        value=$(( (value + 128) / 257 ))
        [ "$value" -gt "$most" ] && most=$value
    done
    echo "$most"
}
frames=0
for size in 800x600 517x389; do
    width=${size%x*}
    height=${size#*x}
    box="$(( 740 * width / 800 )),$(( 570 * height / 600 )) $(( width - 1 )),$(( height - 1 ))"
    for view in combinations grid combine; do
        for lighting in "" --lighting; do
            for picture in "" "--texture1 translucent.png"; do
                state="$view $size ${lighting:-unlit} ${picture:-catalogue}"
                # shellcheck disable=SC2086
                run --render "$WORK/fixed.png" --view "$view" --size "$size" $lighting $picture 2>"$WORK/err" ||
                    fail "$driver, fixed function, $state: $(cat "$WORK/err")"
                # shellcheck disable=SC2086
                run --render "$WORK/shaders.png" --renderer shaders --view "$view" --size "$size" $lighting $picture \
                    2>"$WORK/err" || fail "$driver, shaders, $state: $(cat "$WORK/err")"
                fixed=$(blacked_out "$WORK/fixed.png" "$box")
                shaded=$(blacked_out "$WORK/shaders.png" "$box")
                apart=$(compare -metric AE "$fixed" "$shaded" null: 2>&1)
                most=$(largest_apart "$fixed" "$shaded")
                if [ "$apart" -ne 0 ]; then
                    kept="/tmp/renderer_exactness-$driver-$view-$size${lighting}"
                    cp "$WORK/fixed.png" "$kept-fixed.png"
                    cp "$WORK/shaders.png" "$kept-shaders.png"
                    fail "$driver, $state: shaders and fixed function differ in $apart pixels by up to $most" \
                        "outside the mark (kept in $kept-*.png)"
                fi
                frames=$(( frames + 1 ))
            done
        done
    done
done
pass "$driver: $frames frames, the shaders' the same as fixed function's outside the mark"
