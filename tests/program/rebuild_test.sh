# Fifty F1 rebuilds between a window and full screen, then Escape: the program
# ends with status 0 and, in the sanitizer build, without a leak report.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 800x600
prepare_run 'fullscreen = n\n'
start_program
window=$(wait_window Layerfold)
for round in $(seq 50); do
    press "$window" F1
    wait_gone "$window"
    window=$(wait_window Layerfold)
    "$PROBE" find ERROR >/dev/null && fail "round $round: a message box appeared"
done
pass "50 rebuilds"
press "$window" Escape
wait_exit 60
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
grep -q "LeakSanitizer" "$WORK/stderr" && fail "leaks reported"
pass "Escape after 50 rebuilds: status 0, no leak report"
