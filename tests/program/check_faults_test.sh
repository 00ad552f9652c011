# layerfold --check against a driver with one texture environment fault
# (tests/wrong_driver/, preloaded): for each fault the squares it spoils, and
# only those, are reported wrong in check.json and the status is 1; a fault
# that spoils a read-back of the squares' inputs is that read-back's row,
# wrong, the other renderer's read-back, verified, reads those inputs where
# the driver has the shading language, and where it has not (tests/old_driver/
# preloaded too) the squares read through it are not checked, never wrong;
# where the fault cannot reach the drawing, or there is none, every read-back
# and every square agrees and the status is 0. A fault that changes fixed
# function's squares sets the two renderers' frames apart, which the check's
# row of the renderers says, with status 1.
source "$(dirname "$0")/lib.sh" "$@"

command -v python3 >/dev/null || fail "no python3 (scripts/install-deps.sh test)"
start_xvfb 1024x768
prepare_run 'fullscreen = n\n'
wrong=$(wrong_driver)
without_shading_language=$(older_driver)

# The squares each fault spoils, worked out from what it changes, one
# "view|square" a line: wrong in all four runs (lighting off and on, catalogue
# and RGBA textures), with "|RGBA" in the two RGBA runs, with "|lit" in the
# two lit ones; a square on two lines is wrong in the runs of either.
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
# GL_REPLACE as GL_MODULATE, Ct times the colour before it: on unit 1 it shows
# wherever unit 0's colour is not white, which GL_ADD's over the catalogue's
# white unlit colour is; on unit 0 only where the primary colour is not
# white (lit, or the RGBA runs' tint) and unit 1 keeps unit 0's colour, which
# GL_DECAL does over the RGBA pictures only.
spoiled[replace]='grid|GL_MODULATE x GL_REPLACE
grid|GL_DECAL x GL_REPLACE
grid|GL_BLEND x GL_REPLACE
grid|GL_REPLACE x GL_REPLACE
grid|GL_ADD x GL_REPLACE|RGBA
grid|GL_ADD x GL_REPLACE|lit
grid|GL_REPLACE x GL_MODULATE|RGBA
grid|GL_REPLACE x GL_MODULATE|lit
grid|GL_REPLACE x GL_ADD|RGBA
grid|GL_REPLACE x GL_ADD|lit
grid|GL_REPLACE x GL_BLEND|RGBA
grid|GL_REPLACE x GL_BLEND|lit
combinations|subtraction|RGBA
combinations|subtraction|lit
grid|GL_REPLACE x GL_DECAL|RGBA'
# GL_DOT3_RGB draws the dot product's RGB as GL_DOT3_RGBA does; only the
# alpha differs, which the check's RGBA target holds.
spoiled[dot3rgba]='combine|GL_DOT3_RGBA x1
combine|GL_DOT3_RGBA x2
combine|GL_DOT3_RGBA x4'
spoiled[none]=''

# The read-backs, as check.json names them, that a fault spoils (";" between).
replace_read_back='GL_REPLACE'
alpha_read_back='GL_COMBINE with GL_OPERAND0_RGB GL_SRC_ALPHA'

# fault (none: the module loaded, the variable unset) | renderer | size |
# squares wrong | the renderer's read-backs wrong | "older": the driver
# without the shading language too
rows=(
    "blend-as-modulate|fixed|800x600|blend||"
    "scale-ignored|fixed|800x600|scale||"
    "constant-lost|fixed|800x600|constant||"
    "subtract-as-add|fixed|800x600|subtract||"
    # Smaller: every pixel wrong in a dot product walks all its inputs' corners.
    "dot3rgba-as-dot3rgb|fixed|400x300|dot3rgba||"
    "blend-as-modulate|fixed|1024x768|blend||"
    # The shaders' read-back of the texels reads them instead.
    "replace-as-modulate|fixed|800x600|replace|$replace_read_back|"
    "replace-as-modulate|fixed|640x480|replace|$replace_read_back|"
    # With no other read-back, no square is judged: every square's texels
    # come through GL_REPLACE.
    "replace-as-modulate|fixed|800x600|none|$replace_read_back|older"
    # The fault changes no square's pixels: GL_DECAL's, whose equations read
    # the texel's alpha, agree on the shaders' read-back of it.
    "operand-alpha-as-colour|fixed|800x600|none|$alpha_read_back|"
    "operand-alpha-as-colour|fixed|1024x768|none|$alpha_read_back|"
    # The RGBA runs' squares, read through it, are not judged; the
    # catalogue's agree.
    "operand-alpha-as-colour|fixed|800x600|none|$alpha_read_back|older"
    # The shaders never call glTexEnv, neither for the squares nor for their
    # read-backs.
    "blend-as-modulate|shaders|800x600|none||"
    "replace-as-modulate|shaders|800x600|none||"
    "operand-alpha-as-colour|shaders|800x600|none||"
    "none|fixed|800x600|none||"
)

