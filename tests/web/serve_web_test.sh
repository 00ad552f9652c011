#!/usr/bin/env bash
# scripts/serve-web.sh: on a free port it prints the address and serves the
# site's page there; on a port another program holds it says so in one line
# on standard error, prints no address and ends with a non-zero status; a
# port that is no number is refused the same way.
# Needs scripts/build-web.sh to have run. The argument (a desktop build) is
# not used.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
site=$root/build-web/site
[ -f "$site/index.html" ] || { echo "FAIL: no $site: run scripts/build-web.sh" >&2; exit 1; }
keep=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$keep"' EXIT
failed=0

# Waits until FILE has a whole first line (or PID has ended), then prints it.
first_line() {  # FILE PID
    for _ in $(seq 300); do
        if [ "$(wc -l <"$1")" -ge 1 ] || ! kill -0 "$2" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    head -n 1 "$1"
}

# A port held by another program: a listening socket of our own.
mkfifo "$keep/holder"
python3 -c '
import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
print(s.getsockname()[1], flush=True)
time.sleep(3600)' >"$keep/holder" &
pids+=($!)
read -r busy <"$keep/holder"

while IFS='|' read -r name port expected; do
    name=$(echo $name) port=$(echo $port) expected=$(echo $expected)
    port=${port//BUSY/$busy}
    expected=${expected//BUSY/$busy}
    status=0
    # A refusal is at once; a server that starts instead is stopped, and said.
    timeout 20 "$root/scripts/serve-web.sh" "$port" >"$keep/$name.out" 2>"$keep/$name.err" </dev/null || status=$?
    problems=()
    [ "$status" -ne 124 ] || problems+=("it did not end: it served instead of refusing, until stopped after 20 s")
    [ "$status" -ne 0 ] || problems+=("it ended with status 0")
    [ ! -s "$keep/$name.out" ] || problems+=("it printed on standard output: $(cat "$keep/$name.out")")
    [ "$(cat "$keep/$name.err")" = "$expected" ] ||
        problems+=("its standard error is not the one line '$expected' but: $(cat "$keep/$name.err")")
    if [ ${#problems[@]} -gt 0 ]; then
        printf 'FAIL: serve-web.sh %s (%s): %s\n' "$port" "$name" "$(IFS=';'; echo "${problems[*]}")"
        failed=1
    else
        echo "ok   serve-web.sh $port ($name): status $status, '$expected'"
    fi
done <<'CASES'
busy port  | BUSY  | serve-web.sh: port BUSY is taken; choose another: scripts/serve-web.sh PORT
no number  | 80a   | serve-web.sh: '80a' is no port; give one from 1 to 65535: scripts/serve-web.sh PORT
too large  | 65536 | serve-web.sh: '65536' is no port; give one from 1 to 65535: scripts/serve-web.sh PORT
CASES

# A free port: the address, then the page served there.
free=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$root/scripts/serve-web.sh" "$free" >"$keep/free.out" 2>"$keep/free.err" </dev/null &
server=$!
pids+=($server)
address=$(first_line "$keep/free.out" "$server")
if [ "$address" != "http://127.0.0.1:$free/" ]; then
    echo "FAIL: serve-web.sh $free printed '$address', not its address; standard error: $(cat "$keep/free.err")"
    failed=1
elif ! python3 - "$address" "$site/index.html" <<'PYTHON'; then
import sys
import urllib.request

address, index = sys.argv[1:3]
served = urllib.request.urlopen(address).read()
if served != open(index, "rb").read():
    sys.exit(f"FAIL: {address} served {len(served)} bytes that are not the site's index.html")
PYTHON
    failed=1
else
    echo "ok   serve-web.sh $free: printed $address and served the site's index.html there"
fi
exit $failed
