#!/usr/bin/env bash
# Runs the proof on Mesa's other drivers, not only llvmpipe: on softpipe and
# on zink over lavapipe, the two renderers' frames are held against each
# other (the exactness tests) and `layerfold --check` must pass with either
# renderer, naming the driver it was given. The build folder comes from
# scripts/test.sh (build-test/ by default):
#   scripts/test-drivers.sh [BUILD_DIR] [DRIVER...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${1:-build-test}
shift || true
drivers=("$@")
[ ${#drivers[@]} -gt 0 ] || drivers=(softpipe zink)
[ -x "$build/layerfold" ] || { echo "no $build/layerfold: run scripts/test.sh first" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$build" "${drivers[@]}"
fi

failed=0
for driver in "${drivers[@]}"; do
    echo "== $driver: the renderers' frames and the quad's cut"
    tests/with_driver.sh "$driver" ctest --test-dir "$build" \
        -R '^(program\.renderer_exactness_test|display\.QuadDiagonalProbe\..*)$' --output-on-failure ||
        failed=$((failed + 1))
    for renderer in fixed shaders; do
        echo "== $driver: layerfold --check --renderer $renderer"
        report=$(mktemp -d /tmp/layerfold-driver-check-XXXXXX)
        status=0
        tests/with_driver.sh "$driver" "$build/layerfold" --check --renderer "$renderer" \
            >"$report/table" 2>"$report/err" || status=$?
        name=$(sed -n 's/^renderer: //p' "$report/table")
        if [ "$status" -ne 0 ] || ! grep -qi "$driver" <<<"$name"; then
            echo "FAIL: --check --renderer $renderer on $driver: status $status, renderer '$name'"
            grep -v ' agrees$' "$report/table" | sed 's/^/  /'
            sed 's/^/  stderr: /' "$report/err"
            failed=$((failed + 1))
        else
            tail -n 1 "$report/table"
        fi
        rm -rf "$report"
    done
done
echo "$failed failures on ${drivers[*]}"
exit $((failed > 0))
