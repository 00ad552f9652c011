// The clipboard helper over the SDL layer's clipboard, on the X server the
// test suite runs under.
#include "platform/clipboard.h"
#include "platform/sdl/clipboard_seam.h"
#include "platform/sdl/test_seam.h"
#include "platform/win32.h"
#include "support/clipboard_lock.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr const char* testClass = "LayerfoldClipboardTest";

LRESULT CALLBACK testProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// What another program on the display would have put on the clipboard.
std::string sdlClipboardText() {
    // SDL hands over an allocated string, which is copied before it is freed. The null check
    // matters because a std::string cannot be built from null.
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

// The layer's video starts once and stays up for the process, so this comes
// first; ctest runs each test in a process of its own anyway.
TEST(ClipboardWithoutVideo, NothingCanBeCopiedOrRead) {
    // With video already running the calls below could succeed, so the test is skipped rather than
    // failed.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        GTEST_SKIP() << "another test of this process started SDL's video";
    }
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(copyTextToClipboard(nullptr, "glBegin(GL_QUADS);"));
    EXPECT_EQ(clipboardText(nullptr), "");
    // The failed copy must not leave a memory block behind, at whatever step it gave up.
    EXPECT_EQ(platform_seam::liveGlobalBlockCount(), 0);
    EXPECT_FALSE(CloseClipboard());
}

// Gives each test a registered window class and a window to own the clipboard. The lock is a
// member, so it is taken before SetUp and released after TearDown, when window and class are
// already gone.
class Clipboard : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = testProcedure;
        windowClass.lpszClassName = testClass;
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
        // Creating a window starts the layer's video, and with it SDL's clipboard.
        window = CreateWindowExA(0, testClass, "clipboard", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr) << "the clipboard tests need an X server (DISPLAY)";
    }
    void TearDown() override {
        // Comes first so that a failure injected by a test that ended early affects neither the
        // clean-up below nor the next test in this process.
        platform_seam::clearFailures();
        CloseClipboard();  // in case a failed test left it open
        // TearDown also runs after SetUp failed, when there may be no window.
        if (window) {
            DestroyWindow(window);
        }
        UnregisterClassA(testClass, nullptr);
    }
    // Taken before the window, so the test has the clipboard to itself from the start.
    DisplayClipboardLock clipboardLock;
    HWND window = nullptr;
};

// Checks each text from both sides: the bytes SDL offers to other programs, and the bytes the
// helper reads back. The byte E1, á in Windows-1250, must appear outside as C3 A1 and return as
// E1. The rows with line breaks must come back with bare line feeds, although the clipboard's
// block holds CR LF.
TEST_F(Clipboard, TextsComeBackAsCopiedAndReachOtherProgramsAsUtf8) {
    struct Row {
        const char* copied;  // Windows-1250
        const char* seenByOthers;  // UTF-8
    };
    // A hex escape swallows every hex digit that follows it, so a new row must not put a digit or
    // a letter from a to f straight after one; split the literal there.
    const Row rows[] = {
        {"glBindTexture(GL_TEXTURE_2D, 1);", "glBindTexture(GL_TEXTURE_2D, 1);"},
        {"Nejde n\xE1jst PixelFormat.", "Nejde n\xC3\xA1jst PixelFormat."},
        {"Chyba na\xE8\xEDtania obr\xE1zka.", "Chyba na\xC4\x8D\xC3\xADtania obr\xC3\xA1zka."},
        {"\x8A\x9E\xF5 \x80", "\xC5\xA0\xC5\xBE\xC5\x91 \xE2\x82\xAC"},  // Š ž ő €
        {"glEnable(GL_LIGHTING);\nglDisable(GL_BLEND);\n", "glEnable(GL_LIGHTING);\nglDisable(GL_BLEND);\n"},
        {"\n\nx", "\n\nx"},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(copyTextToClipboard(window, row.copied)) << row.copied;
        EXPECT_EQ(sdlClipboardText(), row.seenByOthers);
        EXPECT_EQ(clipboardText(window), row.copied);
        EXPECT_EQ(platform_seam::liveGlobalBlockCount(), 0) << "a block outlived " << row.copied;
        EXPECT_FALSE(CloseClipboard()) << "left open after " << row.copied;
    }
}

