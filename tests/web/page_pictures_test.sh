#!/usr/bin/env bash
# The user's own pictures on the page: dropped on the canvas (a real drag of
# files from the disk, as the browser makes it) or given to the file button.
# Each case holds the page's canvas against the desktop program's --render
# --renderer shaders with the picture in slot "2" (the slot the colour keys
# change at the start, where a drop goes), and the page's dialog against what
# the desktop program says of each file, run where the file lies so that the
# name is the same. After bad files the page must go on: frames drawn, a key
# acting (L, lighting, against the desktop's --lighting). Two messages the
# desktop cannot be asked for from its command line are written out: a drop
# of more pictures than the list holds (the words tests/display's
# own_pictures_test.cpp holds the desktop to), and the second of two files of
# one name in a drop, which the page keeps apart in a folder "(2)"; names a
# made drop may carry that no file can have (empty, with a slash), which
# the page replaces; and a
# file the browser cannot read (gone since the drag began) is one that
# "cannot be read", as the desktop says of a file whose reading fails. Also: no
# file over the intake's 256 MiB is read, a drop's files are gone from the
# page's file system once taken in, and the file button is there but for
# `embed`.
# Bounds (frame_difference.py, the last column, as measured): every pixel
# within 1 (the rasterisers round apart) but a share of them within a larger
# bound:
#   40 0.002  the catalogue's preview's edges, which WebGL clamps to the edge
#             texel (as in page_keys_test.sh: 636 pixels, by up to 31);
#   40 0.02   at 640x480, where the 800x600 drawing space is scaled down: the
#             glyphs and the squares' edges land apart, 1.4% of the pixels by
#             up to 31.
# Needs scripts/build-web.sh to have run and an X server for the desktop
# program.
#   tests/web/page_pictures_test.sh [DESKTOP_BUILD [KEEP_FOLDER]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/web/page_and_desktop.sh
source "$root/tests/web/page_and_desktop.sh" "$@"

pictures=$keep/pictures
rm -rf "$pictures"
mkdir -p "$pictures/a" "$pictures/many" "$pictures/folder.png"
/usr/bin/python3 - "$pictures" <<'PYTHON'
import sys
from PIL import Image

folder = sys.argv[1]
# Gradients and a checkerboard: a picture in the wrong place, scaled wrong or
# flipped shows in every square. Each is framed in black, at power-of-two
# sides: WebGL clamps a texture's edge to its edge texel where the desktop
# mixes in GL_CLAMP's black border, which this way are the same.
def framed(width, height, frame, colour):
    picture = Image.new("RGB", (width, height))
    pixels = picture.load()
    for y in range(frame, height - frame):
        for x in range(frame, width - frame):
            pixels[x, y] = colour(x, y)
    return picture

