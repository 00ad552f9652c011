#!/usr/bin/env bash
# The Windows installer under Wine, as a user would meet it: a silent install
# per user, its files the zip's, the program started from its Start-menu
# shortcut (which must start it in the install folder, where data\ is) and
# ended with Escape, its entry in "Apps & features", and a silent uninstall
# by that entry that leaves no folder, shortcut or key; then the same for all
# users under Program Files and HKLM.
#   tests/windows/installer_test.sh WINDOWS_BUILD X_PROBE SOURCE_DIR
# Needs scripts/build-windows.sh and scripts/build-windows-installer.sh first.
# The program's screenshots are kept in WINDOWS_BUILD/installer-test/.
WINDOWS_BUILD=$(realpath "$1")
shift
# lib.sh's program is the installed one's original; its probe is the Linux x_probe.
source "$(dirname "$0")/../program/lib.sh" "$WINDOWS_BUILD/layerfold.exe" "$@"
source "$(dirname "$0")/wine_lib.sh"
SETUP=$(ls "$WINDOWS_BUILD"/installer/layerfold-*-setup.exe 2>/dev/null | head -n1)
PACKAGE=$(ls "$WINDOWS_BUILD"/layerfold-*-windows-x86_64.zip 2>/dev/null | head -n1)
WIN_PROBE=$WINDOWS_BUILD/tests/windows/win_probe.exe
VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$WINDOWS_BUILD/CMakeCache.txt")
SHOTS=$WINDOWS_BUILD/installer-test

[ -f "$SETUP" ] || fail "no installer in $WINDOWS_BUILD/installer: run scripts/build-windows-installer.sh"
[ -f "$PACKAGE" ] || fail "no package in $WINDOWS_BUILD"
[ -f "$WIN_PROBE" ] || fail "no $WIN_PROBE"
[ -n "$VERSION" ] || fail "no project version in $WINDOWS_BUILD/CMakeCache.txt"
rm -rf "$SHOTS"

# --- An X server and a fresh Wine with a virtual desktop.
start_xvfb 1024x768
start_wine_desktop
# The pointer on the desktop, so that Wine hands keys to its foreground window.
xdotool mousemove 1000 10

# unix_folder VARIABLE: the Unix path of a Windows folder from the environment.
unix_folder() {
    local windows
    windows=$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
    winepath -u "$windows" 2>/dev/null
}

mkdir -p "$WORK/zip"
(cd "$WORK/zip" && cmake -E tar xf "$PACKAGE") || fail "cannot unpack $PACKAGE"

# registry_value KEY NAME: the value's data, empty when there is none.
registry_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n -E "s/^ +$2 +REG_[A-Z_]+ +//p"
}

# lnk_strings LNK: the shortcut's working folder and icon, one a line, from
# its StringData (MS-SHLLINK).
lnk_strings() {
    python3 - "$1" <<'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
flags = struct.unpack_from("<I", data, 20)[0]
at = 76
if flags & 0x1:  # HasLinkTargetIDList
    at += 2 + struct.unpack_from("<H", data, at)[0]
if flags & 0x2:  # HasLinkInfo
    at += struct.unpack_from("<I", data, at)[0]
unicode = flags & 0x80
strings = {}
for bit, name in ((0x4, "name"), (0x8, "relative"), (0x10, "workdir"), (0x20, "args"), (0x40, "icon")):
    if flags & bit:
        count = struct.unpack_from("<H", data, at)[0]
        at += 2
        size = count * 2 if unicode else count
        strings[name] = data[at:at + size].decode("utf-16-le" if unicode else "mbcs")
        at += size
print(strings.get("workdir", ""))
print(strings.get("icon", ""))
EOF
}

