# Shared steps of the program tests: an X server of their own, a copy of the
# data in a temporary folder, the program started there, and ways to wait for
# its windows and its end.
# Usage from a test: source lib.sh "$@"  (arguments: program, x_probe, source dir)
set -u
PROGRAM=$(realpath "$1")
PROBE=$(realpath "$2")
SOURCE_DIR=$(realpath "$3")
WORK=$(mktemp -d /tmp/layerfold-program-XXXXXX)
# No start-up file of the tester's own (~/.config/layerfold/init.txt) takes part.
export XDG_CONFIG_HOME=$WORK/config
XVFB_PID=
PROGRAM_PID=
POINTER_PID=
EXIT_STATUS=

cleanup() {
    [ -n "$PROGRAM_PID" ] && kill -9 "$PROGRAM_PID" 2>/dev/null
    [ -n "$POINTER_PID" ] && kill "$POINTER_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
# A failure inside a command substitution ends the whole test.
trap 'exit 1' TERM
MAIN_PID=$$

# What stood on the screen when a test failed: the windows by name (a message
# box's name is its caption) and a screenshot kept beside the test's log.
describe_screen() {
    [ -n "${DISPLAY:-}" ] || return 0
    echo "--- windows on $DISPLAY:"
    xwininfo -root -tree 2>/dev/null | grep -E '^ +0x[0-9a-f]+ "' | sed -E 's/^ +//'
    local kept
    kept="${LAYERFOLD_FAILURE_DIR:-$PWD/program-failures}/$(basename "$0" .sh)-$(date +%H%M%S)-$$.png"
    mkdir -p "$(dirname "$kept")" && import -window root "png:$kept" 2>/dev/null &&
        echo "--- screenshot kept: $kept"
}

fail() {
    {
        echo "FAIL: $*"
        describe_screen
        if [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; then
            echo "program state: $(ps -o stat=,wchan= -p "$PROGRAM_PID")"
        fi
        if [ -s "$WORK/stderr" ]; then
            echo "--- program's standard error:"
            cat "$WORK/stderr"
        fi
    } >&2
    [ "$BASHPID" != "$MAIN_PID" ] && kill -s TERM "$MAIN_PID"
    exit 1
}

pass() { echo "ok: $*"; }

# start_xvfb WIDTHxHEIGHT: a fresh X server; DISPLAY points at it.
start_xvfb() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -f "$WORK/display"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$WORK/display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$WORK/display")"
    # The program must find the server accepting clients: x_probe answers 2
    # only when it cannot open the display.
    for _ in $(seq 100); do
        "$PROBE" find "no such window" >/dev/null 2>&1
        [ $? -ne 2 ] && return 0
        sleep 0.1
    done
    fail "Xvfb on $DISPLAY accepts no clients"
}

# park_pointer X Y: the pointer stays there while the client that moved it
# lives (Xvfb puts it back in the middle when the last client that moved it
# goes), so the program's cross can be kept out of a picture.
park_pointer() {
    local seen end=$(( SECONDS + 30 ))
    [ -n "$POINTER_PID" ] && kill "$POINTER_PID" 2>/dev/null
    POINTER_PID=
    while :; do
        # A client started while the server resets (when its last client has
        # gone) finds no server: another is started until one holds the pointer.
        if [ -z "$POINTER_PID" ] || ! kill -0 "$POINTER_PID" 2>/dev/null; then
            xdotool mousemove "$1" "$2" sleep 600 >/dev/null 2>&1 &
            POINTER_PID=$!
        fi
        seen=$(pointer_at "$1" "$2") && return 0
        [ "$SECONDS" -lt "$end" ] || fail "waited 30 s for the pointer at $1,$2; last seen: $seen"
        sleep 0.1
    done
}

# pointer_at X Y: true when the pointer is there; prints where it is.
pointer_at() {
    local where
    where=$(xdotool getmouselocation --shell 2>&1 | tr '\n' ' ')
    echo "$where"
    case "$where" in
        "X=$1 Y=$2 "*) return 0 ;;
    esac
    return 1
}

