# What the Windows program's tests share, sourced after tests/program/lib.sh:
# a Wine prefix of the test's own, ended with the test, and Wine's virtual
# desktop, so that windows are destroyed at once; keys sent to a window once
# it has the foreground. The test sets WIN_PROBE, its win_probe.exe.
export WINEPREFIX=$WORK/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null; cleanup' EXIT

# start_wine_desktop: a fresh prefix whose desktop is the whole 1024 x 768
# screen of the X server that start_xvfb started.
start_wine_desktop() {
    wineboot -i >/dev/null 2>&1 || fail "wineboot failed"
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1 &&
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1 ||
        fail "cannot set up Wine's virtual desktop"
    # The desktop's size is read when Wine starts: start afresh.
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
}

# wine_key TITLE KEY: a real key press, held as in press(), once the window
# TITLE has the foreground. Without a window manager the X focus follows the
# pointer, which stays on Wine's desktop; Wine hands the key to its own
# foreground window, which a window just shown may not be yet. Focusing the
# desktop's X window instead would make the desktop Wine's foreground window.
wine_key() {
    wine "$WIN_PROBE" focus "$1" 30 || fail "'$1' did not become the foreground window within 30 s for $2"
    xdotool keydown "$2"
    sleep 0.3
    xdotool keyup "$2"
}
