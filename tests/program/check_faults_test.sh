# layerfold --check against a driver with one texture environment fault
# (tests/wrong_driver/, preloaded): for each fault the squares it spoils, and
# only those, are reported wrong in check.json and the status is 1; where the
# fault cannot reach the drawing, or there is none, every square agrees and
# the status is 0.
source "$(dirname "$0")/lib.sh" "$@"

command -v python3 >/dev/null || fail "no python3 (scripts/install-deps.sh test)"
start_xvfb 1024x768
prepare_run 'fullscreen = n\n'
wrong=$(wrong_driver)

# The squares each fault spoils, worked out from what it changes, one
# "view|square" a line: wrong in all four runs (lighting off and on, catalogue
# and RGBA textures), or with "|RGBA" in the two RGBA runs only.
declare -A spoiled
# Unit 0's GL_BLEND as GL_MODULATE cannot show through unit 1's GL_REPLACE,
# which keeps none of unit 0's colour, nor through GL_DECAL on the
# catalogue's RGB pictures, where GL_DECAL is GL_REPLACE: those squares agree.
spoiled[blend]='grid|GL_MODULATE x GL_BLEND
grid|GL_ADD x GL_BLEND
grid|GL_DECAL x GL_BLEND
grid|GL_BLEND x GL_BLEND
grid|GL_REPLACE x GL_BLEND
grid|GL_BLEND x GL_MODULATE
grid|GL_BLEND x GL_ADD
grid|GL_BLEND x GL_DECAL|RGBA
combinations|subtraction'
spoiled[scale]='combine|GL_REPLACE x2
combine|GL_MODULATE x2
combine|GL_ADD x2
combine|GL_ADD_SIGNED x2
combine|GL_INTERPOLATE x2
combine|GL_SUBTRACT x2
combine|GL_DOT3_RGB x2
combine|GL_DOT3_RGBA x2
combine|GL_REPLACE x4
combine|GL_MODULATE x4
combine|GL_ADD x4
combine|GL_ADD_SIGNED x4
combine|GL_INTERPOLATE x4
combine|GL_SUBTRACT x4
combine|GL_DOT3_RGB x4
combine|GL_DOT3_RGBA x4'
spoiled[constant]='combine|GL_INTERPOLATE x1
combine|GL_INTERPOLATE x2
combine|GL_INTERPOLATE x4'
spoiled[subtract]='combine|GL_SUBTRACT x1
combine|GL_SUBTRACT x2
combine|GL_SUBTRACT x4'
# GL_DOT3_RGB draws the dot product's RGB as GL_DOT3_RGBA does; only the
# alpha differs, which the check's RGBA target holds.
spoiled[dot3rgba]='combine|GL_DOT3_RGBA x1
combine|GL_DOT3_RGBA x2
combine|GL_DOT3_RGBA x4'
spoiled[none]=''

# fault (none: the module loaded, the variable unset) | renderer | size | squares wrong
rows=(
    "blend-as-modulate|fixed|800x600|blend"
    "scale-ignored|fixed|800x600|scale"
    "constant-lost|fixed|800x600|constant"
    "subtract-as-add|fixed|800x600|subtract"
    # Smaller: every pixel wrong in a dot product walks all its inputs' corners.
    "dot3rgba-as-dot3rgb|fixed|400x300|dot3rgba"
    "blend-as-modulate|fixed|1024x768|blend"
    # The shaders never call glTexEnv.
    "blend-as-modulate|shaders|800x600|none"
    "none|fixed|800x600|none"
)

# compare_report CHECK_JSON EXPECTED_FILE WIDTH HEIGHT: silent when the wrong
# squares are exactly the expected ones in every run, each with its picture,
# and the frame is WIDTHxHEIGHT; else what is missing and what is extra.
compare_report() {
    python3 - "$@" <<'EOF'
import json, os, sys

report_path, expected_path, width, height = sys.argv[1:]
report = json.load(open(report_path))
runs = [(lit, textures) for lit in (False, True) for textures in ("catalogue", "RGBA")]
expected = set()
for line in open(expected_path).read().splitlines():
    view, square, *only = line.split("|")
    expected |= {(view, square, lit, textures) for lit, textures in runs if textures in (only or [textures])}

def named(key):
    view, square, lit, textures = key
    return "  %s: %s (lighting %s, %s)" % (view, square, "on" if lit else "off", textures)

wrong = set()
problems = []
for entry in report["squares"]:
    if entry["verdict"] != "wrong":
        continue
    key = (entry["view"], entry["square"], entry["lighting"], entry["textures"])
    wrong.add(key)
    picture = os.path.join(os.path.dirname(report_path), entry.get("picture") or "")
    if not os.path.isfile(picture):
        problems.append("no picture %r of the wrong square\n%s" % (entry.get("picture"), named(key)))

for title, keys in (("missing", expected - wrong), ("extra", wrong - expected)):
    if keys:
        problems.append("%d %s wrong squares:\n%s" % (len(keys), title, "\n".join(named(k) for k in sorted(keys))))
frame = report["frame"]
if (frame["width"], frame["height"]) != (int(width), int(height)):
    problems.append("the frame is %dx%d" % (frame["width"], frame["height"]))
if report["summary"]["wrong"] != len(wrong):
    problems.append("the summary counts %d wrong squares, the list %d" % (report["summary"]["wrong"], len(wrong)))
print("\n".join(problems))
EOF
}

for row in "${rows[@]}"; do
    IFS='|' read -r fault renderer size squares <<<"$row"
    printf '%s' "${spoiled[$squares]}" >"$WORK/expected"
    expected_status=1
    [ -s "$WORK/expected" ] || expected_status=0
    report="$WORK/report-$fault-$renderer-$size"
    mkdir -p "$report"
    fault_setting=(env -u LAYERFOLD_WRONG_TEXTURE_ENV)
    [ "$fault" != none ] && fault_setting=(env LAYERFOLD_WRONG_TEXTURE_ENV="$fault")
    started=$(date +%s%N)
    (cd "$WORK/run" && "${fault_setting[@]}" LD_PRELOAD="$wrong" "$PROGRAM" --check --renderer "$renderer" \
        --size "$size" --check-report "$report") >"$WORK/stdout" 2>"$WORK/stderr"
    status=$?
    milliseconds=$(( ($(date +%s%N) - started) / 1000000 ))
    what="--check --renderer $renderer --size $size with the fault $fault"
    problems=
    [ "$status" -eq "$expected_status" ] || problems="status $status, not $expected_status"$'\n'
    if [ -f "$report/check.json" ]; then
        found=$(compare_report "$report/check.json" "$WORK/expected" "${size%x*}" "${size#*x}") ||
            fail "$what: cannot read check.json: $found"
        problems+=$found
    else
        problems+="no $report/check.json"
    fi
    if [ -n "$problems" ]; then
        kept="${LAYERFOLD_FAILURE_DIR:-$PWD/program-failures}/check_faults-$fault-$renderer-$size-$$"
        mkdir -p "$kept" && cp -r "$report/." "$kept/" 2>/dev/null
        fail "$what:"$'\n'"$problems"$'\n'"(the report, with a picture of each wrong square, kept in $kept)" \
            $'\n'"--- the table it printed:"$'\n'"$(cat "$WORK/stdout")"
    fi
    pass "$what: status $status, the wrong squares expected; $(tail -n1 "$WORK/stdout")" \
        "($(( milliseconds / 1000 )).$(printf '%03d' $(( milliseconds % 1000 ))) s in all)"
done
