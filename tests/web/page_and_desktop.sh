# Sourced by the tests that hold the page against the desktop program, with
# their arguments [DESKTOP_BUILD [KEEP_FOLDER]]: sets $program, $keep and
# $site, and serves the site on $port.
program=$(realpath "${1:-$root/build}")/layerfold
keep=${2:-$(mktemp -d)}
mkdir -p "$keep"
site=$root/build-web/site
[ -f "$site/layerfold.wasm" ] || { echo "FAIL: no $site: run scripts/build-web.sh" >&2; exit 1; }
# shellcheck source=tests/web/serve_site.sh
source "$root/tests/web/serve_site.sh" "$site" "$keep/server.log"
