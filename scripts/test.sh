#!/usr/bin/env bash
# Installs what is missing, builds Layerfold with warnings as errors and runs
# every test under a virtual X server of its own: once in a normal build and
# once with AddressSanitizer and UndefinedBehaviorSanitizer; cross-builds the
# Windows program and runs it under Wine, builds and checks the Debian package
# and the Windows installer; then fuzzes the parsers of outside bytes for a
# short while.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

scripts/install-deps.sh test

jobs=$(nproc)
run_suite() {
    local build_dir=$1
    shift
    cmake -S . -B "$build_dir" -G Ninja -DLAYERFOLD_WERROR=ON "$@" >/dev/null
    cmake --build "$build_dir"
    # One X server for the whole suite; the program tests start their own.
    (cd "$build_dir" && xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        ctest --output-on-failure -j "$jobs")
}

echo "== normal build"
run_suite build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== Windows program, cross-built; its unit tests and smoke test under Wine"
scripts/build-windows.sh -DLAYERFOLD_WERROR=ON
tests/windows/unit_tests.sh build-windows
tests/windows/smoke_test.sh build-windows build-test/layerfold build-test/tests/layerfold_x_probe .

echo "== the packages: the Debian package and the Windows installer, checked"
tests/package/deb_test.sh build-test/layerfold build-deb
scripts/build-windows-installer.sh
tests/windows/installer_test.sh build-windows build-test/tests/layerfold_x_probe .

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DLAYERFOLD_SANITIZE=ON

echo "== a short fuzzing run of each parser"
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
scripts/fuzz.sh 30
