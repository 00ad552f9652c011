// The clipboard helper over the real Win32 clipboard, in the Windows build
// (its unit tests run under Wine). On Linux the helper is tested over the
// SDL layer, in tests/layer/clipboard_test.cpp.
#ifdef _WIN32

#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The CF_TEXT bytes as other Windows programs read them.
std::string clipboardBytes() {
    std::string bytes;
    if (!OpenClipboard(nullptr)) {
        return "(not open)";
    }
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* text = static_cast<const char*>(GlobalLock(data))) {
            bytes = text;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return bytes;
}

TEST(ClipboardOnWindows, TextsComeBackAsCopiedAndReachOtherProgramsWithCrLf) {
    struct Row {
        const char* copied;
        const char* seenByOthers;
    };
    const Row rows[] = {
        {"glBindTexture(GL_TEXTURE_2D, 1);", "glBindTexture(GL_TEXTURE_2D, 1);"},
        {"Nejde n\xE1jst PixelFormat.", "Nejde n\xE1jst PixelFormat."},
        {"glEnable(GL_LIGHTING);\nglDisable(GL_BLEND);\n", "glEnable(GL_LIGHTING);\r\nglDisable(GL_BLEND);\r\n"},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(copyTextToClipboard(nullptr, row.copied)) << row.copied;
        EXPECT_EQ(clipboardBytes(), row.seenByOthers);
        EXPECT_EQ(clipboardText(nullptr), row.copied);
    }
}

TEST(ClipboardOnWindows, OpenByAnotherWindowRefusesCopyAndRead) {
    HWND other = CreateWindowExA(0, "STATIC", "other", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(copyTextToClipboard(nullptr, "before"));
    ASSERT_TRUE(OpenClipboard(other));
    EXPECT_FALSE(copyTextToClipboard(nullptr, "after"));
    EXPECT_EQ(clipboardText(nullptr), "");
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(clipboardText(nullptr), "before");
    DestroyWindow(other);
}

}  // namespace

#endif
