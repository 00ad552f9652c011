// Hooks that let tests drive the platform layer without a person: record and
// answer message boxes, make named calls fail, force display-change results,
// run the clocks by hand and look at what the layer holds. Production code
// never calls anything here.
#pragma once

#include "platform/win32.h"

#include <functional>
#include <string>
#include <vector>

namespace platform_seam {

struct MessageBoxCall {
    HWND owner;
    std::string text;  // the bytes as passed, Windows-1250
    std::string caption;
    UINT type;
};

// While set, showMessageBox records each box here and returns what the responder
// answers instead of showing anything. An empty responder restores real boxes.
using MessageBoxResponder = std::function<int(const MessageBoxCall&)>;
void setMessageBoxResponder(MessageBoxResponder responder);

// Makes the named call ("CreateWindowExA", "wglMakeCurrent" …) fail on its
// next `times` calls; a negative count fails it until cleared.
void failCall(const std::string& name, int times = 1);
void clearFailures();

// Makes ChangeDisplaySettingsA(mode, CDS_FULLSCREEN) answer `result` without
// looking at the display, for the next `times` calls.
void forceDisplayChangeResult(LONG result, int times = 1);

// A clock the test owns. While installed, the performance counter and the
// millisecond clock read from it.
struct ManualClock {
    bool hasPerformanceCounter = true;
    LONGLONG frequency = 1000000;
    LONGLONG counter = 0;
    DWORD milliseconds = 0;
};
void installClock(ManualClock* clock);

// While set, GetCursorPos answers this position (screen pixels) instead of
// the pointer's; null gives the pointer back.
void placeCursor(const POINT* position);

// While recording, the layer notes the window, context, display, cursor,
// message-box and swap calls by name, in order. Switching it on or off empties
// the log.
void recordCalls(bool on);
const std::vector<std::string>& callLog();

// Drops `utf8Paths` on the window as SDL on X11 reports one drop (DROPBEGIN, a
// DROPFILE per path, DROPCOMPLETE), through SDL's event queue, so the next
// PeekMessageA translates them. Not bracketed, each path is a lone DROPFILE,
// as some SDL back ends send. False when the window has no SDL window yet (no
// pixel format) or SDL refused an event.
bool dropFiles(HWND window, const std::vector<std::string>& utf8Paths, bool bracketed = true);
// Drop objects delivered with WM_DROPFILES and not yet given to DragFinish.
int liveDropCount();

// What the layer holds right now.
int liveWindowCount();
int registeredClassCount();
bool displayModeChanged();
bool cursorVisible();
bool contextCurrent();
std::string windowTitle(HWND window);
bool windowShown(HWND window);
bool windowIsPopup(HWND window);
// Attributes of the context that was created for the window: colour bits per
// channel, depth bits and whether it is double-buffered.
struct ContextFormat {
    int red = 0, green = 0, blue = 0, alpha = 0, depth = 0;
    bool doubleBuffered = false;
};
ContextFormat contextFormat();
// The descriptor the last ChoosePixelFormat call was given.
PIXELFORMATDESCRIPTOR pixelFormatRequest();

}  // namespace platform_seam
