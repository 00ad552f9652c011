# A key held while F1 replaces the window and let go while there is none is
# no longer held in the new window (a test program of its own: it presses
# keys through XTEST on this X server).
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 800x600
"$(dirname "$PROBE")/layerfold_keyboard_tests" --gtest_filter="KeyReleasedBetweenWindows.*" ||
    fail "a key released between two windows (see above)"
pass "a key released between two windows is released in the next"