# compare_report CHECK_JSON EXPECTED_FILE WIDTH HEIGHT RENDERER READ_BACKS_WRONG
# OTHER_READER RENDERERS: silent when RENDERER's read-backs wrong are exactly
# READ_BACKS_WRONG and every other read-back agrees (or, where OTHER_READER
# is "none", the other renderer's, which the driver cannot run, are not
# verified), OTHER_READER reads the inputs those read, the squares that
# nothing read right are not checked for it, the wrong squares are exactly
# the expected ones in every run, each with its picture, every other square
# agrees, the frame is WIDTHxHEIGHT and the renderers' row is RENDERERS
# (agrees, wrong, or none where the driver has one renderer); else what differs.
compare_report() {
    python3 - "$@" <<'EOF'
import json, os, sys

report_path, expected_path, width, height, renderer, read_backs_wrong, other_reader, renderers = sys.argv[1:]
report = json.load(open(report_path))
problems = []

wrong_paths = set(filter(None, read_backs_wrong.split(";")))
for read_back in report["readBacks"]:
    path, verdict, by = read_back["path"], read_back["verdict"], read_back["renderer"]
    expected_verdict = "wrong" if by == renderer and path in wrong_paths else "agrees"
    if by != renderer and other_reader == "none":
        expected_verdict = "not checked"
    if verdict != expected_verdict:
        problems.append("--renderer %s's read-back through %s: %s, not %s (%d of %d pixels off, by up to %d)" % (
            by, path, verdict, expected_verdict, read_back["off"], read_back["pixels"], read_back["largest"]))
    elif verdict == "wrong" and read_back["finding"] != "read-back through %s is wrong" % path:
        problems.append("the wrong read-back's row says %r" % read_back["finding"])
    if read_back["pixels"] == 0 and verdict != "not checked":
        problems.append("--renderer %s's read-back through %s compared no pixel" % (by, path))
readers = report["inputsReadBy"]
unknown = wrong_paths - set(readers)
if unknown:
    problems.append("no read-back row for %s" % ", ".join(sorted(unknown)))
for path, by in sorted(readers.items()):
    expected_by = (None if other_reader == "none" else other_reader) if path in wrong_paths else renderer
    if by != expected_by:
        problems.append("the squares' inputs through %s are read by %s, not %s" % (path, by, expected_by))

# Every square's texels come through GL_REPLACE; the RGBA runs' alpha
# through GL_SRC_ALPHA.
unread = {path for path, by in readers.items() if by is None}
def read_wrongly(entry):
    return any(path == "GL_REPLACE" or (entry["textures"] == "RGBA" and "GL_SRC_ALPHA" in path)
               for path in unread)
runs = [(lit, textures) for lit in (False, True) for textures in ("catalogue", "RGBA")]
expected = set()
for line in open(expected_path).read().splitlines():
    view, square, *only = line.split("|")
    expected |= {(view, square, lit, textures) for lit, textures in runs
                 if not only or only[0] == textures or (only[0] == "lit" and lit)}

def named(key):
    view, square, lit, textures = key
    return "  %s: %s (lighting %s, %s)" % (view, square, "on" if lit else "off", textures)

wrong = set()
for entry in report["squares"]:
    key = (entry["view"], entry["square"], entry["lighting"], entry["textures"])
    if read_wrongly(entry):
        if entry["verdict"] != "not checked" or not entry.get("reason", "").startswith("inputs could not be read"):
            problems.append("read through a wrong read-back, %s (%s)\n%s" % (
                entry["verdict"], entry.get("reason"), named(key)))
        continue
    if entry["verdict"] == "not checked":
        problems.append("not checked (%s)\n%s" % (entry.get("reason"), named(key)))
    if entry["verdict"] != "wrong":
        continue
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
both = report.get("shadersAgainstFixedFunction")
if renderers == "none":
    if both:
        problems.append("a row of the renderers where the driver has one")
elif not both:
    problems.append("no row of the renderers")
elif both["verdict"] != renderers or (both["differing"] > 0) != (renderers == "wrong"):
    problems.append("the renderers' row is %s with %d pixels apart, not %s" % (both["verdict"], both["differing"],
                                                                               renderers))
if report["summary"]["wrong"] != len(wrong):
    problems.append("the summary counts %d wrong squares, the list %d" % (report["summary"]["wrong"], len(wrong)))
print("\n".join(problems))
EOF
}

