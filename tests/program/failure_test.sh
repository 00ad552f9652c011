# The real program's failure paths as a user meets them: a missing texture, a
# file that is not a JPEG, and a driver without GL_EXT_texture_env_add.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 1024x768

# A missing catalogue texture: the loader's two boxes, then the window
# layer's message; status 0.
prepare_run 'fullscreen = n\n'
rm "$WORK/run/data/carrelage3.jpg"
start_program
answer_box Error Return
answer_box data/carrelage3.jpg Return
answer_box ERROR Return
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "missing texture: exit status $EXIT_STATUS"
pass "missing texture: its boxes in order, then the window message, status 0"

# A JPEG file that is not a JPEG: libjpeg's message and status 1, no box.
prepare_run 'fullscreen = n\n'
echo "not a picture" >"$WORK/run/data/oakqrtrt.jpg"
start_program
wait_exit
[ "$EXIT_STATUS" -eq 1 ] || fail "not a JPEG: exit status $EXIT_STATUS"
grep -q "Not a JPEG file" "$WORK/stderr" || fail "not a JPEG: no libjpeg message"
"$PROBE" find Error >/dev/null && fail "not a JPEG: a box appeared"
pass "not a JPEG: status 1 and libjpeg's message"

# A driver from before GL_EXT_texture_env_add (Mesa drops extensions newer
# than the given year): the two boxes of the scene, then the window message.
prepare_run 'fullscreen = n\n'
MESA_EXTENSION_MAX_YEAR=1998 start_program
answer_box Chyba Return
answer_box "supported GL extensions" Return
answer_box ERROR Return
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "old driver: exit status $EXIT_STATUS"
pass "driver without GL_EXT_texture_env_add: not-supported boxes, window message, status 0"

# No display at all: the messages go to standard error and the program ends
# with status 0 instead of running unseen.
prepare_run 'fullscreen = n\n'
DISPLAY= WAYLAND_DISPLAY= start_program
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "no display: exit status $EXIT_STATUS"
grep -q "ERROR: Chyba pri tvorbe okna." "$WORK/stderr" || fail "no display: no message on standard error"
pass "no display: the window message on standard error, status 0"
