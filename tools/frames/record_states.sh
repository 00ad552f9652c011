#!/usr/bin/env bash
# Runs a Layerfold program under apitrace through a fixed walk of its states
# (start, S held, H held, P, Ctrl+L, H held in Slovak, P, F1 and back, the
# inspector in both languages, the combine view with and without it, Escape)
# and takes a screenshot of each, the frame-rate figure blacked out.
#   tools/frames/record_states.sh PROGRAM OUTDIR
# Needs a build with the tests (for the X probe in build-test/) and apitrace.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
source "$root/tests/program/lib.sh" "$1" "$root/build-test/tests/layerfold_x_probe" "$root"
start_xvfb 800x600
prepare_run 'fullscreen = n\n'
(cd "$WORK/run" && exec apitrace trace --api gl -o "$out/run.trace" "$PROGRAM") >"$WORK/stdout" 2>"$WORK/stderr" &
PROGRAM_PID=$!

settle() { xdotool mousemove 790 590 mousemove 799 599; sleep 3; }
snap() { sleep 1; cp "$(picture_of root)" "$out/$1.png"; }
held() { xdotool keydown "$1"; snap "$2"; xdotool keyup "$1"; }
rebuild() { press "$window" F1; wait_gone "$window"; window=$(wait_window Layerfold); settle; }

window=$(wait_window Layerfold)
settle
xdotool windowfocus --sync "$window"
snap combinations-en
held s swap-en
held h help-en
press "$window" p; snap grid-en
press "$window" ctrl+l; snap grid-sk
held h help-sk
press "$window" p; snap combinations-sk
rebuild; snap fullscreen-sk
rebuild; snap back-sk
# The inspector and the combine view, with the pointer on a square of each
# view; moved there first, so only the cross's frames come in between.
xdotool mousemove 138 422; sleep 2
press "$window" i; snap inspector-sk
press "$window" ctrl+l; snap inspector-en
press "$window" c; snap combine-inspector-en
press "$window" i; snap combine-en
held s combine-swap-en
press "$window" c; snap combinations-after-combine-en
press "$window" Escape
wait_exit 60
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
apitrace dump --color=never "$out/run.trace" 2>/dev/null | python3 "$root/tools/frames/normalise_trace.py" /dev/stdin \
    >"$out/calls.txt"
echo "recorded $(grep -c '^=== segment' "$out/calls.txt") distinct frames in $out"
