#!/usr/bin/env bash
# Serves the browser program's page (scripts/build-web.sh makes it) on this
# machine only, and prints its address once the port is its own.
#   scripts/serve-web.sh [PORT]   (default 8025)
set -euo pipefail
site=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-web/site
[ -f "$site/index.html" ] || { echo "no page in $site: run scripts/build-web.sh first" >&2; exit 1; }
port=${1:-8025}
[[ $port =~ ^[0-9]+$ ]] && [ "$port" -ge 1 ] && [ "$port" -le 65535 ] ||
    { echo "serve-web.sh: '$port' is no port; give one from 1 to 65535: scripts/serve-web.sh PORT" >&2; exit 2; }
# The port is taken before the address is printed, so a busy one is said in
# a line of its own and no address of another server is given.
exec python3 - "$port" "$site" <<'PYTHON'
import errno
import functools
import http.server
import sys

port, site = int(sys.argv[1]), sys.argv[2]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=site)
try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
except OSError as error:
    if error.errno == errno.EADDRINUSE:
        sys.exit(f"serve-web.sh: port {port} is taken; choose another: scripts/serve-web.sh PORT")
    sys.exit(f"serve-web.sh: cannot serve on port {port}: {error.strerror}; choose another: scripts/serve-web.sh PORT")
print(f"http://127.0.0.1:{port}/", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PYTHON
