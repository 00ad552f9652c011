#!/usr/bin/env bash
# The unit tests of the Windows build, run under Wine in a Wine prefix of
# their own, without a display, from the repository root.
#   tests/windows/unit_tests.sh WINDOWS_BUILD
set -euo pipefail
tests=$(realpath "$1")/tests/windows/layerfold_unit_tests.exe
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

export WINEPREFIX
WINEPREFIX=$(mktemp -d /tmp/layerfold-wine-XXXXXX)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
unset DISPLAY
# Wine reports on making its prefix; only the tests' output is of interest.
wineboot -i >/dev/null 2>&1
wine "$tests" --gtest_brief=1
