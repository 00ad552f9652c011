#!/usr/bin/env bash
# Fuzzes the BMP decoder with libFuzzer for a while and prints libFuzzer's
# final statistics. Exits non-zero when the fuzzer finds a crash, a leak, a
# timeout, an allocation over the limit or undefined behaviour; the input that
# caused it is kept in build-fuzz/findings/.
#   scripts/fuzz.sh [seconds]    (default 60)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=${1:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [seconds]" >&2
    exit 2
fi

scripts/install-deps.sh test
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLAYERFOLD_BUILD_FUZZERS=ON -DLAYERFOLD_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz --target fuzz_bmp_reader

# The fuzzer adds the inputs it finds to its corpus: it works on a copy, so
# the committed seeds stay as they are.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/fuzz/corpus/bmp/* "$corpus"/
findings=build-fuzz/findings
log=build-fuzz/fuzz_bmp_reader.log
mkdir -p "$findings"

echo "== fuzzing the BMP decoder for $seconds s (log: $log)"
status=0
build-fuzz/tests/fuzz/fuzz_bmp_reader "$corpus" -max_total_time="$seconds" -max_len=65536 \
    -malloc_limit_mb=64 -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1 || status=$?
grep -E '^(stat::|Done )' "$log" || true
if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "fuzz_bmp_reader found a problem (status $status): see $findings/ and $log" >&2
fi
exit "$status"
