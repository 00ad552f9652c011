#!/usr/bin/env bash
# Keys on the page act as in the desktop program: each case drives the page in
# headless Chromium (taps, or a key held over the screenshot) and holds its
# canvas against the desktop's --render --renderer shaders of the same state,
# with the frame-rate figure blacked out; where the desktop has no option for
# the state, against the untouched page, in the region the key changes.
# The canvas is the program's window (800x600) whatever the page's size;
# cases vary the page around it. Keys the program has no action for (numpad
# keys, media keys, IntlBackslash, Meta, keys with Alt, one held long with
# its key-downs repeating) change nothing: P after them gives the frame P
# alone gives. No case prints on the console what the untouched page does
# not. Bounds (the last column, as measured): every pixel within 1 (the
# rasterisers round apart) but a share of them within a larger bound:
#   40 0.002  the previews' edges, where WebGL clamps to the edge texel (no
#             GL_CLAMP), as in page_frame_test.sh;
#   10 0.005  the grid's previews, smaller, rows 0..74;
#   40 0.005  in Slovak, also the labels' third line (rows 260..279) by up to 4;
#   15 0.03   the inspector's translucent panel over the frame;
#   40 0.006  the combine view's previews, smaller, and their edges; its squares
#             are left out (the scaled and DOT3 columns magnify each sampling
#             difference up to 255): its labels and headings prove the view,
#             the combiner's own tests its squares.
# Needs scripts/build-web.sh to have run and an X server for the desktop
# program.
#   tests/web/page_keys_test.sh [DESKTOP_BUILD [KEEP_FOLDER]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/tests/web/page_and_desktop.sh" "$@"

page() {  # NAME SIZE LOOK-AT-PAGE-OPTIONS...
    local name=$1 size=$2
    shift 2
    "$root/scripts/look-at-web-page.py" "http://127.0.0.1:$port/" "$keep/$name.page.png" --size "$size" \
        --wait 0.5 --canvas "$@" >"$keep/$name.page.txt" ||
        { echo "FAIL: $name: the page did not run:"; cat "$keep/$name.page.txt"; exit 1; }
}
desktop() {  # NAME DESKTOP-OPTIONS...
    local name=$1
    shift
    (cd "$root" && "$program" --render "$keep/$name.desktop.png" --renderer shaders "$@" \
        >"$keep/$name.desktop.txt")
}

consoleLines() { sed '1,/^console:$/d' "$keep/$1.page.txt"; }
page untouched 800x640
failed=0
# name | the page's size | the page's keys | the desktop's options, or "changed: REGION..." against
# the untouched page | bounds against the desktop
while IFS='|' read -r name size keys state bounds; do
    name=$(echo $name) size=$(echo $size)
    read -ra keyOptions <<<"$keys"
    page "$name" "$size" "${keyOptions[@]}"
    printed=$(grep -vxF -f <(consoleLines untouched) <(consoleLines "$name") || true)
    if [ -n "$printed" ]; then
        echo "FAIL: $name: the console has lines the untouched page's has not, the first: $(head -1 <<<"$printed")"
        failed=1
    fi
    if [[ $state == *"changed:"* ]]; then
        against=$keep/untouched.page.png
        mode=changed
        read -ra region <<<"${state#*changed:}"
    else
        read -ra desktopOptions <<<"$state"
        read -ra region <<<"$bounds"
        desktop "$name" "${desktopOptions[@]}"
        against=$keep/$name.desktop.png
        mode=same
    fi
    /usr/bin/python3 "$root/tests/web/frame_difference.py" "$name" "$keep/$name.page.png" "$against" $mode "${region[@]}" ||
        failed=1
done <<'CASES'
slot-1            | 800x640  | --press Digit1                       | changed: hud                  |
slot-1-then-2     | 800x640  | --press Digit1 --press Digit2        |                               | 40 0.002
slot-1-green-down | 800x640  | --press Digit1 --press Shift+KeyG@1  | changed: squares hud previews |
slot-2-alpha-down | 1024x700 | --press KeyZ@1                       | changed: hud                  |
swap-held         | 800x640  | --hold KeyS                          | --swap                        | 40 0.002
help-held         | 1024x700 | --hold KeyH                          | --help-overlay                | 40 0.002
next-view         | 800x640  | --press KeyP                         | --view grid                   | 10 0.005
next-view-twice   | 1024x700 | --press KeyP --press KeyP            | --view combinations           | 40 0.002
combine-view      | 1024x700 | --press KeyC                         | --view combine                | 40 0.006 60,185,790,480
lighting          | 800x640  | --press KeyL                         | --lighting                    | 40 0.002
language          | 800x640  | --press Control+KeyL                 | --language sk                 | 40 0.005
language-twice    | 1024x700 | --press Control+KeyL --press Control+KeyL |                          | 40 0.002
unknown-keys      | 800x640  | --press Numpad5 --press NumpadDecimal --press IntlBackslash --press MediaPlayPause --press AudioVolumeUp --press MetaLeft --press KeyP | --view grid | 10 0.005
alt-keys          | 1024x700 | --press Alt+KeyP --press Alt+KeyL --press Alt+Digit2 --press KeyP | --view grid | 10 0.005
held-unknown-key  | 800x640  | --auto-repeat --press IntlBackslash@1.5 --press Numpad5@1 --press KeyP | --view grid | 10 0.005
inspector         | 800x640  | --mouse 138,400 --press KeyI         | --inspect 138,199             | 15 0.03
help-held-slovak  | 800x640  | --press Control+KeyL --hold KeyH     | --language sk --help-overlay  | 40 0.005
combine-swap-held | 1024x700 | --press KeyC --hold KeyS             | --view combine --swap         | 40 0.006 60,185,790,480
combine-inspector | 800x640  | --mouse 470,230 --press KeyC --press KeyI | --view combine --inspect 470,369 | 40 0.03 60,185,790,480
CASES

# F1 takes the canvas to full screen and F1 again back, the scene built
# again each time. The browser enters and leaves full screen in its own
# time: the page is looked at once it has (or five seconds have passed).
settled() {  # the full-screen element's id wanted, or none
    cat <<JS
new Promise(done => {
  const started = performance.now();
  const look = () => {
    const now = document.fullscreenElement ? document.fullscreenElement.id : 'none';
    now === '$1' || performance.now() - started > 5000 ? done(now) : setTimeout(look, 50);
  };
  look();
})
JS
}
for presses in 1 2; do
    name=full-screen-$presses
    wanted=$([ "$presses" = 1 ] && echo canvas || echo none)
    options=()
    for _ in $(seq "$presses"); do options+=(--press F1); done
    # In full screen the canvas is the page's whole view: 800 x 600.
    page "$name" "$([ "$presses" = 1 ] && echo 800x600 || echo 800x640)" "${options[@]}" \
        --evaluate "$(settled "$wanted")"
    held=$(sed -n 's/^evaluated: //p' "$keep/$name.page.txt")
    if [ "$held" != "\"$wanted\"" ]; then
        echo "FAIL: $name: after F1 pressed $presses time(s) full screen is $held, not \"$wanted\""
        failed=1
        continue
    fi
    echo "ok   $name: after F1 pressed $presses time(s) full screen is $held"
    desktop "$name"
    /usr/bin/python3 "$root/tests/web/frame_difference.py" "$name" "$keep/$name.page.png" "$keep/$name.desktop.png" \
        same 40 0.002 || failed=1
done
exit $failed