# round MODE INSTALL_FOLDER START_MENU ROOT OTHER_ROOT [SWITCH]: installs with
# SWITCH, checks what is installed, starts the program from its shortcut,
# uninstalls and checks that nothing is left.
round() {
    local mode=$1 folder=$2 menu=$3 root=$4 other=$5 switch=${6:-}
    local key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Layerfold"
    local lnk=$menu/Layerfold.lnk windows_folder value name

    [ ! -e "$folder" ] || fail "$mode: $folder is there before the install"
    wine "$SETUP" /S $switch >"$WORK/setup.log" 2>&1 || fail "$mode: the silent install failed with status $?"
    [ -f "$folder/layerfold.exe" ] || fail "$mode: no layerfold.exe in $folder"
    diff -r "$WORK/zip/layerfold" "$folder" -x uninstall.exe >"$WORK/diff" ||
        fail "$mode: the installed files differ from the zip's: $(cat "$WORK/diff")"
    [ -f "$folder/uninstall.exe" ] || fail "$mode: no uninstall.exe in $folder"
    pass "$mode: /S${switch:+ $switch} installed the zip's files into $folder, with uninstall.exe"

    windows_folder=$(winepath -w "$folder" 2>/dev/null)
    [ -f "$lnk" ] || fail "$mode: no Start-menu shortcut $lnk"
    { read -r workdir; read -r icon; } < <(lnk_strings "$lnk" | tr -d '\r')
    [ "$workdir" = "$windows_folder" ] || fail "$mode: the shortcut starts in '$workdir', not '$windows_folder'"
    [ "$icon" = "$windows_folder\\layerfold.exe" ] || fail "$mode: the shortcut's icon is '$icon'"
    pass "$mode: Start-menu shortcut, starting in the install folder, with layerfold.exe's icon"

    for name in DisplayName DisplayVersion Publisher DisplayIcon UninstallString QuietUninstallString \
        InstallLocation EstimatedSize NoModify NoRepair; do
        [ -n "$(registry_value "$key" "$name")" ] || fail "$mode: no $name in $key"
    done
    [ "$(registry_value "$key" DisplayName)" = Layerfold ] || fail "$mode: DisplayName is not Layerfold"
    [ "$(registry_value "$key" DisplayVersion)" = "$VERSION" ] ||
        fail "$mode: DisplayVersion is '$(registry_value "$key" DisplayVersion)', not $VERSION"
    [ "$(registry_value "$key" InstallLocation)" = "$windows_folder" ] || fail "$mode: InstallLocation is not $windows_folder"
    [ "$(registry_value "$key" DisplayIcon)" = "$windows_folder\\layerfold.exe,0" ] || fail "$mode: DisplayIcon is wrong"
    value=$(($(registry_value "$key" EstimatedSize)))
    # KiB; the program alone is more than 1 MiB.
    [ "$value" -gt 1024 ] || fail "$mode: EstimatedSize is $value"
    [ $(($(registry_value "$key" NoModify))) -eq 1 ] && [ $(($(registry_value "$key" NoRepair))) -eq 1 ] ||
        fail "$mode: NoModify or NoRepair is not 1"
    wine reg query "$other\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Layerfold" >/dev/null 2>&1 &&
        fail "$mode: an uninstall key also in $other"
    pass "$mode: the uninstall key in $root with all its values (version $VERSION, $value KiB)"

    # From the shortcut, in another folder: only its "start in" lets the
    # program find data\.
    rm -f "$WORK/stderr"
    (cd "$WORK" && exec wine start /wait /unix "$lnk") >"$WORK/stdout" 2>"$WORK/stderr" &
    PROGRAM_PID=$!
    wine "$WIN_PROBE" window Layerfold 30 >/dev/null || fail "$mode: no window named Layerfold from the shortcut"
    sleep 1
    import -window root "$SHOTS/$mode-program.png" 2>/dev/null
    wine_key Layerfold Escape
    wait_exit 15
    [ "$EXIT_STATUS" -eq 0 ] || fail "$mode: exit status $EXIT_STATUS after Escape"
    pass "$mode: the shortcut starts the program, its window Layerfold, Escape ends it with status 0"

    # As "Apps & features" would: the quiet uninstall command from the key.
    # The uninstaller goes on from a copy in the temporary folder.
    # Split as CreateProcess does: the quoted program, then its arguments.
    value=$(registry_value "$key" QuietUninstallString)
    local program=${value#\"}
    program=${program%%\"*}
    [ "$value" != "$program" ] || fail "$mode: QuietUninstallString '$value' does not start with a quoted program"
    # shellcheck disable=SC2086
    wine "$program" ${value#\""$program"\"} >"$WORK/uninstall.log" 2>&1 || fail "$mode: '$value' failed with status $?"
    for _ in $(seq 300); do
        [ -e "$folder" ] || break
        sleep 0.1
    done
    [ ! -e "$folder" ] || fail "$mode: after '$value' $folder holds: $(cd "$folder" && find . -mindepth 1)"
    [ ! -e "$lnk" ] || fail "$mode: the shortcut is still there"
    wine reg query "$key" >/dev/null 2>&1 && fail "$mode: $key is still there"
    wine reg query "$root\\Software\\Layerfold" >/dev/null 2>&1 && fail "$mode: $root\\Software\\Layerfold is still there"
    pass "$mode: '$value' left no folder, shortcut or key"
}

mkdir -p "$SHOTS"
local_app_data=$(unix_folder LOCALAPPDATA)
app_data=$(unix_folder APPDATA)
program_files=$(unix_folder ProgramW6432)
program_data=$(unix_folder ProgramData)
[ -n "$local_app_data" ] && [ -n "$program_files" ] || fail "no LOCALAPPDATA or ProgramW6432 under Wine"
round per-user "$local_app_data/Programs/Layerfold" "$app_data/Microsoft/Windows/Start Menu/Programs" HKCU HKLM
round all-users "$program_files/Layerfold" "$program_data/Microsoft/Windows/Start Menu/Programs" HKLM HKCU /AllUsers
