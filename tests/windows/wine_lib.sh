# What the Windows program's tests share, sourced after tests/program/lib.sh:
# a Wine prefix of the test's own, ended with the test, and Wine's virtual
# desktop, so that windows are destroyed at once.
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
