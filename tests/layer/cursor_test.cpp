/*
 * Checks that setCursorVisible shows or hides the cursor in one call even when earlier ShowCursor
 * calls have moved the counter several steps, since ShowCursor itself moves it by only one.
 */
#include "platform/cursor.h"
#include "platform/sdl/test_seam.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

namespace {

TEST(SetCursorVisible, ReachesTheStateWhateverTheCounterWas) {
    for (int i = 0; i < 3; ++i) {
        ShowCursor(TRUE);
    }
    setCursorVisible(false);
    EXPECT_FALSE(platform_seam::cursorVisible());
    setCursorVisible(false);
    EXPECT_FALSE(platform_seam::cursorVisible());
    for (int i = 0; i < 4; ++i) {
        ShowCursor(FALSE);
    }
    setCursorVisible(true);
    EXPECT_TRUE(platform_seam::cursorVisible());
    setCursorVisible(false);
    EXPECT_FALSE(platform_seam::cursorVisible());
}

}  // namespace
