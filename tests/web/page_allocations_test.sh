#!/usr/bin/env bash
# The page draws its frames without allocating on the wasm heap: the counting
# build of the program (layerfold_counting, every malloc counted) runs in
# headless Chromium in each state of the table, and over FRAMES frames of its
# main loop, in each call and between them, nothing may be allocated. A frame
# that allocates is named with its state, the number of the frame and the
# first allocation's size and stack. The first row proves the probe: an
# allocation of 24 bytes made in each frame's call must be seen in each.
# Needs scripts/build-web.sh to have configured build-web/program. The
# desktop build argument of the other web tests is taken and not used.
#   tests/web/page_allocations_test.sh [DESKTOP_BUILD [KEEP_FOLDER]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
keep=${2:-$(mktemp -d)}
mkdir -p "$keep"
frames=${FRAMES:-300}
program=$root/build-web/program
[ -f "$program/build.ninja" ] || { echo "FAIL: no $program: run scripts/build-web.sh" >&2; exit 1; }
export NODE_PATH=/usr/share/nodejs
cmake --build "$program" --target layerfold_counting >"$keep/counting-build.log" 2>&1 ||
    { echo "FAIL: the counting build did not build:"; tail -20 "$keep/counting-build.log"; exit 1; }
site=$keep/site
install -d "$site"
install -m 644 "$root/web/index.html" "$program"/counting/layerfold.{js,wasm,data} "$site/"
# shellcheck source=tests/web/serve_site.sh
source "$root/tests/web/serve_site.sh" "$site" "$keep/server.log"

# Counts the allocations over a number of the main loop's frames. Emscripten
# calls Module.preMainLoop and Module.postMainLoop around each frame's call;
# with `control`, each frame's call is preceded by an allocation of 24 bytes
# (never freed: 300 of them are 7 KB).
probe='((frames, control) => new Promise(finish => {
  const count = Module._layerfoldAllocations;
  Error.stackTraceLimit = 40;
  Module.layerfoldAllocationStack = null;
  Module._layerfoldArmAllocationTrace();
  const atStart = count();
  let drawn = 0, before = 0, inFrames = 0;
  const allocating = [];
  const report = (stalled) => {
    Module.preMainLoop = Module.postMainLoop = undefined;
    finish({ stalled, drawn, startAllocations: atStart, inFrames, between: count() - atStart - inFrames,
             allocating: allocating.slice(0, 10), size: Module._layerfoldTracedSize(),
             stack: Module.layerfoldAllocationStack });
  };
  const stall = setTimeout(() => report(true), 30000);
  Module.preMainLoop = () => {
    before = count();
    if (control) Module._malloc(24);  // kept: Emscripten exports no _free here
  };
  Module.postMainLoop = () => {
    const made = count() - before;
    if (made) { inFrames += made; allocating.push(drawn); }
    if (++drawn === frames) { clearTimeout(stall); report(false); }
  };
}))'

failed=0
# name | the address | look-at-web-page.py's options: the page's size, keys pressed and held before
# the count (a held key stays down over it)
while IFS='|' read -r name address options; do
    name=$(echo $name) address=$(echo $address)
    read -ra pageOptions <<<"$options"
    control=false
    [ "$name" = probe-control ] && control=true
    "$root/scripts/look-at-web-page.py" "http://127.0.0.1:$port/?$address" "$keep/$name.png" --wait 2 \
        "${pageOptions[@]}" --evaluate "($probe)($frames, $control)" >"$keep/$name.txt" ||
        { echo "FAIL $name: the page did not run:"; cat "$keep/$name.txt"; failed=1; continue; }
    /usr/bin/python3 - "$name" "$frames" "$control" "$keep/$name.txt" <<'PY' || failed=1
import json, sys
name, frames, control, log = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "true", sys.argv[4]
line = next(line for line in open(log) if line.startswith("evaluated: "))
seen = json.loads(line[len("evaluated: "):])
if not isinstance(seen, dict):
    sys.exit(f"FAIL {name}: the probe gave {seen!r} (see {log})")
where = f"{seen['drawn']} frames"
if seen["stalled"]:
    sys.exit(f"FAIL {name}: the main loop stopped after {where} within 30 s (see {log})")
if seen["startAllocations"] == 0:
    sys.exit(f"FAIL {name}: no allocation counted at the start: the counter is not in the program")
first = f"the first of {seen['size']} bytes, from:\n{seen['stack']}"
if control:
    if seen["inFrames"] != frames or seen["size"] != 24 or "preMainLoop" not in (seen["stack"] or ""):
        sys.exit(f"FAIL {name}: the probe saw {seen['inFrames']} allocations in {where}, not {frames}; {first}")
    print(f"ok {name}: an allocation of 24 bytes seen in each of {where}, its stack through preMainLoop")
elif seen["inFrames"] or seen["between"]:
    sys.exit(f"FAIL {name}: {seen['inFrames']} allocations in the calls of frames {seen['allocating']} "
             f"(the first ten), {seen['between']} between the calls, over {where}; {first}")
else:
    print(f"ok {name}: {where}, 0 allocations in the calls and between them")
PY
done <<'CASES'
probe-control             |                         |
combinations-slot-1       |                         | --press Digit1
combinations-slot-2-lit   |                         | --press Digit2 --press KeyL
combinations-help-held    | lighting                | --hold KeyH
grid-inspector            | view=grid               | --mouse 430,370 --press KeyI
grid-alpha-lowering       | view=grid               | --press Digit2 --hold KeyZ
combine-inspector-lit     |                         | --mouse 430,370 --press KeyC --press KeyI --press KeyL
combine-green-lowering    | view=combine            | --mouse 200,300 --press KeyI --hold Shift+KeyG
grid-1280x960-inspector   | view=grid&size=1280x960 | --size 1400x1100 --mouse 700,500 --press KeyI --hold KeyH
slovak-combine-help       | view=combine&language=sk | --hold KeyH
CASES
exit $failed
