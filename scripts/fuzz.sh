#!/usr/bin/env bash
# Fuzzes the BMP and PNG decoders and the start-up file's line reader with libFuzzer,
# each for a while, and prints libFuzzer's final statistics. Exits non-zero when the fuzzer finds a crash, a leak, a
# timeout, an allocation over the limit or undefined behaviour; the input that
# caused it is kept in build-fuzz/findings/.
#   scripts/fuzz.sh [seconds]    (each target; default 60)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=${1:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [seconds]" >&2
    exit 2
fi

scripts/install-deps.sh test
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_bmp_decoder fuzz_png_decoder fuzz_config_line

findings=build-fuzz/findings
mkdir -p "$findings"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT

# fuzz TARGET CORPUS_NAME MAX_LEN [MALLOC_LIMIT_MB]: runs one target on a copy
# of its seeds, so the committed corpus stays as it is.
fuzz() {
    local target=$1 seeds=$2 max_len=$3 malloc_limit=${4:-64}
    local work="$corpus/$seeds" log="build-fuzz/$target.log" status=0
    mkdir -p "$work"
    cp "tests/fuzz/corpus/$seeds"/* "$work"/
    echo "== $target for $seconds s (log: $log)"
    "build-fuzz/tests/fuzz/$target" "$work" -max_total_time="$seconds" -max_len="$max_len" \
        -malloc_limit_mb="$malloc_limit" -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1 || status=$?
    grep -E '^(stat::|Done )' "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log" >&2
        echo "$target found a problem (status $status): see $findings/ and $log" >&2
    fi
    return "$status"
}

status=0
fuzz fuzz_bmp_decoder bmp 65536 || status=$?
# A short file may rightly declare a picture up to the decoder's 256 MiB limit.
fuzz fuzz_png_decoder png 16384 320 || status=$?
fuzz fuzz_config_line config 4096 || status=$?
exit "$status"
