# Started where there is no data/ folder: --render and --inspect say so in one
# line that names the folder looked for and how to start the program, status
# 1, no window and no file; the window path keeps its boxes, in order, and
# writes the same line to standard error.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 1024x768

# The folder's name holds an escape sequence and a newline: the line shows
# them written out and stays one line.
run_dir=$WORK/$(printf 'odd\033[1m\nplace')
shown_dir="$WORK/odd\\e[1m\\nplace"
# missing_line FOLDER: the line for a start in FOLDER, as shown.
missing_line() {
    echo "layerfold: no data folder at $1/data; start Layerfold with the installed launcher (layerfold)" \
        "or from the folder that holds data/, such as the repository root"
}
for folder in "$WORK/empty" "$run_dir"; do
    mkdir -p "$folder"
    shown=${folder/#"$run_dir"/"$shown_dir"}
    for arguments in "--render $WORK/frame.png" "--inspect 10,10" \
        "--render $WORK/frame.png --view grid --texture0 $SOURCE_DIR/data/povala.jpg"; do
        # shellcheck disable=SC2086
        (cd "$folder" && "$PROGRAM" $arguments) >"$WORK/out" 2>"$WORK/err"
        status=$?
        [ "$status" -eq 1 ] || fail "layerfold $arguments without data/: status $status, not 1: $(cat "$WORK/err")"
        [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "layerfold $arguments without data/: not one line: $(cat -A "$WORK/err")"
        [ "$(cat "$WORK/err")" = "$(missing_line "$shown")" ] \
            || fail "layerfold $arguments in $shown: the line is: $(cat -A "$WORK/err")"
        [ -s "$WORK/out" ] && fail "layerfold $arguments without data/ printed: $(cat "$WORK/out")"
        [ -e "$WORK/frame.png" ] && fail "layerfold $arguments without data/ wrote a frame"
        "$PROBE" find Layerfold >/dev/null && fail "layerfold $arguments without data/ opened a window"
    done
done
pass "--render and --inspect without data/: one line naming the folder, status 1, no window, no file"

# The window path: the full-screen question (there is no start-up file), the
# loader's two boxes and the window layer's, as without the data before.
rm -rf "$WORK/run"
mkdir -p "$WORK/run"
start_program
answer_box 'Start FullScreen?' Escape
answer_box Error Return
answer_box data/povala.jpg Return
answer_box ERROR Return
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "the window path without data/: exit status $EXIT_STATUS"
grep -qxF "$(missing_line "$WORK/run")" "$WORK/stderr" \
    || fail "the window path without data/ did not write the line"
pass "the window path without data/: its boxes in order, status 0, and the line on standard error"
