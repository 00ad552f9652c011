#!/usr/bin/env bash
# What leaves the page: F12's frame as a PNG download, held against the
# desktop's --render --renderer shaders of the same state within
# page_keys_test.sh's bounds; and Ctrl+C's inspector text on the browser's
# clipboard, read back through navigator.clipboard: its calls as the panel
# shows them, its shaders those the desktop's --export-glsl writes for the
# same square, its lines without CR.
# Needs scripts/build-web.sh to have run and an X server for the desktop
# program. Not part of scripts/test.sh yet.
#   tests/web/page_output_test.sh [DESKTOP_BUILD [KEEP_FOLDER]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/tests/web/page_and_desktop.sh" "$@"
look() {  # NAME LOOK-AT-PAGE-OPTIONS...
    local name=$1
    shift
    "$root/scripts/look-at-web-page.py" "http://127.0.0.1:$port/" "$keep/$name.page.png" --wait 0.5 --canvas "$@" \
        >"$keep/$name.page.txt" || { echo "FAIL: $name: the page did not run:"; cat "$keep/$name.page.txt"; exit 1; }
}
failed=0

rm -rf "$keep/downloads"
mkdir -p "$keep/downloads"
look f12 --size 900x700 --press KeyL --press F12 --downloads "$keep/downloads"
(cd "$root" && "$program" --render "$keep/f12.desktop.png" --renderer shaders --lighting)
shopt -s nullglob
downloads=("$keep"/downloads/layerfold-*.png)
if [ ${#downloads[@]} -ne 1 ]; then
    echo "FAIL: F12: ${#downloads[@]} downloads, not one layerfold-*.png: $(ls "$keep/downloads")"
    failed=1
else
    /usr/bin/python3 "$root/tests/web/frame_difference.py" "F12's download" "${downloads[0]}" "$keep/f12.desktop.png" \
        same 40 0.002 || failed=1
fi

look copy --mouse 400,400 --press KeyI --press Control+KeyC --evaluate "navigator.clipboard.readText()"
mkdir -p "$keep/glsl"
(cd "$root" && "$program" --inspect 400,199 --renderer shaders --export-glsl "$keep/glsl" >/dev/null)
/usr/bin/python3 - "$keep/copy.page.txt" "$keep/glsl" <<'PYTHON' || failed=1
import json
import sys

report, glsl = sys.argv[1:3]
line = next((line for line in open(report) if line.startswith("evaluated: ")), None)
copied = json.loads(line[len("evaluated: "):]) if line else None
if not isinstance(copied, str):
    sys.exit(f"FAIL: Ctrl+C: the clipboard could not be read: {copied!r}; see {report}")
calls, vertex_heading, rest = copied.partition("\n// vertex shader (GLSL 1.10)\n")
vertex, fragment_heading, fragment = rest.partition("\n// fragment shader (GLSL 1.10)\n")
expected_vertex, expected_fragment = (open(f"{glsl}/layerfold.{kind}").read() for kind in ("vert", "frag"))
problems = []
if "\r" in copied:
    problems.append("it has CR line ends")
for call in ("glActiveTextureARB(GL_TEXTURE0_ARB);", "glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);",
             "glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);", "// alpha/sun1.jpg"):
    if call not in calls.splitlines() and not any(line.endswith(call) for line in calls.splitlines()):
        problems.append(f"no line {call!r} among the calls")
if vertex != expected_vertex:
    problems.append("its vertex shader is not the desktop's")
if fragment != expected_fragment:
    problems.append("its fragment shader is not the desktop's")
if problems:
    sys.exit(f"FAIL: Ctrl+C: the clipboard's text: {'; '.join(problems)}:\n{copied}")
print(f"ok   Ctrl+C: {len(copied.splitlines())} lines on the clipboard, the calls of the square and the desktop's shaders")
PYTHON
exit $failed
