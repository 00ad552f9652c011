#!/usr/bin/env bash
# Times the start of two builds' programs to their first frame (process
# start to the first buffer swap, where a preloaded stop ends it), in turns
# in one run, and prints each build's median and spread and their ratio.
#   tools/bench/start_side_by_side.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR [RUNS]
# (build dirs configured with -DLAYERFOLD_BUILD_BENCHMARKS=ON; from the
# repository root, under an X server)
set -euo pipefail
runs=${3:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run"
cp -r data "$work/run/data"
printf 'fullscreen = n\n' >"$work/run/data/init.txt"
for side in before after; do
    build=$(realpath "$1")
    [ "$side" = after ] && build=$(realpath "$2")
    [ -f "$build/bench/liblayerfold_first_frame_stop.so" ] ||
        { echo "no $build/bench/liblayerfold_first_frame_stop.so" >&2; exit 1; }
    echo "$build" >"$work/$side.dir"
done
for _ in $(seq "$runs"); do
    for side in before after; do
        build=$(cat "$work/$side.dir")
        start=$(date +%s%N)
        (cd "$work/run" && LD_PRELOAD=$build/bench/liblayerfold_first_frame_stop.so "$build/layerfold" >/dev/null 2>&1) || true
        end=$(date +%s%N)
        echo $(((end - start) / 1000000)) >>"$work/$side.ms"
    done
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
spread() { sort -n "$1" | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%d..%d", lo, hi }'; }
before=$(median "$work/before.ms")
after=$(median "$work/after.ms")
echo "start to the first frame, before: median ${before} ms of $runs ($(spread "$work/before.ms") ms)"
echo "start to the first frame, after:  median ${after} ms of $runs ($(spread "$work/after.ms") ms)"
awk -v b="$before" -v a="$after" 'BEGIN { printf "ratio after / before: %.3f\n", a / b }'
