# Sourced by the tests that hold the page against the desktop program, with
# their arguments [DESKTOP_BUILD [KEEP_FOLDER]] and $root set: $program is the
# desktop's layerfold, $keep the folder the test's files stay in, and the
# page (build-web/site) is served on $port.
program=$(realpath "${1:-$root/build}")/layerfold
keep=${2:-$(mktemp -d)}
mkdir -p "$keep"
site=$root/build-web/site
[ -f "$site/layerfold.wasm" ] || { echo "FAIL: no $site: run scripts/build-web.sh" >&2; exit 1; }
source "$root/tests/web/serve_site.sh" "$site" "$keep/server.log"
