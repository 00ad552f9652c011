# Started in a folder without data/, the program asks its first question in a
# box that SDL draws from a child process. However the program ends while the
# box is up, the box's process and its window end with it.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 1024x768

# start_in_empty_folder: the program in an empty run folder, with the default
# actions for every signal, as from a terminal (a script's background job
# would ignore SIGINT).
start_in_empty_folder() {
    rm -rf "$WORK/run"
    mkdir -p "$WORK/run"
    (trap - INT && cd "$WORK/run" && exec "$PROGRAM") >"$WORK/stdout" 2>"$WORK/stderr" &
    PROGRAM_PID=$!
}

# process_gone PID: true once PID has ended (a zombie nobody reaps counts as ended).
process_gone() {
    local state
    state=$(ps -o stat= -p "$1")
    [ -z "$state" ] || [ "${state:0:1}" = Z ]
}

for signal in TERM INT HUP KILL; do
    start_in_empty_folder
    box=$(wait_window 'Start FullScreen?')
    box_process=$(pgrep -P "$PROGRAM_PID")
    [ "$(wc -w <<<"$box_process")" -eq 1 ] ||
        fail "SIG$signal: the program's children while its box is up are '$box_process', not one process"
    kill -s "$signal" "$PROGRAM_PID"
    wait_exit
    [ "$EXIT_STATUS" -eq $(( 128 + $(kill -l "$signal") )) ] ||
        fail "SIG$signal: the program ended with status $EXIT_STATUS, not by the signal"
    for _ in $(seq 100); do
        process_gone "$box_process" && break
        sleep 0.1
    done
    process_gone "$box_process" ||
        fail "SIG$signal: the box's process $box_process outlived the program ($(ps -o stat=,ppid=,args= -p "$box_process"))"
    wait_gone "$box"
done
pass "a box up when SIGTERM, SIGINT, SIGHUP or SIGKILL ends the program: its process and window go too"