TEST_F(Clipboard, OtherProgramsTextsComeInWindows1250WithUnknownCharactersAsQuestionMarks) {
    struct Row {
        const char* seenByOthers;  // UTF-8, or not quite
        const char* read;          // Windows-1250
    };
    // One question mark stands for one character or broken sequence, not for one byte: the three
    // bytes of the CJK letter and the four of the emoji each give a single mark.
    const Row rows[] = {
        {"caf\xC3\xA9 \xC4\xBE", "caf\xE9 \xBE"},
        {"\xE6\x97\xA5 and \xF0\x9F\x98\x80", "? and ?"},  // a CJK letter, an emoji
        {"a\xFFz\xC3", "a?z?"},                             // no UTF-8, a sequence cut short
        {"one\ntwo\r\nthree", "one\ntwo\nthree"},
    };
    for (const Row& row : rows) {
        ASSERT_EQ(SDL_SetClipboardText(row.seenByOthers), 0) << SDL_GetError();
        EXPECT_EQ(clipboardText(window), row.read) << row.seenByOthers;
    }
    EXPECT_EQ(platform_seam::liveGlobalBlockCount(), 0);
}

// Goes below the helper to the raw block. "one\ntwo" has 7 characters; the added carriage return
// makes 8 and the terminator 9, which is the size expected of the block.
TEST_F(Clipboard, TheDataBlockIsCrLfTextTheClipboardKeeps) {
    ASSERT_EQ(SDL_SetClipboardText("one\ntwo"), 0) << SDL_GetError();
    ASSERT_TRUE(OpenClipboard(window));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, nullptr);
    const auto* bytes = static_cast<const char*>(GlobalLock(data));
    ASSERT_NE(bytes, nullptr);
    EXPECT_STREQ(bytes, "one\r\ntwo");
    EXPECT_EQ(GlobalSize(data), std::strlen("one\r\ntwo") + 1);
    // False is the good result here: it says that no lock is left on the block.
    EXPECT_FALSE(GlobalUnlock(data));
    // GlobalFree returns null on success and the handle itself on refusal, so getting the handle
    // back means the block was not freed.
    EXPECT_EQ(GlobalFree(data), data) << "the program may not free the clipboard's block";
    EXPECT_EQ(GetClipboardData(13), nullptr) << "only CF_TEXT is offered";
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(platform_seam::liveGlobalBlockCount(), 0) << "closing releases the clipboard's block";
}

TEST_F(Clipboard, EmptiedClipboardHasNoText) {
    // The text is put there and seen first, so its absence later can only come from the emptying.
    ASSERT_TRUE(copyTextToClipboard(window, "glEnd();"));
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(window));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(clipboardText(window), "");
}

// Ownership goes by window. While one window has the clipboard open, the helper can neither copy
// nor read for another, and after the close the old text must still be there, untouched by the
// refused copy.
TEST_F(Clipboard, OpenElsewhereRefusesOtherOwnersUntilClosed) {
    ASSERT_TRUE(copyTextToClipboard(window, "before"));
    HWND other = CreateWindowExA(0, testClass, "other", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(OpenClipboard(window));
    // As on Windows, the window that has it open may open it again; others may not.
    EXPECT_TRUE(OpenClipboard(window));
    EXPECT_FALSE(OpenClipboard(other));
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_FALSE(copyTextToClipboard(other, "after"));
    EXPECT_EQ(clipboardText(other), "");
    EXPECT_EQ(platform_seam::liveGlobalBlockCount(), 0) << "the refused copy kept its block";
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard()) << "one close ends however many opens";
    EXPECT_EQ(clipboardText(other), "before");
    EXPECT_TRUE(copyTextToClipboard(other, "after"));
    EXPECT_EQ(clipboardText(nullptr), "after");
    EXPECT_TRUE(DestroyWindow(other));
    EXPECT_FALSE(OpenClipboard(other)) << "a destroyed window is no owner";
}

TEST_F(Clipboard, CallsThatNeedTheClipboardOpenFailWhenItIsClosed) {
    // A valid block, so that SetClipboardData can refuse it only because the clipboard is closed.
    // Had it been accepted, the clipboard would own it and the free at the end would fail.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 2);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GlobalFree(block), nullptr) << "a refused block stays the program's";
}

