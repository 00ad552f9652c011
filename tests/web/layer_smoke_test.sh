#!/usr/bin/env bash
# The browser layer alone (tests/web/layer_smoke.cpp) in headless Chromium:
# its window makes a WebGL context, its frames run, and keys tapped on the
# page reach the window procedure as the virtual-key codes the desktop gets.
# Needs scripts/build-web.sh to have run.
#   tests/web/layer_smoke_test.sh [KEEP_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export NODE_PATH=/usr/share/nodejs
cmake --build "$root/build-web/program" --target layerfold_web_layer_smoke >/dev/null
keep=${1:-$(mktemp -d)}
site=$keep/site
install -d "$site"
install -m 644 "$root/tests/web/layer_smoke.html" "$root/build-web/program/layer_smoke.js" \
    "$root/build-web/program/layer_smoke.wasm" "$site/"
# shellcheck source=tests/web/serve_site.sh
source "$root/tests/web/serve_site.sh" "$site" "$keep/server.log"

failures=0
# name, window size, keys tapped, the pixel expected at (10, 10)
while read -r name size keys expected; do
    presses=()
    [ "$keys" = - ] || for key in ${keys//,/ }; do presses+=(--press "$key"); done
    report=$("$root/scripts/look-at-web-page.py" "http://127.0.0.1:$port/layer_smoke.html" "$keep/$name.png" \
        --size "$size" --wait 1 --pixel 10,10 "${presses[@]}") || true
    echo "$report" >"$keep/$name.txt"
    pixel=$(sed -n 's/^pixel at 10,10: //p' <<<"$report")
    frames=$(sed -n 's/^frames drawn in .* after the start: //p' <<<"$report")
    if [ "$pixel" != "${expected//_/ }" ] || ! [ "${frames:-0}" -gt 0 ] 2>/dev/null; then
        echo "FAIL $name: pixel '$pixel', expected '${expected//_/ }'; frames '$frames' (report and screenshot in $keep)"
        failures=$((failures + 1))
    else
        echo "ok   $name: pixel $pixel after $frames frames"
    fi
done <<'CASES'
no-key 800x600 - 128_128_128_255
g-makes-green 800x600 KeyG 0_255_0_255
last-key-counts 640x480 KeyB,KeyR 255_0_0_255
CASES
exit $((failures > 0))
