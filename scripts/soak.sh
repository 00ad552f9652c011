#!/usr/bin/env bash
# Drives the real program with random keys and mouse moves for a while under a
# virtual X server of its own and watches its resident memory. Not part of the
# test suite: it takes minutes.
#   scripts/soak.sh [minutes] [program]    (default 3; without a program it
#                                           builds one in build-soak/)
# Exits non-zero when the program dies, does not end with status 0 on Escape,
# or its resident memory at the end is more than 10 % above the first sample
# after the warm-up (see below), or it keeps more GL textures or display lists
# alive than one scene holds, or leaves any alive at exit.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1
root=$PWD

minutes=${1:-3}
if ! [[ $minutes =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/soak.sh [minutes] [program]" >&2
    exit 2
fi

scripts/install-deps.sh test || exit 1
if [ $# -ge 2 ]; then
    program=$(realpath "$2")
else
    cmake -S . -B build-soak -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAYERFOLD_BUILD_TESTS=OFF >/dev/null \
        && cmake --build build-soak --target layerfold || exit 1
    program=$root/build-soak/layerfold
fi
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }

work=$(mktemp -d /tmp/layerfold-soak-XXXXXX)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/stderr" ]; then
        echo "--- program's standard error (last lines):" >&2
        tail -n 20 "$work/stderr" >&2
    fi
    exit 1
}

# 800 x 600, so F1 finds the full-screen mode the start-up file asks for.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

mkdir "$work/run"
cp -r data "$work/run/data"
printf 'width = 800\nheight = 600\ncolorbit = 16\nfullscreen = n\nlanguage = 0\n' >"$work/run/data/init.txt"
# A small library preloaded into the program counts its live GL textures and
# display lists as they are made and released.
g++ -std=c++17 -O2 -shared -fPIC -o "$work/gl_object_counter.so" tests/soak/gl_object_counter.cpp -ldl \
    || fail "cannot build the GL object counter"
counts=$work/gl_objects
(cd "$work/run" && LAYERFOLD_GL_COUNT_FILE="$counts" LD_PRELOAD="$work/gl_object_counter.so" exec "$program") \
    >"$work/stdout" 2>"$work/stderr" &
program_pid=$!

alive() { kill -0 "$program_pid" 2>/dev/null; }

# wait_window [OLD_ID]: prints the id of the program's window, once one other
# than OLD_ID is there (F1 replaces the window).
wait_window() {
    local found
    for _ in $(seq 300); do
        alive || fail "the program ended"
        found=$(xdotool search --name '^Layerfold$' 2>/dev/null | head -n1)
        if [ -n "$found" ] && [ "$found" != "${1:-}" ]; then
            # Give the new window a moment to be shown before it takes the focus.
            sleep 0.5
            xdotool windowfocus --sync "$found" 2>/dev/null
            echo "$found"
            return 0
        fi
        sleep 0.1
    done
    fail "no window named Layerfold"
}

# hold KEY SECONDS: the program reads a key's state once a frame, after taking
# every waiting message, so a quick tap can come and go unseen; every key is
# held over a few frames.
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status" 2>/dev/null; }

keys=(1 2 r g b a z shift+r shift+a p l ctrl+l s h KP_Add KP_Subtract)
key_count=0
move_count=0
f1_count=0
mode=window
samples=()
# The resident size climbs for the first half minute or so, as the random
# input reaches new combinations of GL state (Mesa makes a shader variant for
# each and keeps it); growth is measured from the first sample after a round
# trip to full screen and back, when each kind of window and scene has been
# made once.
baseline=
baseline_time=

sample() {
    local rss
    rss=$(rss_kb)
    [ -n "$rss" ] || fail "the program ended"
    samples+=("$rss")
    if [ -z "$baseline" ] && [ "$f1_count" -ge 2 ]; then
        baseline=$rss
        baseline_time=$SECONDS
    fi
    read -r live_textures _ live_lists _ <"$counts"
    printf '%6d  %9d  %-10s  %6d  %6d  %4d  %8d  %5d\n' "$SECONDS" "$rss" "$mode" "$key_count" "$move_count" \
        "$f1_count" "$live_textures" "$live_lists"
}

window=$(wait_window) || exit 1
echo "== soak: $program for $minutes min (display $DISPLAY, pid $program_pid)"
printf '%6s  %9s  %-10s  %6s  %6s  %4s  %8s  %5s\n' "time s" "RSS kB" mode keys moves F1s textures lists
SECONDS=0
end=$((minutes * 60))
next_sample=0
next_f1=20
while [ "$SECONDS" -lt "$end" ]; do
    alive || fail "the program ended after $SECONDS s"
    if [ "$SECONDS" -ge "$next_sample" ]; then
        sample
        next_sample=$((next_sample + 10))
    fi
    if [ "$SECONDS" -ge "$next_f1" ]; then
        hold F1 0.2
        window=$(wait_window "$window") || exit 1
        f1_count=$((f1_count + 1))
        [ "$mode" = window ] && mode=fullscreen || mode=window
        next_f1=$((SECONDS + 17 + RANDOM % 7))
        continue
    fi
    if [ $((RANDOM % 5)) -eq 0 ]; then
        xdotool mousemove_relative -- $((RANDOM % 201 - 100)) $((RANDOM % 201 - 100))
        move_count=$((move_count + 1))
    else
        key=${keys[RANDOM % ${#keys[@]}]}
        case $key in
            s | h) hold "$key" "0.$((5 + RANDOM % 5))" ;;
            *) hold "$key" "0.$((1 + RANDOM % 2))" ;;
        esac
        key_count=$((key_count + 1))
    fi
    sleep "0.0$((RANDOM % 10))"
done
sample

xdotool windowfocus --sync "$window" 2>/dev/null
hold Escape 0.3
for _ in $(seq 150); do
    alive || break
    sleep 0.1
done
alive && fail "Escape did not end the program"
wait "$program_pid"
status=$?
program_pid=
[ "$status" -eq 0 ] || fail "exit status $status"
echo "ok: alive after $minutes min, Escape ended it with status 0"

first=${samples[0]}
last=${samples[-1]}
max=$(printf '%s\n' "${samples[@]}" | sort -n | tail -n1)
growth=$(awk -v a="$baseline" -v b="$last" 'BEGIN { printf "%+.1f", (b - a) * 100 / a }')
echo "RSS kB: first $first, last $last, max $max; after the warm-up ($baseline_time s) $baseline;" \
    "last against that: $growth %"
# A scene holds 28 catalogue textures and the font's texture and 256 lists;
# rebuilds must never hold more, and the exit must release them all.
read -r live_textures most_textures live_lists most_lists <"$counts"
echo "GL objects: at most $most_textures textures and $most_lists display lists alive; after exit" \
    "$live_textures and $live_lists"
[ "$most_textures" -eq 29 ] && [ "$most_lists" -eq 256 ] || fail "more GL objects alive than one scene holds"
[ "$live_textures" -eq 0 ] && [ "$live_lists" -eq 0 ] || fail "GL objects left alive after exit"
if awk -v a="$baseline" -v b="$last" 'BEGIN { exit !(b > a * 1.1) }'; then
    echo "FAIL: the resident memory grew by more than 10 %" >&2
    exit 1
fi
echo "ok: the resident memory grew by no more than 10 %"