# wait_for SECONDS WHAT CHECK [ARGUMENT…]: CHECK again every tenth of a second
# until it succeeds; past SECONDS the test fails, saying what it waited for
# and what CHECK printed the last time.
wait_for() {
    local seconds=$1 what=$2 seen= end
    shift 2
    end=$(( SECONDS + seconds ))
    until seen=$("$@" 2>&1); do
        [ "$SECONDS" -lt "$end" ] || fail "waited $seconds s for $what; last seen: ${seen:-nothing}"
        sleep 0.1
    done
}

# prepare_run [INIT_TXT_CONTENT]: a fresh copy of data/; without an argument
# there is no start-up file.
prepare_run() {
    rm -rf "$WORK/run"
    mkdir -p "$WORK/run"
    cp -r "$SOURCE_DIR/data" "$WORK/run/data"
    rm -f "$WORK/run/data/init.txt"
    if [ $# -gt 0 ]; then
        printf '%b' "$1" >"$WORK/run/data/init.txt"
    fi
}

# start_program [ARGUMENT…]: the program in the run folder, with these arguments.
start_program() {
    (cd "$WORK/run" && exec "$PROGRAM" "$@") >"$WORK/stdout" 2>"$WORK/stderr" &
    PROGRAM_PID=$!
}

# wait_window NAME [SECONDS]: prints the id of the window named NAME once it
# is viewable (shown, so that it can take the focus).
wait_window() {
    local tries=$(( ${2:-30} * 10 )) found= state=
    for _ in $(seq "$tries"); do
        if found=$("$PROBE" find "$1" 2>/dev/null); then
            found=$(echo "$found" | head -n1)
            state=$("$PROBE" viewable "$found" 2>/dev/null) && { echo "$found"; return 0; }
        fi
        sleep 0.1
    done
    [ -n "$found" ] || fail "no window named '$1' within ${2:-30} s"
    fail "window '$1' ($found) is not shown within ${2:-30} s: ${state:-gone}"
}

# wait_gone ID [SECONDS]
wait_gone() {
    local tries=$(( ${2:-10} * 10 ))
    for _ in $(seq "$tries"); do
        "$PROBE" geometry "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "window $1 is still there after ${2:-10} s"
}

# focus WINDOW [SECONDS]: gives the window the input focus and waits until the
# X server says it has it; a window that is not yet shown cannot take it.
focus() {
    local tries=$(( ${2:-10} * 10 )) state= holder=
    for _ in $(seq "$tries"); do
        if state=$("$PROBE" viewable "$1" 2>/dev/null); then
            xdotool windowfocus "$1" 2>/dev/null
            holder=$("$PROBE" focused "$1" 2>/dev/null) && return 0
        fi
        sleep 0.1
    done
    fail "window $1 did not take the focus within ${2:-10} s: it is ${state:-gone}, the focus is on ${holder:-nothing known}"
}

# wait_exit [SECONDS]: EXIT_STATUS becomes the program's exit status.
wait_exit() {
    local tries=$(( ${1:-15} * 10 ))
    for _ in $(seq "$tries"); do
        if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
            wait "$PROGRAM_PID"
            EXIT_STATUS=$?
            PROGRAM_PID=
            return 0
        fi
        sleep 0.1
    done
    fail "the program did not end"
}

# press WINDOW KEY: gives the window the focus and types the key as real
# input (SDL ignores keys sent to a full-screen window as synthetic events).
# The key is held briefly, as a hand holds it (tap_keys_test.sh taps).
press() {
    focus "$1"
    xdotool keydown "$2"
    sleep 0.3
    xdotool keyup "$2" 2>/dev/null
    return 0
}

# answer_box NAME KEY: the message box named NAME, once shown, takes KEY and
# is gone before the test goes on, so the next key cannot reach it. Each box
# is a client of its own, and the next one may get the same window id: gone
# means no window of that id is named NAME any more.
answer_box() {
    local box tries=100
    box=$(wait_window "$1")
    press "$box" "$2"
    for _ in $(seq "$tries"); do
        "$PROBE" find "$1" 2>/dev/null | grep -qx "$box" || return 0
        sleep 0.1
    done
    fail "box '$1' ($box) is still up 10 s after $2"
}

# hold KEY SECONDS: KEY held down for SECONDS in the window that has the
# focus; held, not tapped, as the program looks at keys once a frame. How long
# it is held is what the caller tests (a held control keeps acting), so it
# stays a time.
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1" 2>/dev/null
    return 0
}

