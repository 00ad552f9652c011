# --check from the command line: on this driver every square agrees, drawn by
# either renderer, at more than one size; the table heads with the driver's
# own strings and has a row per square; --check-report writes check.json that
# agrees with the table and no picture when nothing is wrong, into a folder
# it makes where there is none; what the user gets wrong ends in status 2
# with one line; a driver without the shading language refuses the shaders'
# check with status 1 and still passes fixed function's.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 1024x768
prepare_run 'fullscreen = n\n'
run() { (cd "$WORK/run" && "$PROGRAM" "$@"); }

# summary FILE.json: "squares agree wrong notChecked pixels", the rows' verdicts counted, the renderer,
# the frame, and how many rows compared alpha (four numbers in largest and tolerance).
summary() {
    python3 - "$1" <<'PYTHON'
import json, sys
report = json.load(open(sys.argv[1]))
rows = report["squares"]
counted = {verdict: sum(1 for row in rows if row["verdict"] == verdict) for verdict in ("agrees", "wrong", "not checked")}
s = report["summary"]
print(s["squares"], s["agree"], s["wrong"], s["notChecked"], s["pixels"], len(rows), counted["agrees"],
      counted["wrong"], counted["not checked"], sum(row["pixels"] for row in rows), report["renderer"],
      "%dx%d%s" % (report["frame"]["width"], report["frame"]["height"], " with alpha" * report["frame"]["alpha"]),
      sum(1 for row in rows if None not in row["largest"] + (row["tolerance"] or [None]) and len(row["largest"]) == 4))
PYTHON
}

# 1. Every square agrees, with each renderer, at three sizes.
for renderer in fixed shaders; do
    for size in 800x600 517x389 1024x768; do
        rm -rf "$WORK/report" && mkdir "$WORK/report"
        started=$(date +%s%N)
        run --check --renderer "$renderer" --size "$size" --check-report "$WORK/report" >"$WORK/table" 2>"$WORK/err"
        status=$?
        milliseconds=$(( ($(date +%s%N) - started) / 1000000 ))
        [ "$status" -eq 0 ] || fail "--check $renderer $size: status $status: $(grep -v ' agrees$' "$WORK/table")" \
            "$(cat "$WORK/err")"
        said=$(besides_progress "$WORK/err" complete)
        [ -n "$said" ] && fail "--check $renderer $size said: $said"
        [ "$(head -n1 "$WORK/table")" = "Layerfold texture environment check" ] ||
            fail "--check $renderer $size: the table starts '$(head -n1 "$WORK/table")'"
        # The check's own RGBA8 target keeps alpha.
        grep -q "^drawn by: --renderer $renderer, in a $size frame with alpha$" "$WORK/table" ||
            fail "--check $renderer $size: the table does not say how it drew: $(head -n6 "$WORK/table")"
        rows=$(grep -cE '^(combinations|grid|combine) ' "$WORK/table")
        read -r squares agree wrong unchecked pixels listed agreeing wrongs uncheckeds counted said frame with alpha \
            withAlpha <<<"$(summary "$WORK/report/check.json")"
        [ "$squares $agree $wrong $unchecked" = "232 232 0 0" ] ||
            fail "--check $renderer $size: check.json sums up $squares squares, $agree agree, $wrong wrong," \
                "$unchecked not checked"
        [ "$listed $agreeing $wrongs $uncheckeds $counted" = "$squares $agree $wrong $unchecked $pixels" ] ||
            fail "--check $renderer $size: check.json's rows ($listed, $agreeing, $wrongs, $uncheckeds," \
                "$counted pixels) are not its summary"
        [ "$rows" -eq "$squares" ] || fail "--check $renderer $size: $rows rows in the table, $squares in check.json"
        [ "$said $frame $with $alpha" = "$renderer $size with alpha" ] ||
            fail "check.json says $said $frame $with $alpha, not $renderer $size with alpha"
        [ "$withAlpha" -eq "$squares" ] || fail "--check $renderer $size: $withAlpha of $squares rows compared alpha"
        tail -n1 "$WORK/table" | grep -q "^232 squares: 232 agree, 0 wrong, 0 not checked; $pixels pixels compared" ||
            fail "--check $renderer $size: the table ends '$(tail -n1 "$WORK/table")'"
        [ "$(ls "$WORK/report")" = "check.json" ] || fail "nothing is wrong, yet the report holds $(ls "$WORK/report")"
        pass "--check --renderer $renderer --size $size: $squares squares, $pixels pixels agree (${milliseconds} ms)"
    done
done

