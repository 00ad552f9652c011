#!/usr/bin/env bash
# The inspector on the page, everywhere it looks: in each state (views,
# lighting, swap, colours, textures, two canvas sizes) the pointer walks a
# lattice over the canvas, and at every point on a square the page's own
# readout (layerfoldInspectorReadout(), the JSON `layerfold --inspect`
# prints) must say the frame agrees with the equations. At a few points of
# each state the readout is held against the desktop program's
# `--inspect X,Y --renderer shaders` of the same state: the same square and
# units, the values and the pixel within 1.
#   tests/web/page_readout_test.sh [DESKTOP_BUILD [KEEP_FOLDER]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/web/page_and_desktop.sh
source "$root/tests/web/page_and_desktop.sh" "$@"

# name|address|the desktop's options for the same state|canvas WxH
states=(
    "combinations||--view combinations|800x600"
    "combinations-swap|swap|--view combinations --swap|800x600"
    "grid|view=grid|--view grid|800x600"
    "grid-lit|view=grid&lighting|--view grid --lighting|800x600"
    "combine|view=combine|--view combine|800x600"
    "combine-lit-colour|view=combine&lighting&swap&colour=1,0.5,0.25,0.6|--view combine --lighting --swap --colour 1,0.5,0.25,0.6|800x600"
    "textures-sk|texture0=5&texture1=16&lighting&language=sk|--texture0 5 --texture1 16 --lighting --language sk|800x600"
    "grid-small|view=grid&size=640x480&colour=0.3,0.9,0.6,1|--view grid --size 640x480 --colour 0.3,0.9,0.6,1|640x480"
    "combine-large|view=combine&size=1024x768|--view combine --size 1024x768|1024x768"
)

# The lattice's walk, in the page: a synthetic mousemove on the canvas per
# point, then an animation frame, in which the program draws with the
# pointer there before its readout is read (two frames read the same).
walk() {
    local width=$1 height=$2 step=$3
    cat <<JS
(async () => {
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  const frame = () => new Promise(done => requestAnimationFrame(done));
  const seen = [];
  for (let y = Math.floor($step / 2); y < $height; y += $step) {
    for (let x = Math.floor($step / 2); x < $width; x += $step) {
      canvas.dispatchEvent(new MouseEvent('mousemove', {clientX: box.left + x, clientY: box.top + y, bubbles: true}));
      await frame();
      seen.push([x, y, layerfoldInspectorReadout()]);
    }
  }
  // Then the middle of the points that met each square, to be held against
  // the desktop away from the square's edges.
  const spans = new Map();
  for (const [x, y, readout] of seen) {
    if (!readout || readout.square.kind === 'none') continue;
    const key = JSON.stringify(readout.square);
    const span = spans.get(key) || {left: x, right: x, top: y, bottom: y, points: 0};
    Object.assign(span, {left: Math.min(span.left, x), right: Math.max(span.right, x),
                         top: Math.min(span.top, y), bottom: Math.max(span.bottom, y), points: span.points + 1});
    spans.set(key, span);
  }
  const middles = [];
  for (const span of spans.values()) {
    const x = Math.round((span.left + span.right) / 2), y = Math.round((span.top + span.bottom) / 2);
    canvas.dispatchEvent(new MouseEvent('mousemove', {clientX: box.left + x, clientY: box.top + y, bubbles: true}));
    await frame();
    middles.push([x, y, layerfoldInspectorReadout(), span.points]);
  }
  return {seen, middles};
})()
JS
}

failed=0
for state in "${states[@]}"; do
    IFS='|' read -r name address options size <<<"$state"
    width=${size%x*}
    height=${size#*x}
    query="inspect=1,1${address:+&$address}"
    "$root/scripts/look-at-web-page.py" "http://127.0.0.1:$port/?$query" "$keep/$name.png" --size "$width"x$((height + 40)) \
        --wait 1 --evaluate "$(walk "$width" "$height" $((width / 15)))" >"$keep/$name.txt" ||
        { echo "FAIL $name: the page did not run:"; cat "$keep/$name.txt"; failed=1; continue; }
    # shellcheck disable=SC2086
    /usr/bin/python3 - "$keep/$name.txt" "$name" "$program" "$root" "$height" $options <<'PYTHON' || failed=1
import json, subprocess, sys
text_path, name, program, root, height = sys.argv[1:6]
options = sys.argv[6:]
height = int(height)
line = next(l for l in open(text_path) if l.startswith("evaluated: "))
walked = json.loads(line[len("evaluated: "):])
seen = walked["seen"]
on_squares = [(x, y, r) for x, y, r in seen if r and r["square"]["kind"] != "none"]
wrong = [(x, y, r) for x, y, r in on_squares if not r["agrees"]]
squares = {json.dumps(r["square"], sort_keys=True) for _, _, r in on_squares}
problems = []
if not seen or any(r is None for _, _, r in seen):
    problems.append("the inspector gave no readout at some points")
for x, y, r in wrong[:5]:
    problems.append(f"at ({x}, {y}) on {r['square']}: pixel {r['pixel']} against C {r['values']['C']}, "
                    f"tolerance {r['tolerance']}")
# The desktop at the middles of the six squares the walk met most, away
# from their edges, where WebGL's edge clamp meets the desktop's GL_CLAMP
# border. There the two rasterisers' texture filtering may round 1 apart.
def apart(a, b):
    if isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        return max((apart(p, q) for p, q in zip(a, b)), default=0)
    if isinstance(a, dict) and isinstance(b, dict) and a.keys() == b.keys():
        return max((apart(a[k], b[k]) for k in a), default=0)
    if isinstance(a, int) and isinstance(b, int):
        return abs(a - b)
    return 0 if a == b else 256
middles = sorted(walked["middles"], key=lambda m: -m[3])
compared = [(x, y, r) for x, y, r, _ in middles[:6] if r and r["square"]["kind"] != "none"]
for x, y, r in compared:
    if not r["agrees"]:
        problems.append(f"at the middle ({x}, {y}) of {r['square']}: pixel {r['pixel']} against C {r['values']['C']}")
largest = 0
for x, y, r in compared:
    run = subprocess.run([program, "--inspect", f"{x},{height - 1 - y}", "--renderer", "shaders", *options],
                         cwd=root, capture_output=True, text=True)
    if run.returncode != 0:
        problems.append(f"the desktop at ({x}, {y}) ended with {run.returncode}: {run.stderr.strip()}")
        continue
    desktop = json.loads(run.stdout)
    for key in ("square", "lit", "units", "values", "pixel"):
        difference = apart(desktop.get(key), r.get(key))
        largest = max(largest, difference)
        if difference > 1:
            problems.append(f"at ({x}, {y}) the page's {key} {r.get(key)} is not the desktop's {desktop.get(key)}")
if len(squares) < 3:
    problems.append(f"the walk met only {len(squares)} squares")
if problems:
    print(f"FAIL {name}: {len(wrong)} of {len(on_squares)} points on squares disagree")
    for problem in problems:
        print("     " + problem)
    sys.exit(1)
print(f"ok   {name}: {len(on_squares)} points on {len(squares)} squares agree with the equations; "
      f"{len(compared)} read as the desktop reads them, within {largest}")
PYTHON
done
exit $failed
