#!/usr/bin/env bash
# Takes the README's picture of the browser page: builds the page
# (scripts/build-web.sh), serves it on 127.0.0.1 and shoots it in headless
# Chromium, in the state its address names.
#   tools/web_screenshot.sh [OUT.png]   (default docs/screenshots/browser-page.png)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/screenshots/browser-page.png}")
cd "$root"
scripts/build-web.sh >/dev/null
work=$(mktemp -d)
# shellcheck source=../tests/web/serve_site.sh
. tests/web/serve_site.sh build-web/site "$work/server.log"
trap 'kill $server; rm -rf "$work"' EXIT
scripts/look-at-web-page.py "http://127.0.0.1:$port/?view=grid&texture0=5&texture1=16&lighting&inspect=372,452" \
    "$out" --size 900x720 --wait 3 >"$work/page.log" || { cat "$work/page.log" >&2; exit 1; }
echo "$out"
