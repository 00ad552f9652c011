#!/usr/bin/env bash
# The browser program's first frames in headless Chromium (SwiftShader)
# against the desktop program's --render --renderer shaders of the same state
# on Mesa llvmpipe, the HUD's frame-rate figure blacked out in both (the page
# measures its rate, a rendered frame shows 60). Where the two rasterisers
# round apart the bound is stated: the three combinations' squares are exact;
# the text and a preview (minified from its texture) may differ by 1; and a
# preview's edge rows and columns differ more, as WebGL has no GL_CLAMP (its
# edges are clamped to the edge texel, the desktop's mix in the black border).
# Needs scripts/build-web.sh to have run and an X server for the desktop
# program.
#   tests/web/page_frame_test.sh [DESKTOP_BUILD [KEEP_FOLDER]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/web/page_and_desktop.sh
source "$root/tests/web/page_and_desktop.sh" "$@"

"$root/scripts/look-at-web-page.py" "http://127.0.0.1:$port/" "$keep/page.png" --size 800x640 --wait 1 --canvas \
    >"$keep/page.txt" || { echo "FAIL: the page did not run:"; cat "$keep/page.txt"; exit 1; }
(cd "$root" && "$program" --render "$keep/desktop.png" --renderer shaders)

/usr/bin/python3 - "$keep/page.png" "$keep/desktop.png" <<'PYTHON'
import sys
from PIL import Image

page, desktop = (Image.open(path).convert("RGB") for path in sys.argv[1:3])
if page.size != desktop.size:
    sys.exit(f"FAIL: the page's canvas is {page.size}, the desktop's frame {desktop.size}")
# The combinations view's previews and squares, from the top left: (left, top, side).
previews = [(300, 40, 160), (550, 40, 160)]
squares = [(10 + 265 * index, 294, 256) for index in range(3)]
def inside(x, y, left, top, side):
    return left <= x < left + side and top <= y < top + side
def bound(x, y):
    if x <= 87 and y <= 15:
        return None  # the frame-rate figure
    for left, top, side in previews:
        if inside(x, y, left, top, side):
            edge = x in (left, left + side - 1) or y in (top, top + side - 1)
            return 40 if edge else 1
    return 0 if any(inside(x, y, *square) for square in squares) else 1
a, b = page.load(), desktop.load()
worst = {}
for y in range(page.size[1]):
    for x in range(page.size[0]):
        allowed = bound(x, y)
        if allowed is None:
            continue
        difference = max(abs(p - q) for p, q in zip(a[x, y], b[x, y]))
        kind = {40: "preview edges", 1: "previews and text", 0: "squares"}[allowed]
        largest, where, count = worst.get(kind, (0, None, 0))
        worst[kind] = (max(largest, difference), (x, y) if difference > largest else where, count + (difference > 0))
        if difference > allowed:
            sys.exit(f"FAIL: at {x},{y} ({kind}) the page is {a[x, y]}, the desktop {b[x, y]}: "
                     f"{difference} apart, more than {allowed}")
for kind, (largest, where, count) in sorted(worst.items()):
    print(f"ok   {kind}: {count} pixels differ, the largest by {largest}" + (f" at {where}" if where else ""))
PYTHON

# The page asks for nothing but the static server's four files: the page,
# the program, its WebAssembly and its data.
requested=$(sed -n 's/^requested: //p' "$keep/page.txt")
expected=$(printf 'http://127.0.0.1:%s/%s\n' "$port" "" "$port" layerfold.js "$port" layerfold.wasm "$port" layerfold.data | sort)
if [ "$(sort <<<"$requested")" != "$expected" ]; then
    echo "FAIL: the page asked for other addresses than its four files:"
    echo "$requested"
    exit 1
fi
echo "ok   the page asked for its four files only, all from the static server"
