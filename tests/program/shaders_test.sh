# --renderer shaders from the command line: every view, at more than one size
# and in more than one state, is the fixed-function frame pixel for pixel but
# for the HUD's mark; --inspect reads the same readout and says who drew it;
# --export-glsl writes four files the reference compiler accepts, into a
# folder it makes where there is none; what the user gets wrong ends in
# status 2 with one line; and a driver without the shading language refuses
# shaders and draws fixed function as before.
source "$(dirname "$0")/lib.sh" "$@"

command -v glslangValidator >/dev/null || fail "no glslangValidator (apt-get install glslang-tools)"
start_xvfb 1024x768
prepare_run 'fullscreen = n\n'
run() { (cd "$WORK/run" && "$PROGRAM" "$@"); }

# The mark's corner of a WIDTHxHEIGHT frame, from the top left: the last text
# row of the 800 x 600 drawing space, from x 740 to its right edge.
mark_box() {
    local width=$1 height=$2
    echo "$(( 740 * width / 800 )),$(( 570 * height / 600 )) $(( width - 1 )),$(( height - 1 ))"
}

# 1. The same frames. With the shaders the squares come from generated
# programs, so a difference anywhere but the mark is a wiring or generator fault.
states=(
    ""
    "--lighting --colour 1,0.5,0.25,0.6"
    "--swap --texture0 alpha/flare.jpg --texture1 rainbow --help-overlay --language sk"
)
frames=0
for size in 800x600 640x480 1000x500; do
    width=${size%x*}
    height=${size#*x}
    box=$(mark_box "$width" "$height")
    for view in combinations grid combine; do
        for state in "${states[@]}"; do
            # shellcheck disable=SC2086
            run --render "$WORK/fixed.png" --view "$view" --size "$size" $state 2>"$WORK/err" ||
                fail "fixed $view $size $state: $(cat "$WORK/err")"
            # shellcheck disable=SC2086
            run --render "$WORK/shaders.png" --renderer shaders --view "$view" --size "$size" $state 2>"$WORK/err" ||
                fail "shaders $view $size $state: $(cat "$WORK/err")"
            [ "$(lit_pixels "$WORK/fixed.png" "$box")" -eq 0 ] ||
                fail "$view $size $state: fixed function drew into the mark's corner $box"
            [ "$(lit_pixels "$WORK/shaders.png" "$box")" -gt 20 ] ||
                fail "$view $size $state: no GLSL mark in the corner $box of $WORK/shaders.png"
            apart=$(compare -metric AE "$(blacked_out "$WORK/fixed.png" "$box")" \
                "$(blacked_out "$WORK/shaders.png" "$box")" null: 2>&1)
            if [ "$apart" != 0 ]; then
                cp "$WORK/fixed.png" "/tmp/shaders_test-fixed-$view-$size.png"
                cp "$WORK/shaders.png" "/tmp/shaders_test-shaders-$view-$size.png"
                fail "$view $size $state: shaders and fixed function differ in $apart pixels outside the mark" \
                    "(kept in /tmp/shaders_test-*-$view-$size.png)"
            fi
            frames=$(( frames + 1 ))
        done
    done
done
pass "$frames frames: the shaders draw what fixed function draws, and mark the corner GLSL"

# 2. The same readout, said to be the shaders'.
points=("combinations 403,178" "combinations 790,300" "grid 540,270" "grid 150,480" "combine 654,268"
        "combine 64,126" "combinations 797,597")
for point in "${points[@]}"; do
    read -r view at <<<"$point"
    run --inspect "$at" --view "$view" >"$WORK/fixed.json" 2>"$WORK/err" || fail "--inspect $at: $(cat "$WORK/err")"
    run --inspect "$at" --view "$view" --renderer shaders >"$WORK/shaders.json" 2>"$WORK/err" ||
        fail "--inspect $at --renderer shaders: $(cat "$WORK/err")"
    grep -q '"renderer"' "$WORK/fixed.json" && fail "fixed function's readout names a renderer: $(cat "$WORK/fixed.json")"
    [ "$(sed -n 3p "$WORK/shaders.json")" = '  "renderer": "shaders",' ] ||
        fail "$view $at: the shaders' readout does not say so: $(cat "$WORK/shaders.json")"
    diff <(sed 3d "$WORK/shaders.json") "$WORK/fixed.json" >"$WORK/diff" ||
        fail "$view $at: the readouts differ beyond the renderer: $(cat "$WORK/diff")"
done
pass "${#points[@]} points: --inspect reads the same with the shaders, and says they drew"

# 3. The exported shaders: four files, each accepted by the reference
# compiler as its stage and language, the same whichever renderer drew.
exports=("combinations 403,178" "grid 540,270" "combine 654,268" "combine 64,126" "grid 150,480")
for point in "${exports[@]}"; do
    read -r view at <<<"$point"
    for renderer in fixed shaders; do
        rm -rf "$WORK/glsl-$renderer" && mkdir "$WORK/glsl-$renderer"
        run --inspect "$at" --view "$view" --renderer "$renderer" --lighting --export-glsl "$WORK/glsl-$renderer" \
            >"$WORK/out" 2>"$WORK/err" || fail "--export-glsl $view $at $renderer: status $?: $(cat "$WORK/err")"
        [ -s "$WORK/err" ] && fail "--export-glsl $view $at: said $(cat "$WORK/err")"
        grep -q '"square"' "$WORK/out" || fail "--export-glsl printed no readout: $(cat "$WORK/out")"
    done
    listed=$(cd "$WORK/glsl-shaders" && ls | tr '\n' ' ')
    [ "$listed" = "layerfold-es.frag layerfold-es.vert layerfold.frag layerfold.vert " ] ||
        fail "--export-glsl $view $at wrote: $listed"
    diff -r "$WORK/glsl-fixed" "$WORK/glsl-shaders" >/dev/null ||
        fail "$view $at: the exported shaders depend on the renderer that drew"
    for file in "$WORK"/glsl-shaders/*; do
        case $file in
            *-es.*) version='#version 100' ;;
            *) version='#version 110' ;;
        esac
        [ "$(head -n1 "$file")" = "$version" ] || fail "$file starts with '$(head -n1 "$file")', not $version"
        glslangValidator "$file" >"$WORK/validator" 2>&1 ||
            fail "glslangValidator refuses $view $at $(basename "$file"): $(cat "$WORK/validator")"$'\n'"$(cat "$file")"
    done
done
pass "${#exports[@]} squares: --export-glsl writes four files glslangValidator accepts"

# A folder that is not there yet is made with its missing parents, and holds
# the same files as one that was.
run --inspect 150,480 --view grid --lighting --export-glsl "$WORK/made/deeper/glsl/" >"$WORK/out" 2>"$WORK/err" ||
    fail "--export-glsl into a missing folder: status $?: $(cat "$WORK/err")"
[ -s "$WORK/err" ] && fail "--export-glsl into a missing folder said: $(cat "$WORK/err")"
diff -r "$WORK/glsl-fixed" "$WORK/made/deeper/glsl" >"$WORK/diff" ||
    fail "--export-glsl into a missing folder wrote other files: $(head -n 5 "$WORK/diff")"
pass "--export-glsl into a folder two levels below what is there: made, the same four files"

# 4. What the user gets wrong: one line, status 2, nothing else written. A
# file in the way of the folder, or above it, and a folder that cannot be made
# (in /sys, which refuses even root) are refused before anything is written.
printf 'not a folder' >"$WORK/plain-file"
refusals=(
    "2|layerfold: --export-glsl: $WORK/plain-file is not a folder|--inspect 403,178 --export-glsl $WORK/plain-file"
    "2|layerfold: --export-glsl: $WORK/plain-file is not a folder|--inspect 403,178 --export-glsl $WORK/plain-file/deeper"
    "2|layerfold: --export-glsl: cannot create /sys/layerfold-shaders: |--inspect 403,178 --export-glsl /sys/layerfold-shaders/glsl"
    "2|layerfold: --export-glsl: no square at 5,300 to write the shaders of|--inspect 5,300 --export-glsl $WORK"
    "2|layerfold: --export-glsl needs --inspect X,Y: it writes the shaders of the square there|--render $WORK/x.png --export-glsl $WORK"
    "2|layerfold: --renderer wants fixed or shaders, not 'glsl'|--render $WORK/x.png --renderer glsl"
    "2|layerfold: --renderer needs --render or --inspect|--renderer shaders"
)
for row in "${refusals[@]}"; do
    rm -f "$WORK/x.png"
    expect_refusal "$row"
    [ -e "$WORK/x.png" ] && fail "${row##*|}: wrote the frame"
done
[ -e "$WORK/layerfold.vert" ] && fail "a refused export left files behind"
pass "${#refusals[@]} refusals: one line each, status 2, nothing written"

# 5. A driver without the shading language (glGetString answering OpenGL 1.5
# without GL_ARB_shading_language_100, from a preloaded module): shaders are
# refused with status 1, as --view combine is without the combiner, and fixed
# function draws as before.
older=$(older_driver)
LD_PRELOAD="$older" run --render "$WORK/old-shaders.png" --renderer shaders >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" -eq 1 ] || fail "without the shading language --renderer shaders gave status $status: $(cat "$WORK/err")"
[ "$(cat "$WORK/err")" = "layerfold: --renderer shaders: this driver has no OpenGL 2.0 or GL_ARB_shading_language_100" ] ||
    fail "without the shading language it said '$(cat "$WORK/err")'"
[ -e "$WORK/old-shaders.png" ] && fail "a frame was written though the shaders were refused"
for view in combinations combine; do
    LD_PRELOAD="$older" run --render "$WORK/old-fixed.png" --view "$view" 2>"$WORK/err" ||
        fail "fixed function without the shading language: $(cat "$WORK/err")"
    run --render "$WORK/now-fixed.png" --view "$view" 2>"$WORK/err" || fail "fixed function: $(cat "$WORK/err")"
    [ "$(compare -metric AE "$WORK/old-fixed.png" "$WORK/now-fixed.png" null: 2>&1)" = 0 ] ||
        fail "$view: fixed function draws another frame when the driver hides the shading language"
done
pass "a driver without the shading language: shaders refused with one line, fixed function as before"
