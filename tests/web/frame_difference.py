"""One case of tests/web/page_keys_test.sh: the page's canvas against a frame.

    frame_difference.py NAME PAGE.png OTHER.png same LARGEST SHARE [L,T,R,B]
    frame_difference.py NAME PAGE.png UNTOUCHED.png changed REGION...

"same": OTHER is the desktop's frame of the same state; the page may differ
by 1 anywhere (the rasterisers round apart), and by up to LARGEST on at
most SHARE of the frame's pixels (the case says where and why); a box
L,T,R,B (right and bottom outside) is left out.
"changed": UNTOUCHED is the page without the keys; the page must differ
inside the REGIONs of the 800x600 combinations view (squares: the three
squares; previews: the two textures; hud: the text above the squares) and nowhere else.
The frame-rate figure is left out in both.
"""
import sys
from PIL import Image

name, page_path, other_path, mode, *region = sys.argv[1:]
page, other = (Image.open(path).convert("RGB") for path in (page_path, other_path))
if page.size != other.size:
    sys.exit(f"FAIL: {name}: the page's canvas is {page.size}, the other frame {other.size}")
width, height = page.size
FRAME_RATE = (0, 0, 88, 16)
REGIONS = {
    "squares": [(10 + 265 * index, 294, 10 + 265 * index + 256, 294 + 256) for index in range(3)],
    "previews": [(300, 40, 460, 200), (550, 40, 710, 200)],
}


def inside(x, y, boxes):
    return any(left <= x < right and top <= y < bottom for left, top, right, bottom in boxes)


left_out = [FRAME_RATE]
if mode == "same":
    largest_allowed, share_allowed = int(region[0]), float(region[1])
    left_out += [tuple(int(side) for side in box.split(",")) for box in region[2:]]


a, b = page.load(), other.load()
differences = []
for y in range(height):
    for x in range(width):
        if inside(x, y, left_out):
            continue
        difference = max(abs(p - q) for p, q in zip(a[x, y], b[x, y]))
        if difference:
            differences.append((difference, x, y))
largest = max(differences, default=(0, None, None))
if mode == "same":
    beyond = [d for d in differences if d[0] > 1]
    if largest[0] > largest_allowed or len(beyond) > share_allowed * width * height:
        d, x, y = largest
        sys.exit(f"FAIL: {name}: {len(beyond)} pixels more than 1 apart from the desktop's frame, the largest "
                 f"{d} at {x},{y} (page {a[x, y]}, desktop {b[x, y]}); see {page_path}")
    print(f"ok   {name}: as the desktop's frame; {len(differences)} pixels differ, {len(beyond)} by more than 1, "
          f"the largest by {largest[0]}")
else:
    shown_region = " and ".join(region)

    def in_region(x, y):
        in_hud = y < 294 and not inside(x, y, REGIONS["previews"])
        return (("squares" in region and inside(x, y, REGIONS["squares"])) or ("hud" in region and in_hud) or
                ("previews" in region and inside(x, y, REGIONS["previews"])))
    inner = [d for d in differences if in_region(d[1], d[2])]
    outer = [d for d in differences if not in_region(d[1], d[2])]
    if not inner:
        sys.exit(f"FAIL: {name}: nothing changed in the {shown_region}; see {page_path}")
    if outer:
        d, x, y = max(outer)
        sys.exit(f"FAIL: {name}: {len(outer)} pixels changed outside the {shown_region}, e.g. at {x},{y} by {d}; "
                 f"see {page_path}")
    print(f"ok   {name}: {len(inner)} pixels changed in the {shown_region}, none elsewhere")
