#!/usr/bin/env bash
# Times, side by side in one run, `layerfold --render` of one 800 x 600 frame
# (process start to the file written) and a start of the program to its first
# frame (process start to its first buffer swap, where a preloaded stop ends
# it). Prints the medians and their ratio.
#   tools/bench/render_vs_start.sh BUILD_DIR [RUNS]   (from the repository root, under an X server)
set -euo pipefail
build=$(realpath "$1")
runs=${2:-15}
stop=$build/bench/liblayerfold_first_frame_stop.so
[ -f "$stop" ] || { echo "no $stop: configure with -DLAYERFOLD_BUILD_BENCHMARKS=ON" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A start-up file for a window, so no question is asked.
mkdir -p "$work/run"
cp -r data "$work/run/data"
printf 'fullscreen = n\n' >"$work/run/data/init.txt"

milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/render.ms"
: >"$work/start.ms"
for _ in $(seq "$runs"); do
    (cd "$work/run" && milliseconds "$build/layerfold" --render "$work/frame.png") >>"$work/render.ms"
    (cd "$work/run" && LD_PRELOAD=$stop milliseconds "$build/layerfold") >>"$work/start.ms"
done
render=$(median <"$work/render.ms")
start=$(median <"$work/start.ms")
echo "--render, start to file written: median ${render} ms of $runs"
echo "start to the first frame:        median ${start} ms of $runs"
awk -v r="$render" -v s="$start" 'BEGIN { printf "ratio: %.2f\n", r / s }'
