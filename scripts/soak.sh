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
# The program tests' X tool and the GL object counter are built with the tests.
targets=(layerfold_x_probe layerfold_gl_object_counter)
[ $# -ge 2 ] || targets+=(layerfold)
cmake --preset soak >/dev/null && cmake --build --preset soak --target "${targets[@]}" || exit 1
program=${2:-build-soak/layerfold}
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }

# Screenshots of a failure go beside the build, out of the repository.
export LAYERFOLD_FAILURE_DIR=${LAYERFOLD_FAILURE_DIR:-$root/build-soak/soak-failures}
source tests/program/lib.sh "$program" build-soak/tests/layerfold_x_probe "$root"
trap 'exit 130' INT

# 800 x 600, so F1 finds the full-screen mode the start-up file asks for.
start_xvfb 800x600
prepare_run 'width = 800\nheight = 600\ncolorbit = 16\nfullscreen = n\nlanguage = 0\n'
# A small library preloaded into the program counts its live GL textures and
# display lists as they are made and released.
counts=$WORK/gl_objects
LAYERFOLD_GL_COUNT_FILE=$counts LD_PRELOAD=$root/build-soak/tests/soak/liblayerfold_gl_object_counter.so \
    start_program

alive() { kill -0 "$PROGRAM_PID" 2>/dev/null; }

# focused_window: the program's window, with the focus for the keys that follow.
focused_window() {
    local found
    found=$(wait_window Layerfold)
    focus "$found"
    echo "$found"
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$PROGRAM_PID/status" 2>/dev/null; }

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

window=$(focused_window)
echo "== soak: $PROGRAM for $minutes min (display $DISPLAY, pid $PROGRAM_PID)"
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
        press "$window" F1
        wait_gone "$window"
        window=$(focused_window)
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

press "$window" Escape
wait_exit 15
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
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