// Each call is wrong in one respect only: the format, a null handle, or an address that
// GlobalAlloc never gave out. The clipboard is open throughout, so that cannot be the reason for a
// refusal.
TEST_F(Clipboard, SetClipboardDataRefusesWhatItCannotTake) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 2);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(OpenClipboard(window));
    EXPECT_EQ(SetClipboardData(13, block), nullptr) << "only CF_TEXT is taken";
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr) << "rendering on request is not supported";
    int notABlock = 0;
    EXPECT_EQ(SetClipboardData(CF_TEXT, &notABlock), nullptr);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GlobalFree(block), nullptr) << "a refused block stays the program's";
}

TEST_F(Clipboard, CopyFailingAtAnyStepLeavesNothingAllocatedOrOpen) {
    struct Row {
        const char* failingCall;
        const char* textAfterwards;
    };
    // What remains depends on whether the failing call comes before or after the emptying. The
    // first four rows fail while the old text is still in place; SetClipboardData fails once it is
    // gone, which leaves an empty clipboard.
    const Row rows[] = {
        {"GlobalAlloc", "before"},    {"GlobalLock", "before"},
        {"OpenClipboard", "before"},  {"EmptyClipboard", "before"},
        {"SetClipboardData", ""},  // emptied, as on Windows
    };
    for (const Row& row : rows) {
        // Copied anew for each row, since a row may leave the clipboard empty.
        ASSERT_TRUE(copyTextToClipboard(window, "before"));
        platform_seam::failCall(row.failingCall);
        EXPECT_FALSE(copyTextToClipboard(window, "after")) << row.failingCall;
        // Must come before the checks: reading the text back uses OpenClipboard and GlobalLock
        // too, and would fail with them.
        platform_seam::clearFailures();
        EXPECT_EQ(platform_seam::liveGlobalBlockCount(), 0) << row.failingCall;
        // A close that fails shows that the helper had already closed the clipboard, or never
        // opened it.
        EXPECT_FALSE(CloseClipboard()) << "left open when " << row.failingCall << " failed";
        EXPECT_EQ(clipboardText(window), row.textAfterwards) << row.failingCall;
    }
    EXPECT_FALSE(copyTextToClipboard(window, nullptr));
}

TEST_F(Clipboard, ReadingFailingAtAnyStepGivesNothingAndClosesTheClipboard) {
    // The calls a read depends on, in the order it needs them. The second read, made with the
    // failure lifted, shows that the text survived.
    for (const char* failingCall : {"OpenClipboard", "GetClipboardData", "GlobalLock"}) {
        ASSERT_TRUE(copyTextToClipboard(window, "glFlush();"));
        platform_seam::failCall(failingCall);
        EXPECT_EQ(clipboardText(window), "") << failingCall;
        platform_seam::clearFailures();
        EXPECT_FALSE(CloseClipboard()) << "left open when " << failingCall << " failed";
        EXPECT_EQ(platform_seam::liveGlobalBlockCount(), 0) << failingCall;
        EXPECT_EQ(clipboardText(window), "glFlush();") << "unchanged by the failed read";
    }
}

// Needs no window or video, so it stands outside the fixture. Two locks give the same address and
// take two unlocks: the first returns true with one lock left, the second false with none, and a
// third is false again because there is nothing to release.
TEST(GlobalMemory, LocksCountAndFreedOrForeignBlocksAreRefused) {
    EXPECT_EQ(GlobalAlloc(0, 4), nullptr) << "fixed blocks are not supported";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 4u);
    void* first = GlobalLock(block);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GlobalLock(block), first);
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block)) << "not locked any more";
    EXPECT_EQ(GlobalFree(block), nullptr);
    // The handle coming back marks the refusal. The block count checked at the end must not have
    // been lowered a second time by it.
    EXPECT_EQ(GlobalFree(block), block) << "freed twice";
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    // A block of zero bytes still gets a handle, which has to be freed like the others.
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GlobalLock(empty), nullptr) << "an empty block has no address";
    EXPECT_EQ(GlobalFree(empty), nullptr);
    EXPECT_EQ(platform_seam::liveGlobalBlockCount(), 0);
}

}  // namespace