# decoration_becomes WINDOW borderless|decorated [SECONDS]
decoration_becomes() {
    local tries=$(( ${3:-5} * 10 ))
    for _ in $(seq "$tries"); do
        [ "$("$PROBE" decoration "$1" 2>/dev/null)" = "$2" ] && return 0
        sleep 0.1
    done
    fail "window $1 is not $2"
}

# picture_of WINDOW: a screenshot of the window (or "root") with the frame-rate
# figure (the first 8 columns of the top text row) blacked out, to a new file.
picture_of() {
    local file
    file=$(mktemp "$WORK/shot.XXXXXX")
    import -window "$1" "png:$file" || fail "no screenshot"
    blacked_out "$file" "0,0 87,15"
}

# settled_picture WINDOW: a picture of WINDOW (as picture_of) once three in a
# row are the same: the program has drawn what it was last told to.
settled_picture() {
    local last shot same=0 end=$(( SECONDS + 30 ))
    last=$(picture_of "$1")
    while [ "$same" -lt 2 ]; do
        [ "$SECONDS" -lt "$end" ] || fail "waited 30 s for the picture of $1 to stop changing"
        sleep 0.1
        shot=$(picture_of "$1")
        if differs "$shot" "$last"; then same=0; else same=$(( same + 1 )); fi
        last=$shot
    done
    echo "$last"
}

# picture_when WINDOW differs|same OTHER WHAT [SECONDS]: a picture of WINDOW
# (as picture_of) once it differs from, or is the same as, the picture OTHER;
# after SECONDS (30) the test fails, saying it waited for WHAT.
picture_when() {
    local window=$1 relation=$2 other=$3 what=$4 seconds=${5:-30} shot pixels
    local end=$(( SECONDS + seconds ))
    while :; do
        shot=$(picture_of "$window")
        if differs "$shot" "$other"; then
            [ "$relation" = differs ] && break
        else
            [ "$relation" = same ] && break
        fi
        if [ "$SECONDS" -ge "$end" ]; then
            [ "$relation" = differs ] && fail "waited $seconds s for $what: the picture of $window is still the one before"
            pixels=$(compare -metric AE "png:$shot" "png:$other" null: 2>&1)
            fail "waited $seconds s for $what: the picture of $window still differs from the one expected in ${pixels%% *} pixels"
        fi
        sleep 0.1
    done
    echo "$shot"
}

# wait_scene_drawn [WINDOW]: until the scene draws its numbers below the
# frame-rate figure (a window is shown before its scene has loaded its
# textures), then until its picture stops changing.
wait_scene_drawn() {
    wait_for 30 "the scene's numbers in ${1:-root}" numbers_lit "${1:-root}"
    settled_picture "${1:-root}" >/dev/null
}

# numbers_lit WINDOW: true when the box of the scene's numbers has a lit pixel.
numbers_lit() {
    local lit
    lit=$(import -window "$1" -crop 240x80+0+16 +repage png:- | convert png:- -format '%[fx:maxima]' info:)
    echo "brightest in the numbers' box: $lit"
    [ "$lit" != 0 ]
}

# preloaded MODULE: what LD_PRELOAD takes for that module of the tests' build
# (a path below tests/), after the sanitizers' runtime where the program is a
# sanitized build, as that must come first.
preloaded() {
    local module runtime
    module=$(dirname "$PROBE")/$1
    [ -f "$module" ] || fail "no $module: build the tests first"
    runtime=$(ldd "$PROGRAM" | awk '/libasan/ {print $3}')
    echo "${runtime:+$runtime }$module"
}

