#!/usr/bin/env bash
# What leaves the page: F12's frame as a PNG download, held against the
# desktop's --render --renderer shaders of the same state within
# page_keys_test.sh's bounds, at two sizes and in both languages, with the
# notice in the canvas naming the download the user gets, not the file's path
# in the program's memory (read from the frame: the notice's yellow glyphs
# end in the cell of its last character, so the frame holds as many glyphs as
# "saved: " and the download's name have); and Ctrl+C's inspector text on the browser's
# clipboard, read back through navigator.clipboard: its calls as the panel
# shows them, its shaders the GLSL ES 1.00 pair the desktop's --export-glsl
# writes for the same square (the pair the page runs, not the desktop's
# GLSL 1.10 one), compiled and linked in a WebGL context of the page, its
# lines without CR.
# Needs scripts/build-web.sh to have run and an X server for the desktop
# program.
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

shopt -s nullglob
# name | the page's address | its keys | the desktop's options | bounds against the desktop | the notice's label
# (at 640x480 the glyphs' edges fall between pixels and round apart: 1.4% of the pixels by up to 30, as measured)
while IFS='|' read -r name address keys options bounds label; do
    name=$(echo $name) address=$(echo $address) label=$(echo $label)
    read -ra keyOptions <<<"$keys"
    read -ra desktopOptions <<<"$options"
    read -ra boundsOptions <<<"$bounds"
    rm -rf "$keep/$name.downloads"
    mkdir -p "$keep/$name.downloads"
    "$root/scripts/look-at-web-page.py" "http://127.0.0.1:$port/?$address" "$keep/$name.page.png" --size 900x700 \
        --wait 0.5 --canvas "${keyOptions[@]}" --downloads "$keep/$name.downloads" >"$keep/$name.page.txt" ||
        { echo "FAIL: $name: the page did not run:"; cat "$keep/$name.page.txt"; exit 1; }
    (cd "$root" && "$program" --render "$keep/$name.desktop.png" --renderer shaders "${desktopOptions[@]}")
    downloads=("$keep/$name.downloads"/layerfold-*.png)
    if [ ${#downloads[@]} -ne 1 ]; then
        echo "FAIL: $name: ${#downloads[@]} downloads, not one layerfold-*.png: $(ls "$keep/$name.downloads")"
        failed=1
        continue
    fi
    /usr/bin/python3 "$root/tests/web/frame_difference.py" "$name: F12's download" "${downloads[0]}" \
        "$keep/$name.desktop.png" same "${boundsOptions[@]}" || failed=1
    /usr/bin/python3 - "$name" "$keep/$name.page.png" "$label" "$(basename "${downloads[0]}")" <<'PYTHON' || failed=1
import sys
from PIL import Image

name, page_path, label, download = sys.argv[1:5]
text = f"{label} {download}"
page = Image.open(page_path).convert("RGB")
width, height = page.size
pixels = page.load()
# The notice: glyphs 7.7 units apart (11 at scale 0.7) from a margin of 4, of
# the 800 units across, in the bottom 14 of 600 rows, in light yellow.
unit = width / 800
columns = [x for y in range(height - 14 * height // 600, height) for x in range(width)
           if pixels[x, y][0] > 128 and pixels[x, y][1] > 128 and pixels[x, y][2] < 0.8 * pixels[x, y][0]]
if not columns:
    sys.exit(f"FAIL: {name}: no notice in the canvas's bottom rows after F12; see {page_path}")
first, last = min(columns), max(columns)
cell = lambda column: int((column / unit - 4) // 7.7)
if cell(first) != 0 or cell(last) != len(text) - 1:
    sys.exit(f"FAIL: {name}: the notice's glyphs run from cell {cell(first)} to {cell(last)} (columns {first}..{last}),"
             f" not 0 to {len(text) - 1} as {text!r} would; see {page_path}")
print(f"ok   {name}: the notice's {len(text)} glyphs are as many as {text!r} has")
PYTHON
done <<'CASES'
f12-lighting | | --press KeyL --press F12 | --lighting | 40 0.002 | saved:
f12-slovak-640x480 | size=640x480 | --press Control+KeyL --press F12 | --size 640x480 --language sk | 40 0.02 | ulozene:
CASES

# The clipboard's text, and its two shaders (after their headings, whatever
# they say) compiled and linked in a WebGL context of the page's own.
compiled='(async () => {
    const copied = await navigator.clipboard.readText();
    const [, vertex, fragment] = copied.split(/\n\/\/ (?:vertex|fragment) shader \([^)]*\)\n/);
    const gl = document.createElement("canvas").getContext("webgl");
    if (!gl) { return {copied, webgl: false}; }
    const made = {copied, webgl: true};
    const program = gl.createProgram();
    for (const [kind, type, source] of [["vertex", gl.VERTEX_SHADER, vertex], ["fragment", gl.FRAGMENT_SHADER, fragment]]) {
        const shader = gl.createShader(type);
        gl.shaderSource(shader, source || "");
        gl.compileShader(shader);
        made[kind] = {compiled: gl.getShaderParameter(shader, gl.COMPILE_STATUS), log: gl.getShaderInfoLog(shader)};
        gl.attachShader(program, shader);
    }
    gl.linkProgram(program);
    made.linked = gl.getProgramParameter(program, gl.LINK_STATUS);
    made.linkLog = gl.getProgramInfoLog(program);
    return made;
})()'
look copy --mouse 400,400 --press KeyI --press Control+KeyC --evaluate "$compiled"
mkdir -p "$keep/glsl"
(cd "$root" && "$program" --inspect 400,199 --renderer shaders --export-glsl "$keep/glsl" >/dev/null)
/usr/bin/python3 - "$keep/copy.page.txt" "$keep/glsl" <<'PYTHON' || failed=1
import json
import sys

report, glsl = sys.argv[1:3]
line = next((line for line in open(report) if line.startswith("evaluated: ")), None)
made = json.loads(line[len("evaluated: "):]) if line else None
copied = made.get("copied") if isinstance(made, dict) else None
if not isinstance(copied, str):
    sys.exit(f"FAIL: Ctrl+C: the clipboard could not be read: {made!r}; see {report}")
calls, vertex_heading, rest = copied.partition("\n// vertex shader (GLSL ES 1.00)\n")
vertex, fragment_heading, fragment = rest.partition("\n// fragment shader (GLSL ES 1.00)\n")
expected_vertex, expected_fragment = (open(f"{glsl}/layerfold-es.{kind}").read() for kind in ("vert", "frag"))
problems = []
if not made["webgl"]:
    problems.append("the page could not make a WebGL context to compile it in")
else:
    for kind in ("vertex", "fragment"):
        if not made[kind]["compiled"]:
            problems.append(f"WebGL refuses its {kind} shader: {made[kind]['log'].strip()!r}")
    if not made["linked"]:
        problems.append(f"WebGL does not link its shaders: {made['linkLog'].strip()!r}")
if not vertex_heading or not fragment_heading:
    problems.append("its shaders are not headed '// vertex shader (GLSL ES 1.00)' and "
                    "'// fragment shader (GLSL ES 1.00)'")
if "\r" in copied:
    problems.append("it has CR line ends")
for call in ("glActiveTextureARB(GL_TEXTURE0_ARB);", "glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);",
             "glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);", "// alpha/sun1.jpg"):
    if call not in calls.splitlines() and not any(line.endswith(call) for line in calls.splitlines()):
        problems.append(f"no line {call!r} among the calls")
if vertex != expected_vertex:
    problems.append("its vertex shader is not the desktop's layerfold-es.vert")
if fragment != expected_fragment:
    problems.append("its fragment shader is not the desktop's layerfold-es.frag")
if problems:
    sys.exit(f"FAIL: Ctrl+C: the clipboard's text: {'; '.join(problems)}:\n{copied}")
print(f"ok   Ctrl+C: {len(copied.splitlines())} lines on the clipboard, the calls of the square and the GLSL ES 1.00"
      " shaders of --export-glsl, which the page's WebGL compiles and links")
PYTHON
exit $failed
