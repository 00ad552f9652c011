#!/usr/bin/env bash
# Builds the browser program and runs its tests in headless Chromium, each
# against the desktop program of build-test/ (scripts/test.sh builds it) or
# build/ (scripts/run.sh), or of the build folder given:
#   scripts/test-web.sh [DESKTOP_BUILD]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/build-web.sh >/dev/null
desktop=${1:-}
for folder in ${desktop:+"$desktop"} build-test build; do
    [ -x "$folder/layerfold" ] && { desktop=$folder; break; }
done
[ -n "$desktop" ] || { echo "no desktop program: run scripts/test.sh or scripts/run.sh first" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$@"
fi
failed=0
for test in tests/web/*_test.sh; do
    echo "== $test"
    if [ "$(basename "$test")" = layer_smoke_test.sh ]; then
        "$test" || failed=$((failed + 1))
    else
        "$test" "$desktop" || failed=$((failed + 1))
    fi
done
echo "$failed of $(ls tests/web/*_test.sh | wc -l) web tests failed"
exit $((failed > 0))