# older_driver: the module that hides the shading language (tests/old_driver/).
older_driver() { preloaded old_driver/liblayerfold_without_shading_language.so; }

# wrong_driver: the module that gets the texture environment setting named by
# LAYERFOLD_WRONG_TEXTURE_ENV wrong (tests/wrong_driver/).
wrong_driver() { preloaded wrong_driver/liblayerfold_wrong_texture_env.so; }

# blacked_out PICTURE "X0,Y0 X1,Y1": a copy, in a new file, with that box
# (corners from the top left, both inside it) painted black.
blacked_out() {
    local file
    file=$(mktemp "$WORK/blacked.XXXXXX")
    convert "png:$1" -fill black -draw "rectangle ${2/ /,}" "png:$file" || fail "cannot black out $2 of $1"
    echo "$file"
}

# lit_pixels PICTURE "X0,Y0 X1,Y1": how many pixels of that box (corners from
# the top left, both inside it) are not black.
lit_pixels() {
    local corner=${2% *} far=${2#* }
    local x0=${corner%,*} y0=${corner#*,} x1=${far%,*} y1=${far#*,}
    convert "png:$1" -crop "$(( x1 - x0 + 1 ))x$(( y1 - y0 + 1 ))+$x0+$y0" +repage -threshold 0 \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

# differs A B: true when the two pictures differ in any pixel.
differs() {
    local pixels
    pixels=$(compare -metric AE "png:$1" "png:$2" null: 2>&1)
    case "${pixels%% *}" in
        '' | *[!0-9.e+]*) fail "cannot compare pictures: $pixels" ;;
    esac
    [ "${pixels%% *}" != 0 ]
}

# expect_refusal "STATUS|LINE|ARGUMENTS": the program, run through the test's
# run() with ARGUMENTS, ends with STATUS, one line on standard error that
# starts with LINE, and nothing on standard output.
expect_refusal() {
    local status line arguments got
    IFS='|' read -r status line arguments <<<"$1"
    # shellcheck disable=SC2086
    run $arguments >"$WORK/out" 2>"$WORK/err"
    got=$?
    [ "$got" -eq "$status" ] || fail "$arguments: status $got, not $status: $(cat "$WORK/err")"
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "$arguments: not one line: $(cat "$WORK/err")"
    case "$(cat "$WORK/err")" in
        "$line"*) ;;
        *) fail "$arguments: said '$(cat "$WORK/err")', not '$line…'" ;;
    esac
    [ -s "$WORK/out" ] && fail "$arguments: printed $(head -n3 "$WORK/out")"
    return 0
}

# besides_progress FILE [complete]: FILE's lines but the progress line's, and
# a line for each fault of those: a check that runs past two seconds writes
# "layerfold --check: N of T squares...", a line each as standard error is no
# terminal here, N growing, the last without the dots and, where the check
# ended (complete), with every square. How long a check runs varies, so the
# lines are held to their form wherever they appear.
besides_progress() {
    python3 - "$@" <<'PYTHON'
import re, sys
pattern = re.compile(r"layerfold --check: +(\d+) of (\d+) squares(\.\.\.)?$")
lines = open(sys.argv[1]).read().splitlines()
shown = [match for match in map(pattern.match, lines) if match]
for line in lines:
    if not pattern.match(line):
        print(line)
counts = [(int(match.group(1)), int(match.group(2))) for match in shown]
if counts != sorted(counts) or len({total for _, total in counts}) > 1:
    print("the progress lines' counts do not grow towards one total:", counts)
for done, total in counts[:-1]:
    if done >= total:
        print("a progress line before the last has every square:", done, "of", total)
if shown and (shown[-1].group(3) is None) != (counts[-1][0] == counts[-1][1]):
    print("the last progress line's dots do not say whether it has every square:", shown[-1].group(0))
if shown and len(sys.argv) > 2 and counts[-1][0] != counts[-1][1]:
    print("the check ended, yet its last progress line says", shown[-1].group(0))
PYTHON
}