framed(128, 64, 2, lambda x, y: (x * 2, y * 4, 220 if (x // 16 + y // 16) % 2 else 30)).save(f"{folder}/pattern.png")
framed(256, 128, 6, lambda x, y: (255 - x, (x + y) * 2 // 3, y * 2)).save(f"{folder}/photo.jpg", quality=92)
encoded = open(f"{folder}/pattern.png", "rb").read()
open(f"{folder}/cut.png", "wb").write(encoded[:len(encoded) // 2])
open(f"{folder}/text.png", "w").write("a text, not a picture\n")
open(f"{folder}/empty.png", "w").close()
open(f"{folder}/a/x.png", "w").write("a text, not a picture\n")
for index in range(66):
    framed(8, 8, 1, lambda x, y: (index * 3, 255 - index * 3, 128)).save(f"{folder}/many/p{index:02}.png")
PYTHON
# Sparse: the disk holds none of it. One byte over the intake's limit, and at it.
truncate -s $((256 * 1024 * 1024 + 1)) "$pictures/huge.png"
truncate -s $((256 * 1024 * 1024)) "$pictures/limit.png"
ln -sfn "$root/data" "$pictures/data"  # the desktop program runs here
many=()
for index in $(seq -f %02g 0 65); do many+=("many/p$index.png"); done

# What the desktop program says of a picture, as "CAPTION: TEXT", run in the
# picture's folder with its name; empty when it takes the picture.
desktop_says() {  # PATH (from $pictures)
    local folder
    folder=$(dirname "$pictures/$1")
    ln -sfn "$root/data" "$folder/data"
    (cd "$folder" && "$program" --render "$keep/refused.png" --renderer shaders --texture1 "$(basename "$1")" \
        2>&1 >/dev/null | sed 's/^layerfold: //') || true
}

# What the page shows after the files: its dialog's boxes as "CAPTION: TEXT",
# the file button's display, and what is left of the drops in its file
# system; then the dialog is closed for the screenshot.
shown='(() => {
  const boxes = Array.from(document.querySelectorAll("#box-list > div"))
    .map(box => box.querySelector("h1").textContent + ": " + box.querySelector("p").textContent);
  const button = getComputedStyle(document.getElementById("pictures")).display;
  const left = Module.FS.analyzePath("/dropped").exists
    ? Module.FS.readdir("/dropped").filter(name => name !== "." && name !== "..") : [];
  document.getElementById("box-button").click();
  return {boxes: boxes, button: button, left: left};
})()'
shown=$(tr '\n' ' ' <<<"$shown" | tr -s ' ')

failed=0
# name | the page's size | address | how the files come (look-at-web-page.py's options) | keys after |
# the desktop's options for the frame | the messages, "#" between: @PATH for what the desktop says of it |
# bounds against the desktop's frame
while IFS='|' read -r name size address giving keys options messages bounds; do
    name=$(echo $name) size=$(echo $size) address=$(echo $address)
    giving=${giving//@many/${many[*]}}
    read -ra givingOptions <<<"$giving"
    read -ra keyOptions <<<"$keys"
    read -ra desktopOptions <<<"$options"
    read -ra bound <<<"$bounds"
    (cd "$pictures" && "$root/scripts/look-at-web-page.py" "http://127.0.0.1:$port/?$address" \
        "$keep/$name.page.png" --size "$size" --wait 0.5 --canvas "${givingOptions[@]}" "${keyOptions[@]}" \
        --evaluate "$shown" >"$keep/$name.page.txt") ||
        { echo "FAIL: $name: the page did not run or drew no frame after the files:"; cat "$keep/$name.page.txt"
          failed=1; continue; }
    (cd "$pictures" && "$program" --render "$keep/$name.desktop.png" --renderer shaders "${desktopOptions[@]}" \
        >"$keep/$name.desktop.txt")
    expected=()
    IFS='#' read -ra wanted <<<"$messages"
    for message in "${wanted[@]}"; do
        message=$(sed 's/^ *//; s/ *$//' <<<"$message")
        if [[ $message == @* ]]; then
            message=$(desktop_says "${message#@}")
        fi
        [ -n "$message" ] && expected+=("$message")
    done
    /usr/bin/python3 - "$name" "$keep/$name.page.txt" "$shown" "$address" "$pictures" "$giving" "${expected[@]}" \
        <<'PYTHON' || failed=1
import json, os, sys

name, report, expression, address, pictures, giving, *expected = sys.argv[1:]
lines = open(report).read().splitlines()
prefix = f"value of {expression}: "
shown = json.loads(next(line for line in lines if line.startswith(prefix))[len(prefix):])
if not isinstance(shown, dict):
    sys.exit(f"FAIL: {name}: the page's state could not be read: {shown}")
problems = []
if shown["boxes"] != expected:
    problems.append(f"the dialog says {shown['boxes']}, the desktop {expected}")
button = "none" if "embed" in address.split("&") else "block"
if shown["button"] != button:
    problems.append(f"the file button's display is {shown['button']}, not {button}")
if shown["left"]:
    problems.append(f"the drops {shown['left']} are still in the page's file system")
# Every regular file is read but those over the intake's limit.
files = [os.path.join(pictures, path.split("=")[-1]) for path in giving.split() if not path.startswith("--")]
wanted = sum(os.path.getsize(path) for path in files if os.path.isfile(path) and os.path.getsize(path) <= 256 << 20)
read = next(line for line in lines if line.startswith("bytes the page read from files: ")).split(": ")[1]
if read != str(wanted):
    problems.append(f"the page read {read} bytes from the files, not {wanted}")
if problems:
    sys.exit(f"FAIL: {name}: " + "; ".join(problems))
print(f"ok   {name}: the dialog's {len(expected)} messages as wanted, {read} bytes read, nothing left")
PYTHON
    /usr/bin/python3 "$root/tests/web/frame_difference.py" "$name" "$keep/$name.page.png" "$keep/$name.desktop.png" \
        same "${bound[@]}" || failed=1
done <<'CASES'
png-dropped   | 800x640  |              | --drop pattern.png |  | --texture1 pattern.png |  | 40 0.002
jpeg-chosen   | 900x700  | size=640x480 | --choose photo.jpg |  | --size 640x480 --texture1 photo.jpg |  | 40 0.02
bad-then-good | 1024x700 |              | --drop empty.png text.png folder.png huge.png cut.png pattern.png | --press KeyL | --texture1 pattern.png --lighting | @empty.png # @text.png # @folder.png # @huge.png # @cut.png | 40 0.002
bad-chosen    | 900x700  | size=640x480 | --choose cut.png text.png photo.jpg | --press KeyL | --size 640x480 --texture1 photo.jpg --lighting | @cut.png # @text.png | 40 0.02
at-the-limit  | 800x640  |              | --drop limit.png | --press KeyL | --lighting | @limit.png | 40 0.002
too-many      | 800x640  |              | --drop @many |  | --texture1 many/p00.png | Picture not added: no more than 64 pictures can be added; 2 left out: p64.png, p65.png | 40 0.002
same-names    | 800x640  |              | --drop-as x.png=a/x.png x.png=empty.png x.png=pattern.png | --press KeyL | --texture1 pattern.png --lighting | @a/x.png # Picture not added: (2)/x.png: empty file | 40 0.002
odd-names     | 800x640  |              | --drop-as =a/x.png a/b.png=a/x.png pattern.png=pattern.png |  | --texture1 pattern.png | Picture not added: (no name): not a PNG, JPEG or BMP picture # Picture not added: a_b.png: not a PNG, JPEG or BMP picture | 40 0.002
unreadable    | 800x640  |              | --drop gone.png pattern.png |  | --texture1 pattern.png | Picture not added: gone.png: cannot be read | 40 0.002
text-dropped  | 800x640  |              | --drop-text a-text-not-a-file | --press KeyL | --lighting |  | 40 0.002
embed         | 800x600  | embed        | --drop pattern.png |  | --texture1 pattern.png |  | 40 0.002
CASES
exit $failed