for row in "${rows[@]}"; do
    IFS='|' read -r fault renderer size squares read_backs older <<<"$row"
    printf '%s' "${spoiled[$squares]}" >"$WORK/expected"
    expected_status=1
    # The fault that spoils only a read-back leaves fixed function's squares
    # as they were; without the shading language there is one renderer.
    renderers=wrong
    case $fault in none | operand-alpha-as-colour) renderers=agrees ;; esac
    [ -n "$older" ] && renderers=none
    [ -s "$WORK/expected" ] || [ -n "$read_backs" ] || [ "$renderers" = wrong ] || expected_status=0
    report="$WORK/report-$fault-$renderer-$size${older:+-older}"
    mkdir -p "$report"
    fault_setting=(env -u LAYERFOLD_WRONG_TEXTURE_ENV)
    [ "$fault" != none ] && fault_setting=(env LAYERFOLD_WRONG_TEXTURE_ENV="$fault")
    started=$(date +%s%N)
    preload=$wrong
    other_reader=shaders
    [ "$renderer" = shaders ] && other_reader=fixed
    if [ -n "$older" ]; then
        preload+=" ${without_shading_language##* }"
        other_reader=none
    fi
    (cd "$WORK/run" && "${fault_setting[@]}" LD_PRELOAD="$preload" "$PROGRAM" --check --renderer "$renderer" \
        --size "$size" --check-report "$report") >"$WORK/stdout" 2>"$WORK/stderr"
    status=$?
    milliseconds=$(( ($(date +%s%N) - started) / 1000000 ))
    what="--check --renderer $renderer --size $size with the fault $fault${older:+, without the shading language}"
    problems=
    [ "$status" -eq "$expected_status" ] || problems="status $status, not $expected_status"$'\n'
    if [ -f "$report/check.json" ]; then
        found=$(compare_report "$report/check.json" "$WORK/expected" "${size%x*}" "${size#*x}" "$renderer" "$read_backs" \
            "$other_reader" "$renderers") ||
            fail "$what: cannot read check.json: $found"
        problems+=$found
    else
        problems+="no $report/check.json"
    fi
    if [ -n "$problems" ]; then
        kept="${LAYERFOLD_FAILURE_DIR:-$PWD/program-failures}/check_faults-$fault-$renderer-$size${older:+-older}-$$"
        mkdir -p "$kept" && cp -r "$report/." "$kept/" 2>/dev/null
        fail "$what:"$'\n'"$problems"$'\n'"(the report, with a picture of each wrong square, kept in $kept)" \
            $'\n'"--- the table it printed:"$'\n'"$(cat "$WORK/stdout")"
    fi
    pass "$what: status $status, the wrong squares expected, read-backs wrong: ${read_backs:-none};" \
        "$(tail -n1 "$WORK/stdout")" \
        "($(( milliseconds / 1000 )).$(printf '%03d' $(( milliseconds % 1000 ))) s in all)"
done

# A wrong square's picture as the report writes it: a grid square of an
# 800 x 600 frame (100 pixels a side), its colours over its alpha, under its
# label in each of three columns, the second and third widened to their
# labels; the strip of labels
# lit over each panel, nothing above it. (The labels' placing is held by the
# unit tests.)
picture="$WORK/report-blend-as-modulate-fixed-800x600/grid-GL_ADD-x-GL_BLEND-lit-RGBA.png"
[ -f "$picture" ] || fail "no picture of the wrong square grid GL_ADD x GL_BLEND: $(ls "$WORK/report-blend-as-modulate-fixed-800x600")"
[ "$(identify -format '%wx%h' "$picture")" = 379x232 ] ||
    fail "the picture of a 100 x 100 square is $(identify -format '%wx%h' "$picture"), not 379x232"
unlit="$WORK/picture-without-background.png"
convert "png:$picture" -fill black -opaque 'rgb(48,48,48)' "png:$unlit" || fail "cannot read $picture"
for label in "drawn|4,4 103,19" "predicted|108,4 211,19" "difference x16|216,4 374,19"; do
    lit=$(lit_pixels "$unlit" "${label#*|}")
    [ "$lit" -gt 40 ] || fail "the label '${label%|*}' has $lit lit pixels at ${label#*|} of $picture"
done
[ "$(lit_pixels "$unlit" "0,0 378,3")" -eq 0 ] || fail "the picture is lit above its labels: $picture"
pass "a wrong square's picture: 379x232, its three labels over its panels"
