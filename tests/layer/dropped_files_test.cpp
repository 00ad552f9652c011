// Files dropped on a window: SDL's drop events, injected through SDL's queue,
// become WM_DROPFILES for the window procedure; on the X server the test
// suite runs under.
#include "platform/dropped_files.h"
#include "platform/sdl/test_seam.h"
#include "platform/win32.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* testClass = "LayerfoldDropTest";
// Passed as the file index, this value makes DragQueryFileA answer how many files the drop holds;
// real indexes start at 0.
constexpr UINT fileCountQuery = 0xFFFFFFFFu;

// What the window procedure read while the drop handle was still valid, kept as copies because
// DragFinish usually follows at once and a finished handle answers nothing.
struct Delivery {
    HWND window;
    UINT count;
    std::vector<std::string> paths;
};
std::vector<Delivery> deliveries;
bool keepDrops = false;  // leaves the drops for the test to query and finish
// Handles whose DragFinish is still owed. TearDown finishes whatever is left here, so a test that
// finishes one itself must also take it out of the list, or it would be finished twice.
std::vector<HDROP> keptDrops;

// Handles WM_DROPFILES as the program's window procedure should.
LRESULT CALLBACK testProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DROPFILES) {
        const auto drop = reinterpret_cast<HDROP>(wParam);
        deliveries.push_back({window, DragQueryFileA(drop, fileCountQuery, nullptr, 0), droppedFilePaths(drop)});
        if (keepDrops) {
            keptDrops.push_back(drop);
        } else {
            DragFinish(drop);
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Empties the queue, so that a delivery count taken afterwards is final. Peeking is also what
// turns the waiting SDL events into window messages, so injected drops reach testProcedure through
// this loop.
void dispatchAll() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&message);
    }
}

const std::string nonAscii = "/tmp/Obr\xC3\xA1zky/fotka.png";  // Obrázky
// Longer than MAX_PATH (260), as Windows allows with long-path support.
const std::string longPath = "/tmp/" + std::string(300, 'd') + "/\xC5\xBElt\xC3\xBD.jpg";  // žltý

class DroppedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = testProcedure;
        windowClass.lpszClassName = testClass;
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
        target = openWindow();
        ASSERT_NE(target, nullptr) << "the drop tests need an X server (DISPLAY)";
        // Creation messages are worked off and the list, which all tests here share, is emptied,
        // so that a test counts its own drops alone.
        dispatchAll();
        deliveries.clear();
    }
    // Kept drops are finished first, then the windows go before their class, since a class with
    // open windows cannot be unregistered. The live count comes last and so fails any test that
    // leaked a drop.
    void TearDown() override {
        for (HDROP drop : keptDrops) {
            DragFinish(drop);
        }
        keptDrops.clear();
        keepDrops = false;
        for (HWND window : windows) {
            DestroyWindow(window);
        }
        UnregisterClassA(testClass, nullptr);
        EXPECT_EQ(platform_seam::liveDropCount(), 0);
    }
    // A window with its SDL window, which exists from the pixel format on.
    HWND openWindow() {
        HWND window = CreateWindowExA(0, testClass, "drop", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                                      nullptr, nullptr);
        if (!window) {
            return nullptr;
        }
        // Listed before the pixel format is set, so that TearDown destroys the window even when
        // that step fails and nullptr is returned.
        windows.push_back(window);
        PIXELFORMATDESCRIPTOR format{};
        format.nSize = sizeof format;
        format.nVersion = 1;
        format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        format.cColorBits = 24;
        HDC deviceContext = GetDC(window);
        const int index = ChoosePixelFormat(deviceContext, &format);
        return SetPixelFormat(deviceContext, index, &format) ? window : nullptr;
    }
    std::vector<HWND> windows;
    HWND target = nullptr;
};

TEST_F(DroppedFiles, EachDropReachesTheWindowProcedureAsOneMessageWithItsPaths) {
    const std::vector<std::vector<std::string>> rows = {
        {"/tmp/a.bmp"},
        {nonAscii},
        {longPath},
        {"/tmp/one.jpg", nonAscii, longPath, "/tmp/with space/two.png"},
    };
    DragAcceptFiles(target, TRUE);
    for (const auto& paths : rows) {
        deliveries.clear();
        ASSERT_TRUE(platform_seam::dropFiles(target, paths));
        dispatchAll();
        ASSERT_EQ(deliveries.size(), 1u) << paths.front();
        EXPECT_EQ(deliveries[0].window, target);
        EXPECT_EQ(deliveries[0].count, paths.size());
        EXPECT_EQ(deliveries[0].paths, paths);
        EXPECT_EQ(platform_seam::liveDropCount(), 0) << "DragFinish left " << paths.front();
    }
}

TEST_F(DroppedFiles, LoneFilesWithoutBeginAndCompleteAreADropEach) {
    DragAcceptFiles(target, TRUE);
    ASSERT_TRUE(platform_seam::dropFiles(target, {"/tmp/a.bmp", nonAscii}, false));
    dispatchAll();
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0].paths, std::vector<std::string>{"/tmp/a.bmp"});
    EXPECT_EQ(deliveries[1].paths, std::vector<std::string>{nonAscii});
}

