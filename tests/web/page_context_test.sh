#!/usr/bin/env bash
# The page without WebGL, after Escape, and with its WebGL context lost and
# given back.
# Chromium with --disable-webgl: the notice under the canvas says the browser offers no
# WebGL, and the program draws no frame. A context lost through
# WEBGL_lose_context: the notice under the canvas says so; restored, it is cleared and
# the scene is built again with the state it had (the combine view, which
# F1 carries over), held against the desktop's frame of that view within
# page_keys_test.sh's bounds, and the console quiet from the loss on: no line
# the page's start did not print too (its window is built again, as at the
# start), so no WebGL warning of a call on the lost context's objects.
# Needs scripts/build-web.sh to have run and an X server for the desktop
# program.
#   tests/web/page_context_test.sh [DESKTOP_BUILD [KEEP_FOLDER]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/tests/web/page_and_desktop.sh" "$@"
status="document.getElementById('webgl-notice').textContent"
failed=0

# The script ends with 1 when the page draws no frame, as it must here.
"$root/scripts/look-at-web-page.py" "http://127.0.0.1:$port/" "$keep/no-webgl.png" --size 900x700 --wait 0.5 \
    --browser-flag=--disable-webgl --evaluate "$status" >"$keep/no-webgl.txt" || true
if ! grep -q '^evaluated: "This browser offers no WebGL' "$keep/no-webgl.txt" ||
    ! grep -q '^frames drawn in .*: 0$' "$keep/no-webgl.txt"; then
    echo "FAIL: without WebGL the page should say so and draw nothing:"
    cat "$keep/no-webgl.txt"
    failed=1
else
    echo "ok   without WebGL: the notice under the canvas says so, no frame drawn"
fi

# Escape ends the program as on the desktop; the page says so, the console
# has it as a plain log (a normal end is no error), and the script ends with
# 1, as the program's loop has.
"$root/scripts/look-at-web-page.py" "http://127.0.0.1:$port/" "$keep/ended.png" --size 900x700 --wait 0.5 \
    --press Escape --evaluate "$status" >"$keep/ended.txt" || true
if grep -q '^evaluated: "Layerfold has ended. Reload the page to start it again."$' "$keep/ended.txt" &&
    grep -qx '  console.log: layerfold: ended with status 0' "$keep/ended.txt" &&
    ! grep -q '^  console.error:' "$keep/ended.txt"; then
    echo "ok   Escape: the program ended with status 0 in a plain log, and the line under the canvas says so"
else
    echo "FAIL: after Escape the page should say the program has ended, and its console have it as" \
        "'console.log: layerfold: ended with status 0', with no console.error:"
    cat "$keep/ended.txt"
    failed=1
fi

lossMark="-- the test loses the WebGL context"
lose="console.info('$lossMark');
      window.loss = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.loss.loseContext(); 'lost'"
"$root/scripts/look-at-web-page.py" "http://127.0.0.1:$port/" "$keep/restored.page.png" --size 900x700 --wait 0.5 \
    --canvas --press KeyC --evaluate "$lose" --evaluate "$status" --evaluate "window.loss.restoreContext(); 'back'" \
    --evaluate "$status" >"$keep/restored.txt" ||
    { echo "FAIL: the page did not run:"; cat "$keep/restored.txt"; exit 1; }
mapfile -t said < <(sed -n 's/^evaluated: //p' "$keep/restored.txt")
if [[ ${said[1]:-} != '"The WebGL context was lost'* || ${said[3]:-} != '""' ]]; then
    echo "FAIL: the notice under the canvas while lost and after: ${said[1]:-none} / ${said[3]:-none}; see $keep/restored.txt"
    failed=1
else
    echo "ok   context lost: the notice under the canvas said so, and was cleared when it came back"
fi
/usr/bin/python3 - "$keep/restored.txt" "console.info: $lossMark" <<'PYTHON' || failed=1
import sys

report, mark = sys.argv[1:3]
lines = open(report).read().split("\nconsole:\n", 1)[1].splitlines()
lines = [line.strip() for line in lines]
if mark not in lines:
    sys.exit(f"FAIL: the console has no {mark!r}; see {report}")
at_start, after_loss = lines[:lines.index(mark)], lines[lines.index(mark) + 1:]
new = [line for line in after_loss if line not in at_start]
if new:
    sys.exit(f"FAIL: the console after the context was lost and restored: {len(new)} lines the start did not print,"
             f" the first: {new[0]}; see {report}")
print(f"ok   the console from the loss on: {len(after_loss)} lines, each one the start printed too")
PYTHON
(cd "$root" && "$program" --render "$keep/restored.desktop.png" --renderer shaders --view combine)
/usr/bin/python3 "$root/tests/web/frame_difference.py" "the restored scene" "$keep/restored.page.png" \
    "$keep/restored.desktop.png" same 40 0.006 60,185,790,480 || failed=1
exit $failed