# 2. A report folder that is not there yet is made, with its missing parents.
run --check --size 517x389 --check-report "$WORK/reports/new/" >"$WORK/table" 2>"$WORK/err" ||
    fail "--check-report into a missing folder: status $?: $(cat "$WORK/err")"
said=$(besides_progress "$WORK/err" complete)
[ -n "$said" ] && fail "--check-report into a missing folder said: $said"
[ "$(ls "$WORK/reports/new")" = "check.json" ] || fail "the missing report folder holds '$(ls "$WORK/reports/new")'"
read -r squares agree _ <<<"$(summary "$WORK/reports/new/check.json")"
[ "$squares $agree" = "232 232" ] || fail "the report in the folder made says $squares squares, $agree agree"
pass "--check-report into a folder two levels below what is there: made, check.json written"

# What the user gets wrong: one line, status 2. A file in the way of the
# folder or above it, and a folder that cannot be made (in /sys, which refuses
# even root), are refused before the check.
printf 'not a folder' >"$WORK/plain-file"
refusals=(
    "2|layerfold: --check-report: $WORK/plain-file is not a folder|--check --check-report $WORK/plain-file"
    "2|layerfold: --check-report: $WORK/plain-file is not a folder|--check --check-report $WORK/plain-file/report"
    "2|layerfold: --check-report: cannot create /sys/layerfold-report: |--check --check-report /sys/layerfold-report/deeper"
    "2|layerfold: --view does not go with --check|--check --view grid"
    "2|layerfold: --check-report needs --check|--render $WORK/x.png --check-report $WORK"
)
# Refused before the check: nothing drawn, nothing printed.
for row in "${refusals[@]}"; do
    expect_refusal "$row"
done
[ -e "$WORK/check.json" ] && fail "a refused check wrote its report"
pass "${#refusals[@]} refusals: one line each, status 2, before anything is checked"

# A folder that is there but takes no files (/proc, so that root is refused
# too): the table, then one line and status 2.
run --check --check-report /proc >"$WORK/out" 2>"$WORK/err"
got=$?
[ "$got" -eq 2 ] || fail "--check-report /proc gave status $got: $(cat "$WORK/err")"
said=$(besides_progress "$WORK/err" complete)
[ "$(wc -l <<<"$said")" -eq 1 ] && grep -q "^layerfold: --check-report: /proc/check.json: " <<<"$said" ||
    fail "--check-report /proc said: $(cat "$WORK/err")"
grep -q "^232 squares: 232 agree" "$WORK/out" || fail "--check-report /proc printed no table: $(tail -n2 "$WORK/out")"
pass "a folder that takes no files: the table, then one line and status 2"

# 3. A driver answering glGetString as OpenGL 1.5 without the shading
# language (a preloaded module): the table heads with what the driver says,
# fixed function's check passes and the shaders' is refused with status 1.
older=$(older_driver)
LD_PRELOAD="$older" run --check >"$WORK/table" 2>"$WORK/err" ||
    fail "--check on the older driver: status $?: $(cat "$WORK/err")"
[ "$(sed -n 3p "$WORK/table")" = "version:  1.5 (the shading language hidden)" ] ||
    fail "the table does not give the driver's version: $(head -n5 "$WORK/table")"
LD_PRELOAD="$older" run --check --renderer shaders >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" -eq 1 ] || fail "without the shading language --check --renderer shaders gave status $status"
[ "$(cat "$WORK/err")" = "layerfold: --renderer shaders: this driver has no OpenGL 2.0 or GL_ARB_shading_language_100" ] ||
    fail "without the shading language it said: $(cat "$WORK/err")"
pass "the older driver: its strings head the table, its fixed function agrees, its shaders are refused"

# 4. A frame too large for the memory there is: one line and status 1, no
# crash. (The sanitizers' runtime reserves more address space than any such
# limit leaves, so a sanitized build is not held to one.) llvmpipe draws on
# the program's own thread here: its threads, one per core, each reserve
# address space of their own, so the limit would leave room for the frame on
# some machines and not even for the driver's start on others.
if ! ldd "$PROGRAM" | grep -q libasan; then
    (ulimit -v 2500000 && LP_NUM_THREADS=0 run --check --size 8192x8192) >"$WORK/out" 2>"$WORK/err"
    status=$?
    [ "$status" -eq 1 ] || fail "--check at 8192x8192 in 2.5 GB gave status $status: $(cat "$WORK/err")"
    [ "$(besides_progress "$WORK/err")" = "layerfold: --check: not enough memory to check a 8192x8192 frame" ] ||
        fail "--check at 8192x8192 in 2.5 GB said: $(cat "$WORK/err")"
    pass "a frame too large for the memory: one line, status 1"
fi
