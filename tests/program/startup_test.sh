# Starting without a start-up file asks about full screen; start-up files of
# every kind, however bad, end in a window or in the window layer's message;
# the user's own start-up file comes before the data folder's.
source "$(dirname "$0")/lib.sh" "$@"

# A home of the test's own: the tester's start-up file is not one of the cases.
export HOME=$WORK/home
unset XDG_CONFIG_HOME
mkdir -p "$HOME"

start_xvfb 1024x768

# No start-up file: the English question; No gives an 800 x 600 window.
prepare_run
start_program
answer_box "Start FullScreen?" Escape
window=$(wait_window Layerfold)
[ "$("$PROBE" geometry "$window")" = "800 600 0 0" ] || fail "geometry after No"
press "$window" Escape
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
pass "no start-up file: question, No, 800 x 600 window"

# Yes on a screen without the 800 x 600 mode: the refusal, the question to go
# on in a window, then the window.
prepare_run
start_program
answer_box "Start FullScreen?" Return
answer_box "Chyba pri inicializacii grafickeho rezimu" Return
answer_box Chyba Return
window=$(wait_window Layerfold)
[ "$("$PROBE" decoration "$window")" = decorated ] || fail "going on in a window"
press "$window" Escape
wait_exit
pass "no start-up file: Yes takes the full-screen path and its refusal"

# The Slovak question, asked by the start-up file.
prepare_run 'language = 1\nfullscreen = m\n'
start_program
answer_box "Nastavenie obrazovky (pocas behu pomocou F1)" Escape
press "$(wait_window Layerfold)" Escape
wait_exit
pass "Slovak question"

# A size from the start-up file, with CRLF lines.
prepare_run 'Width = 640\r\nheight=480 // small\r\nfullscreen=no\r\n'
start_program
window=$(wait_window Layerfold)
[ "$("$PROBE" geometry "$window")" = "640 480 0 0" ] || fail "640 x 480: $("$PROBE" geometry "$window")"
press "$window" Escape
wait_exit
pass "640 x 480 from a CRLF start-up file"

# Sizes the window layer cannot open: its message, then status 0.
for content in 'fullscreen=n\nwidth=-640\n' 'fullscreen=n\nheight=99999999999999\n' \
    'fullscreen=n\nwidth=100000\n'; do
    prepare_run "$content"
    start_program
    answer_box ERROR Return
    wait_exit
    [ "$EXIT_STATUS" -eq 0 ] || fail "bad size: exit status $EXIT_STATUS"
done
pass "bad sizes end with the window message and status 0"

# Binary bytes and very long lines neither crash nor hang the program.
prepare_run
LC_ALL=C awk 'BEGIN { srand(7); for (i = 0; i < 4096; i++) printf "%c", int(rand() * 255) + 1 }' >"$WORK/run/data/init.txt"
printf '\nfullscreen=n\n%05000d\n' 7 >>"$WORK/run/data/init.txt"
start_program
window=$(wait_window Layerfold)
press "$window" Escape
wait_exit
[ "$EXIT_STATUS" -eq 0 ] || fail "binary start-up file: exit status $EXIT_STATUS"
pass "binary start-up file"

# The user's own start-up file, where the XDG rule puts it, comes before the
# data folder's (640 x 480); an empty or relative XDG_CONFIG_HOME is ignored.
# Rows: XDG_CONFIG_HOME ("-" unset) | the own file (720 x 500) under $WORK | the window's size.
own_file='fullscreen=n\nwidth=720\nheight=500\n'
rows=(
    "-|home/.config/layerfold/init.txt|720 500"
    "|home/.config/layerfold/init.txt|720 500"
    "$WORK/config|config/layerfold/init.txt|720 500"
    "$WORK/config|home/.config/layerfold/init.txt|640 480"
    "config|run/config/layerfold/init.txt|640 480"
    "-|home/.config/layerfold/init.txt/|640 480"
    "-||640 480"
)
for row in "${rows[@]}"; do
    IFS='|' read -r config_home own expected <<<"$row"
    case_name="XDG_CONFIG_HOME '$config_home', own file at '$own'"
    prepare_run 'fullscreen=n\nwidth=640\nheight=480\n'
    rm -rf "$HOME" "$WORK/config"
    mkdir -p "$HOME"
    case $own in
        */) mkdir -p "$WORK/$own" ;;  # a folder in the file's place
        ?*) mkdir -p "$(dirname "$WORK/$own")" && printf '%b' "$own_file" >"$WORK/$own" ;;
    esac
    if [ "$config_home" = - ]; then
        unset XDG_CONFIG_HOME
    else
        export XDG_CONFIG_HOME=$config_home
    fi
    start_program
    unset XDG_CONFIG_HOME
    window=$(wait_window Layerfold)
    geometry=$("$PROBE" geometry "$window")
    [ "$geometry" = "$expected 0 0" ] || fail "$case_name: the window is $geometry, not $expected"
    press "$window" Escape
    wait_exit
    [ "$EXIT_STATUS" -eq 0 ] || fail "$case_name: exit status $EXIT_STATUS"
done
pass "the user's own start-up file: ${#rows[@]} places, and the data folder's where none counts"

# The own file asks its question as the data folder's does.
prepare_run 'fullscreen=n\n'
rm -rf "$HOME" && mkdir -p "$HOME/.config/layerfold"
printf 'language = 1\nfullscreen = m\n' >"$HOME/.config/layerfold/init.txt"
start_program
press "$(wait_window "Nastavenie obrazovky (pocas behu pomocou F1)")" Escape
window=$(wait_window Layerfold)
[ "$("$PROBE" geometry "$window")" = "800 600 0 0" ] || fail "after the own file's question: $("$PROBE" geometry "$window")"
press "$window" Escape
wait_exit
pass "the own start-up file's Slovak question, then an 800 x 600 window"
