#!/usr/bin/env bash
# Installs what is missing, builds Layerfold with warnings as errors and runs
# every test under a virtual X server of its own: once in a normal build and
# once with AddressSanitizer and UndefinedBehaviorSanitizer; holds the two
# renderers and the driver check on softpipe and zink too; cross-builds the
# Windows program and runs it under Wine, builds and checks the Debian package
# and the Windows installer, builds the browser program and tries its page in
# headless Chromium; then fuzzes the parsers of outside bytes for a short while.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-deps.sh test

jobs=$(nproc)
# run_suite PRESET: configures, builds and tests one of CMakePresets.json's builds.
run_suite() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1"
    # One X server for the whole suite; the program tests start their own.
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" ctest --preset "$1" -j "$jobs"
}

echo "== normal build"
run_suite normal

echo "== the proof on Mesa's other drivers: softpipe and zink over lavapipe"
scripts/test-drivers.sh build-test

echo "== Windows program, cross-built; its unit tests and smoke test under Wine"
scripts/build-windows.sh -DLAYERFOLD_WERROR=ON
tests/windows/unit_tests.sh build-windows
tests/windows/smoke_test.sh build-windows build-test/layerfold build-test/tests/layerfold_x_probe .

echo "== the packages: the Debian package and the Windows installer, checked"
tests/package/deb_test.sh build-test/layerfold build-deb
scripts/build-windows-installer.sh
tests/windows/installer_test.sh build-windows build-test/tests/layerfold_x_probe .

echo "== the browser program, its page in headless Chromium against the desktop program"
scripts/test-web.sh build-test

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
# The sanitizers' options are the asan test preset's.
run_suite asan

echo "== a short fuzzing run of each parser"
scripts/fuzz.sh 30
