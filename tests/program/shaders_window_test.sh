# X in the real program: the shaders draw the frame fixed function drew, with
# the GLSL mark in the lower-right corner; the choice carries over F1 as the
# inspector does; X again takes the mark away; Ctrl+C copies the calls and
# both shaders, which the reference compiler accepts. On a driver without the
# shading language X shows a notice naming what is missing and nothing else.
source "$(dirname "$0")/lib.sh" "$@"

command -v glslangValidator >/dev/null || fail "no glslangValidator (apt-get install glslang-tools)"
start_xvfb 800x600
# The pointer off the squares, so the cross stays put between pictures.
park_pointer 795 5

# The mark's corner of the 800 x 600 window.
mark_box='740,570 799,599'
# settled WINDOW: a picture of the window once two in a row agree.
settled() {
    local previous current
    previous=$(picture_of "$1")
    for _ in $(seq 20); do
        sleep 0.3
        current=$(picture_of "$1")
        differs "$previous" "$current" || { echo "$current"; return 0; }
        previous=$current
    done
    fail "the window does not settle"
}

# quit WINDOW: Escape ends the program with status 0.
quit() {
    press "$1" Escape
    wait_exit
    [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
}

prepare_run 'fullscreen = n\n'
start_program
window=$(wait_window Layerfold)
fixed=$(settled "$window")
[ "$(lit_pixels "$fixed" "$mark_box")" -eq 0 ] || fail "a mark before X was pressed (kept: $fixed)"
press "$window" x
shaders=$(settled "$window")
[ "$(lit_pixels "$shaders" "$mark_box")" -gt 20 ] || fail "no GLSL mark after X: $(lit_pixels "$shaders" "$mark_box") lit pixels"
differs "$(blacked_out "$fixed" "$mark_box")" "$(blacked_out "$shaders" "$mark_box")" &&
    fail "the shaders draw another frame than fixed function: compare $fixed $shaders"
cp "$shaders" "$WORK/shaders-window.png"
pass "X: the shaders draw the same frame, marked GLSL"

press "$window" F1
wait_gone "$window"
window=$(wait_window Layerfold)
rebuilt=$(settled "$window")
[ "$(lit_pixels "$rebuilt" "$mark_box")" -gt 20 ] || fail "the shaders did not carry over F1: no mark"
pass "the choice carries over F1"

# Ctrl+C over a square: the calls, then each shader under its heading.
press "$window" i
park_pointer 400 400
sleep 0.5
echo "no copy yet" >"$WORK/clipboard"
press "$window" ctrl+c
for _ in $(seq 20); do
    "$PROBE" selection CLIPBOARD >"$WORK/clipboard" 2>/dev/null && grep -q 'fragment shader' "$WORK/clipboard" && break
    sleep 0.1
done
grep -q '^glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, ' "$WORK/clipboard" ||
    fail "Ctrl+C copied no calls: $(head -c 400 "$WORK/clipboard")"
awk '/^\/\/ vertex shader \(GLSL 1.10\)$/ {part = "vert"; next}
     /^\/\/ fragment shader \(GLSL 1.10\)$/ {part = "frag"; next}
     part {print > (dir "/copied." part)}' dir="$WORK" "$WORK/clipboard"
for stage in vert frag; do
    [ "$(head -n1 "$WORK/copied.$stage" 2>/dev/null)" = '#version 110' ] ||
        fail "Ctrl+C copied no $stage shader: $(cat "$WORK/clipboard")"
    glslangValidator "$WORK/copied.$stage" >"$WORK/validator" 2>&1 ||
        fail "the copied $stage shader does not compile: $(cat "$WORK/validator")"
done
pass "Ctrl+C copies the calls and both shaders, which compile"
press "$window" i
park_pointer 795 5

press "$window" x
back=$(settled "$window")
[ "$(lit_pixels "$back" "$mark_box")" -eq 0 ] || fail "X again left the mark"
press "$window" F1
wait_gone "$window"
window=$(wait_window Layerfold)
again=$(settled "$window")
differs "$fixed" "$again" && fail "after X and F1 the frame is not fixed function's first one: compare $fixed $again"
pass "X again: fixed function's frame, also after F1"
quit "$window"

# A driver without the shading language: X shows the notice in the lower-left
# corner for its two seconds, and the frame stays fixed function's.
# (glGetString answering OpenGL 1.5 without GL_ARB_shading_language_100).
older=$(older_driver)
prepare_run 'fullscreen = n\n'
LD_PRELOAD="$older" start_program
window=$(wait_window Layerfold)
before=$(settled "$window")
differs "$before" "$fixed" && fail "fixed function draws another frame when the driver hides the shading language"
press "$window" x
sleep 0.3
noticed=$(picture_of "$window")
# The notice's yellow text on its black box, along the bottom row.
yellow=$(convert "$noticed" -crop 600x16+0+584 +repage -fx 'r>0.8 && g>0.8 && b<0.7 && b>0.4' -threshold 50% \
    -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$yellow" -gt 50 ] || fail "X on a driver without shaders showed no notice (kept: $noticed)"
cp "$noticed" "$WORK/notice.png"
sleep 2.5
after=$(settled "$window")
differs "$before" "$after" && fail "X on a driver without shaders changed the frame: compare $before $after"
pass "a driver without the shading language: X shows a notice, and nothing else changes"
quit "$window"