TEST_F(DroppedFiles, QueriesAnswerCountLengthsAndCopiesCutToTheBuffer) {
    DragAcceptFiles(target, TRUE);
    // Set before dispatching, else testProcedure would finish the drop and leave no handle to
    // query.
    keepDrops = true;
    ASSERT_TRUE(platform_seam::dropFiles(target, {nonAscii, longPath}));
    dispatchAll();
    ASSERT_EQ(keptDrops.size(), 1u);
    HDROP drop = keptDrops[0];
    EXPECT_EQ(DragQueryFileA(drop, fileCountQuery, nullptr, 0), 2u);
    // A null buffer answers the length in bytes without the terminator.
    EXPECT_EQ(DragQueryFileA(drop, 0, nullptr, 0), nonAscii.size());
    EXPECT_EQ(DragQueryFileA(drop, 1, nullptr, 0), longPath.size());
    EXPECT_GT(longPath.size(), 260u);
    EXPECT_EQ(DragQueryFileA(drop, 2, nullptr, 0), 0u) << "past the last file";

    // bufferLength counts the terminator. With 11 the 8 bytes, the 2 of á and the terminator just
    // fit; with 10 only one byte of á would fit, so the copy stops after 8, the same as with 9;
    // with 1 there is room for the terminator alone.
    struct Row {
        UINT bufferLength;
        const char* copied;
    };
    // "/tmp/Obr" is 8 bytes; á is 2 bytes and is never cut in half.
    const Row rows[] = {
        {static_cast<UINT>(nonAscii.size() + 1), nonAscii.c_str()},
        {11, "/tmp/Obr\xC3\xA1"},
        {10, "/tmp/Obr"},
        {9, "/tmp/Obr"},
        {1, ""},
    };
    for (const Row& row : rows) {
        char buffer[64];
        // A filled buffer shows whether the query writes its own terminator; zeroed memory would
        // hide a missing one.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(DragQueryFileA(drop, 0, buffer, row.bufferLength), std::strlen(row.copied)) << row.bufferLength;
        EXPECT_STREQ(buffer, row.copied) << row.bufferLength;
    }
    // Length 0 with a real buffer writes nothing, not even a terminator, and answers 0, unlike the
    // null buffer, which answers the full length.
    char untouched = 'x';
    EXPECT_EQ(DragQueryFileA(drop, 0, &untouched, 0), 0u);
    EXPECT_EQ(untouched, 'x');

    DragFinish(drop);
    keptDrops.clear();
    EXPECT_EQ(platform_seam::liveDropCount(), 0);
    EXPECT_EQ(DragQueryFileA(drop, fileCountQuery, nullptr, 0), 0u) << "a finished drop is gone";
    EXPECT_TRUE(droppedFilePaths(nullptr).empty());
}

TEST_F(DroppedFiles, OnlyWindowsThatAcceptFilesGetThem) {
    HWND other = openWindow();
    ASSERT_NE(other, nullptr);
    // No window accepts: SDL takes no drops (on X11 no window is a drop target).
    EXPECT_EQ(SDL_EventState(SDL_DROPFILE, SDL_QUERY), SDL_DISABLE);
    ASSERT_TRUE(platform_seam::dropFiles(target, {"/tmp/a.bmp", nonAscii}));
    dispatchAll();
    EXPECT_TRUE(deliveries.empty());

    DragAcceptFiles(target, TRUE);
    EXPECT_EQ(SDL_EventState(SDL_DROPFILE, SDL_QUERY), SDL_ENABLE);
    // Accepting on target switches SDL's drop events on for the whole process, so drops on other
    // now have to be turned away by window, both grouped and lone.
    ASSERT_TRUE(platform_seam::dropFiles(other, {"/tmp/a.bmp", nonAscii}));
    ASSERT_TRUE(platform_seam::dropFiles(other, {"/tmp/b.bmp"}, false));
    ASSERT_TRUE(platform_seam::dropFiles(target, {"/tmp/c.bmp"}));
    dispatchAll();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].window, target);
    EXPECT_EQ(deliveries[0].paths, std::vector<std::string>{"/tmp/c.bmp"});

    deliveries.clear();
    DragAcceptFiles(target, FALSE);
    EXPECT_EQ(SDL_EventState(SDL_DROPFILE, SDL_QUERY), SDL_DISABLE);
    ASSERT_TRUE(platform_seam::dropFiles(target, {"/tmp/d.bmp"}));
    dispatchAll();
    EXPECT_TRUE(deliveries.empty());
}

TEST_F(DroppedFiles, ADestroyedWindowsUndeliveredDropIsFreed) {
    DragAcceptFiles(target, TRUE);
    ASSERT_TRUE(platform_seam::dropFiles(target, {"/tmp/a.bmp", longPath}));
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, 0));  // translated, left queued
    ASSERT_EQ(message.message, WM_DROPFILES);
    // The drop already exists although no window procedure has seen it, so no DragFinish will come
    // and the window's destruction has to free it.
    EXPECT_EQ(platform_seam::liveDropCount(), 1);
    ASSERT_TRUE(DestroyWindow(target));
    // SetUp opened target first, so it is the first entry; erasing it keeps TearDown from
    // destroying the window again.
    windows.erase(windows.begin());
    EXPECT_EQ(platform_seam::liveDropCount(), 0);
    // The window's acceptance ends with it, and as no other window accepts, SDL's drop events go
    // off.
    EXPECT_EQ(SDL_EventState(SDL_DROPFILE, SDL_QUERY), SDL_DISABLE);
    dispatchAll();
    EXPECT_TRUE(deliveries.empty());
}

}  // namespace
