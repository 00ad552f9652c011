#!/bin/bash
# with_driver.sh DRIVER COMMAND [ARGUMENT...]: runs COMMAND with Mesa's
# DRIVER drawing every OpenGL context it and its children open, so that any
# test runs on another driver than the default llvmpipe, e.g.
#   tests/with_driver.sh softpipe ctest --test-dir build-test -R 'display.QuadDiagonalProbe'
# LAYERFOLD_TEST_DRIVER tells the tests which driver they were given, so that
# they can see they got it. DRIVER: llvmpipe, softpipe, or zink (over
# lavapipe, Mesa's Vulkan on the CPU: mesa-vulkan-drivers).
set -u
[ $# -ge 2 ] || { echo "usage: $0 llvmpipe|softpipe|zink COMMAND [ARGUMENT...]" >&2; exit 2; }
driver=$1
shift
case $driver in
    llvmpipe) export GALLIUM_DRIVER=llvmpipe LIBGL_ALWAYS_SOFTWARE=1 ;;
    softpipe) export GALLIUM_DRIVER=softpipe LIBGL_ALWAYS_SOFTWARE=1 ;;
    zink)
        icd=/usr/share/vulkan/icd.d/lvp_icd.x86_64.json
        [ -r "$icd" ] || { echo "$0: no lavapipe ($icd): apt-get install mesa-vulkan-drivers" >&2; exit 2; }
        export GALLIUM_DRIVER=zink LIBGL_ALWAYS_SOFTWARE=1 VK_ICD_FILENAMES=$icd
        ;;
    *) echo "$0: no driver '$driver': llvmpipe, softpipe or zink" >&2; exit 2 ;;
esac
export LAYERFOLD_TEST_DRIVER=$driver
# The Vulkan loader warns on standard error without a runtime folder, and the
# tests read the program's standard error.
runtime=
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
    runtime=$(mktemp -d /tmp/layerfold-runtime-XXXXXX)
    export XDG_RUNTIME_DIR=$runtime
fi
"$@"
status=$?
[ -n "$runtime" ] && rm -rf "$runtime"
exit "$status"
