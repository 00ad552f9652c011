#!/usr/bin/env bash
# Times `layerfold --check` as a whole process for each renderer, from an
# empty shader cache (Mesa's cache switched off, so the driver compiles the
# code of every state again) and from a warm one, on every core and pinned to
# two (taskset -c 0,1, as on a small CI machine). With a second build, each
# row is timed for both, in turn, and the ratio of the medians is printed.
#   tools/bench/check_times.sh BUILD_DIR [BEFORE_BUILD_DIR] [RUNS]
# From the repository root, under an X server (DISPLAY).
set -euo pipefail
after=$(realpath "$1")/layerfold
before=
[ $# -ge 2 ] && [ -n "$2" ] && before=$(realpath "$2")/layerfold
runs=${3:-3}
for program in "$after" ${before:+"$before"}; do
    [ -x "$program" ] || { echo "no $program" >&2; exit 1; }
done
[ -d data ] || { echo "start it from the repository root (where data/ is)" >&2; exit 1; }

seconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.2f\n", ns / 1e9 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-8s %-5s %-9s %8s' renderer cache cores "after s"
[ -n "$before" ] && printf ' %9s %6s' "before s" ratio
printf '\n'
for pinned in no yes; do
    pin=()
    [ "$pinned" = yes ] && pin=(taskset -c 0,1)
    for renderer in fixed shaders; do
        for cache in empty warm; do
            cacheSetting=(env)
            [ "$cache" = empty ] && cacheSetting=(env MESA_SHADER_CACHE_DISABLE=true)
            check=("${pin[@]}" "${cacheSetting[@]}")
            # The warm rows' cache filled first.
            "$after" --check --renderer "$renderer" >/dev/null 2>&1 || true
            afterTimes=() beforeTimes=()
            for _ in $(seq "$runs"); do
                afterTimes+=("$(seconds "${check[@]}" "$after" --check --renderer "$renderer")")
                [ -n "$before" ] && beforeTimes+=("$(seconds "${check[@]}" "$before" --check --renderer "$renderer")")
            done
            afterMedian=$(printf '%s\n' "${afterTimes[@]}" | median)
            printf '%-8s %-5s %-9s %8s' "$renderer" "$cache" "$([ "$pinned" = yes ] && echo 0,1 || nproc)" \
                "$afterMedian"
            if [ -n "$before" ]; then
                beforeMedian=$(printf '%s\n' "${beforeTimes[@]}" | median)
                printf ' %9s %6s' "$beforeMedian" "$(awk -v a="$afterMedian" -v b="$beforeMedian" \
                    'BEGIN { printf "%.2f", a / b }')"
            fi
            printf '\n'
        done
    done
done
echo "medians of $runs runs each, whole process from start to exit"
