#!/usr/bin/env bash
# Times the user pictures' way to a texture against the decoders' floors, side
# by side in one run: the 6000 × 4000 JPEG to 1024 × 1024 against
# `djpeg -scale 1/8` on the same file (at most 2×), and the 4000 × 3000 PNG
# against a plain libpng decode (at most 1.5×). Medians throughout.
#   tools/bench/user_pictures.sh [bench binary] [djpeg runs]
# djpeg comes from libjpeg-turbo-progs (scripts/install-deps.sh test).
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
bench="${1:-$root/build-test/bench/layerfold_user_picture_bench}"
runs="${2:-21}"
command -v djpeg >/dev/null || { echo "djpeg is missing: scripts/install-deps.sh test" >&2; exit 2; }
[ -x "$bench" ] || { echo "no benchmark at $bench (configure with LAYERFOLD_BUILD_BENCHMARKS=ON)" >&2; exit 2; }

csv="$(mktemp)"
trap 'rm -f "$csv"' EXIT
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$csv" --benchmark_out_format=csv | tee /dev/stderr | sed -n 's/^JPEG: \([^ ]*\) .*/\1/p' >"$csv.jpeg"
jpeg="$(cat "$csv.jpeg")"
rm -f "$csv.jpeg"

# The median of a benchmark, in milliseconds.
median() {
    awk -F, -v name="\"$1/real_time_median\"" '$1 == name {
        scale = $5 == "ns" ? 1e-6 : $5 == "us" ? 1e-3 : $5 == "s" ? 1e3 : 1
        printf "%.2f", $3 * scale }' "$csv"
}

# djpeg as a user would run it, process start included.
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    djpeg -scale 1/8 -outfile /dev/null "$jpeg"
    times+=($(( $(date +%s%N) - start )))
done
djpeg_ms=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.2f", t[int((NR + 1) / 2)] / 1e6 }')

jpeg_ms=$(median BM_JpegFileToPowerOfTwo)
png_ms=$(median BM_PngFileToPowerOfTwo)
libpng_ms=$(median BM_PngPlainLibpng)
awk -v j="$jpeg_ms" -v d="$djpeg_ms" -v p="$png_ms" -v l="$libpng_ms" -v runs="$runs" 'BEGIN {
    jr = j / d; pr = p / l
    printf "\nJPEG file to 1024x1024  %8.2f ms   djpeg -scale 1/8 (median of %d) %8.2f ms   ratio %.2f (limit 2.00) %s\n",
        j, runs, d, jr, jr <= 2 ? "ok" : "TOO SLOW"
    printf "PNG file to 1024x1024   %8.2f ms   plain libpng decode            %8.2f ms   ratio %.2f (limit 1.50) %s\n",
        p, l, pr, pr <= 1.5 ? "ok" : "TOO SLOW"
    exit (jr <= 2 && pr <= 1.5) ? 0 : 1
}'
