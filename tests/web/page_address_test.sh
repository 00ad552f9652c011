#!/usr/bin/env bash
# The page's address names the state the page starts in: for each address
# the canvas against the desktop program's --render --renderer shaders with
# the same options (Mesa llvmpipe against SwiftShader, the HUD's frame-rate
# figure blacked out as the page measures its rate), a refused address's
# message on the page over the default state, and `embed`'s canvas at the
# page's top left. The user takes over from the address: the mouse moved
# over the canvas moves the inspected point, Ctrl+L switches the language. The bound, for any view: a pixel may differ by 1 where
# the rasterisers round apart; more only at an edge (the desktop's 3x3
# pixels around it at least 32 apart), and there within 40 of the desktop's
# colours around it: a square's or preview's edge texel, which WebGL clamps
# to the edge where the desktop mixes in GL_CLAMP's black border (up to 36
# seen, at a preview's corner), and glyph edges rounded apart. Needs
# scripts/build-web.sh to have run and an X server for the desktop program.
#   tests/web/page_address_test.sh [DESKTOP_BUILD [KEEP_FOLDER]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/web/page_and_desktop.sh
source "$root/tests/web/page_and_desktop.sh" "$@"

line='document.getElementById("page-line").hidden ? null : document.getElementById("page-line").textContent'
place='(() => { const r = document.getElementById("canvas").getBoundingClientRect();
                 const s = getComputedStyle(document.getElementById("status"));
                 return [r.left, r.top, r.width, r.height, s.display]; })()'
place=$(echo $place)
# name | address | the browser's language and the keys pressed (look-at-web-page.py's options) |
# the desktop's options | the page's line (empty: none)
cases=(
    "default|||--renderer shaders|"
    "grid|view=grid||--renderer shaders --view grid|"
    "combine-colour|view=combine&colour=1,0.5,0.25,1||--renderer shaders --view combine --colour 1,0.5,0.25,1|"
    "lighting|lighting||--renderer shaders --lighting|"
    "slovak|language=sk||--renderer shaders --language sk|"
    "browser-slovak||--language sk-SK|--renderer shaders --language sk|"
    "slovak-ctrl-l|language=sk&lighting|--press Control+KeyL|--renderer shaders --lighting|"
    "browser-slovak-address-english|language=en&lighting|--language sk|--renderer shaders --lighting|"
    "textures|texture0=5&texture1=16||--renderer shaders --texture0 5 --texture1 16|"
    "size|size=640x480&view=grid||--renderer shaders --size 640x480 --view grid|"
    "held-keys|swap&help-overlay||--renderer shaders --swap --help-overlay|"
    "held-s-pressed|swap&help-overlay|--press KeyS|--renderer shaders --help-overlay|"
    "inspect|inspect=400,150&texture1=flare||--renderer shaders --inspect 400,150 --texture1 flare|"
    "inspect-mouse-moved|inspect=400,150&texture1=flare|--mouse 138,400|--renderer shaders --inspect 138,199 --texture1 flare|"
    "embed|embed&lighting||--renderer shaders --lighting|"
    "refused|view=Grid&lighting||--renderer shaders|layerfold: view= wants combinations, grid or combine, not 'Grid'"
    "refused-size|size=9999x1&lighting||--renderer shaders|layerfold: size=: each side must be 16..8192, not '9999x1'"
    "refused-texture|texture0=28||--renderer shaders|layerfold: texture0=: no texture '28'; use a catalogue name (povala.jpg) or an index 0-27"
)
failed=0
for row in "${cases[@]}"; do
    IFS='|' read -r name address browser options message <<<"$row"
    # shellcheck disable=SC2086
    "$root/scripts/look-at-web-page.py" "http://127.0.0.1:$port/?$address" "$keep/$name-page.png" --size 900x700 \
        --wait 1 --canvas --evaluate "$line" --evaluate "$place" $browser >"$keep/$name-page.txt" ||
        { echo "FAIL $name: the page did not run:"; cat "$keep/$name-page.txt"; failed=1; continue; }
    # shellcheck disable=SC2086
    (cd "$root" && "$program" --render "$keep/$name-desktop.png" $options >"$keep/$name-desktop.txt")
    shown=$(grep -F "value of $line: " "$keep/$name-page.txt")
    shown=${shown#"value of $line: "}
    expected=$(python3 -c 'import json, sys; print(json.dumps(sys.argv[1] or None))' "$message")
    if [ "$shown" != "$expected" ]; then
        echo "FAIL $name: the page's line is $shown, not $expected"
        failed=1
    fi
    placed=$(grep -F "value of $place: " "$keep/$name-page.txt")
    placed=${placed#"value of $place: "}
    case $name in
    embed) wanted='[0, 0, 800, 600, "none"]' ;;
    size) wanted='[130, 0, 640, 480, "block"]' ;;
    *) wanted='[50, 0, 800, 600, "block"]' ;;
    esac
    if [ "$placed" != "$wanted" ]; then
        echo "FAIL $name: the canvas stands at $placed (left, top, width, height, status), not $wanted"
        failed=1
    fi
    /usr/bin/python3 - "$name" "$keep/$name-page.png" "$keep/$name-desktop.png" "$keep/default-desktop.png" \
        <<'PYTHON' || failed=1
import sys
from PIL import Image

name = sys.argv[1]
page, desktop, default = (Image.open(path).convert("RGB") for path in sys.argv[2:5])
if page.size != desktop.size:
    sys.exit(f"FAIL {name}: the page's canvas is {page.size}, the desktop's frame {desktop.size}")
# Every address but the refused ones names a state the default frame does not show.
if name != "default" and not name.startswith("refused") and desktop.size == default.size and desktop.tobytes() == default.tobytes():
    sys.exit(f"FAIL {name}: the desktop's frame is the default one: the case tests nothing")
width, height = page.size
a, b = page.load(), desktop.load()
largest, where, beyond_one = 0, None, 0
for y in range(height):
    for x in range(width):
        if x <= 87 * width // 800 and y <= 15 * height // 600:
            continue  # the frame-rate figure
        difference = max(abs(p - q) for p, q in zip(a[x, y], b[x, y]))
        if difference <= 1:
            continue
        beyond_one += 1
        if difference > largest:
            largest, where = difference, (x, y)
        # An edge the rasterisers place or clamp apart: the desktop's pixels
        # around it far apart, the page's colour near theirs.
        around = [b[i, j] for j in range(max(y - 1, 0), min(y + 2, height))
                  for i in range(max(x - 1, 0), min(x + 2, width))]
        lows = [min(colour[channel] for colour in around) for channel in range(3)]
        highs = [max(colour[channel] for colour in around) for channel in range(3)]
        if max(high - low for low, high in zip(lows, highs)) < 32:
            sys.exit(f"FAIL {name}: at {x},{y}, no edge, the page is {a[x, y]}, the desktop {b[x, y]}")
        for channel in range(3):
            if not lows[channel] - 40 <= a[x, y][channel] <= highs[channel] + 40:
                sys.exit(f"FAIL {name}: at {x},{y} the page is {a[x, y]}, the desktop {b[x, y]}, more than 40 "
                         f"outside the desktop's {lows[channel]}..{highs[channel]} around it (channel {channel})")
print(f"ok   {name}: {beyond_one} pixels more than 1 apart, all at edges; the largest by {largest}" + (f" at {where}" if where else ""))
PYTHON
done
exit $failed
