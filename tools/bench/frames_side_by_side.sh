#!/usr/bin/env bash
# Runs the frame benchmark of two builds in turns, round after round in one
# run, so both see the same machine load, and prints each benchmark's median
# per build and their ratio (after / before), with the spread of the rounds.
#   tools/bench/frames_side_by_side.sh BEFORE_BENCH AFTER_BENCH [ROUNDS] [FILTER]
# (each a layerfold_frame_bench; under an X server)
set -euo pipefail
before=$(realpath "$1")
after=$(realpath "$2")
rounds=${3:-7}
filter=${4:-frameUntilDrawn}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for round in $(seq "$rounds"); do
    for side in before after; do
        bench=$before
        [ "$side" = after ] && bench=$after
        "$bench" --benchmark_filter="$filter" --benchmark_min_time=0.3 --benchmark_format=csv 2>/dev/null |
            awk -F, -v side="$side" 'NR > 1 && $1 !~ /^"?name/ { gsub(/"/, "", $1); print side "," $1 "," $3 }' \
            >>"$work/times.csv"
    done
done
python3 - "$work/times.csv" <<'PY'
import csv, statistics, sys
times = {}
for side, name, real in csv.reader(open(sys.argv[1])):
    times.setdefault(name, {}).setdefault(side, []).append(float(real))
print("%-42s %12s %12s %7s  %s" % ("benchmark (median of rounds, us)", "before", "after", "ratio", "spread (max/min) before, after"))
for name, sides in times.items():
    # A benchmark only one build has cannot be compared.
    if len(sides) < 2:
        continue
    b, a = sides["before"], sides["after"]
    mb, ma = statistics.median(b), statistics.median(a)
    print("%-42s %12.1f %12.1f %7.3f  %.3f, %.3f" % (name, mb, ma, ma / mb if mb else 0, max(b) / min(b), max(a) / min(a)))
PY
