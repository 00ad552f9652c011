#!/usr/bin/env bash
# The HUD's frame rate on a page whose clock stands still (as a virtual
# clock that no frame moves on): no time passes between its frames, so it
# shows what the desktop shows for a frame with no time to measure, the
# rendered frame's 60, not an infinite rate. Held against the desktop
# program's --render --renderer shaders in the figure's box, within 1 (the
# text's bound), with the figure's glyphs there in both; the pointer is
# moved off the figure, as the desktop's frame has no cross there.
# Needs scripts/build-web.sh to have run and an X server for the desktop
# program.
#   tests/web/page_frame_rate_test.sh [DESKTOP_BUILD [KEEP_FOLDER]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/web/page_and_desktop.sh
source "$root/tests/web/page_and_desktop.sh" "$@"

"$root/scripts/look-at-web-page.py" "http://127.0.0.1:$port/" "$keep/stopped-clock.page.png" --wait 1 --canvas \
    --mouse 400,300 --stopped-clock >"$keep/stopped-clock.page.txt" ||
    { echo "FAIL: the page did not run:"; cat "$keep/stopped-clock.page.txt"; exit 1; }
(cd "$root" && "$program" --render "$keep/rendered.desktop.png" --renderer shaders)

/usr/bin/python3 - "$keep/stopped-clock.page.png" "$keep/rendered.desktop.png" <<'PYTHON'
import sys
from PIL import Image

page_path, desktop_path = sys.argv[1:3]
page, desktop = (Image.open(path).convert("RGB") for path in (page_path, desktop_path))
if page.size != desktop.size:
    sys.exit(f"FAIL: the page's canvas is {page.size}, the desktop's frame {desktop.size}")
# The figure's box at the frame's top left, as frame_difference.py leaves it out.
box = [(x, y) for y in range(16) for x in range(88)]
a, b = page.load(), desktop.load()
lit = lambda pixels: sum(1 for x, y in box if max(pixels[x, y]) > 128)
if not lit(a) or not lit(b):
    sys.exit(f"FAIL: no figure at the top left: {lit(a)} lit pixels on the page ({page_path}), {lit(b)} in the "
             f"desktop's frame ({desktop_path})")
largest, where = max((max(abs(p - q) for p, q in zip(a[x, y], b[x, y])), (x, y)) for x, y in box)
if largest > 1:
    sys.exit(f"FAIL: with its clock stopped the page's frame-rate figure is not the rendered frame's 60: a pixel "
             f"differs by {largest} at {where}; see {page_path} and {desktop_path}")
print(f"ok   a stopped clock: the page's frame-rate figure is the rendered frame's 60 (largest difference {largest},"
      f" {lit(a)} lit pixels)")
PYTHON
