#!/usr/bin/env bash
# Serves the browser program's page (scripts/build-web.sh makes it) on this
# machine only, and prints its address.
#   scripts/serve-web.sh [PORT]   (default 8025)
set -euo pipefail
site=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-web/site
[ -f "$site/index.html" ] || { echo "no page in $site: run scripts/build-web.sh first" >&2; exit 1; }
port=${1:-8025}
echo "http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
