#!/usr/bin/env bash
# Builds the browser program and runs its tests in headless Chromium, each
# against the desktop program built in build/ (scripts/test.sh builds it):
#   scripts/test-web.sh
# Not part of scripts/test.sh yet.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/build-web.sh >/dev/null
[ -x build/layerfold ] || { echo "no build/layerfold: run scripts/test.sh or scripts/run.sh first" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$@"
fi
failed=0
for test in tests/web/*_test.sh; do
    echo "== $test"
    if [ "$(basename "$test")" = layer_smoke_test.sh ]; then
        "$test" || failed=$((failed + 1))
    else
        "$test" build || failed=$((failed + 1))
    fi
done
echo "$failed of $(ls tests/web/*_test.sh | wc -l) web tests failed"
exit $((failed > 0))
