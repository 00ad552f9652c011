// The test seam's switches and views of the layer's state.
#include "platform/sdl/test_seam.h"

#include "platform/sdl/sdl_layer.h"

namespace platform_seam {

void setMessageBoxResponder(MessageBoxResponder responder) {
    sdlLayer().messageBoxResponder = std::move(responder);
}

void failCall(const std::string& name, int times) { sdlLayer().failures[name] = times; }

void clearFailures() {
    sdlLayer().failures.clear();
    sdlLayer().forcedDisplayCount = 0;
}

void forceDisplayChangeResult(LONG result, int times) {
    sdlLayer().forcedDisplayResult = result;
    sdlLayer().forcedDisplayCount = times;
}

void installClock(ManualClock* clock) { sdlLayer().clock = clock; }

void placeCursor(const POINT* position) {
    sdlLayer().cursorPlaced = position != nullptr;
    sdlLayer().placedCursor = position ? *position : POINT{};
}

const std::vector<std::string>& callLog() { return sdlLayer().callLog; }

void recordCalls(bool on) {
    sdlLayer().recordingCalls = on;
    sdlLayer().callLog.clear();
}

int liveWindowCount() { return static_cast<int>(sdlLayer().windows.size()); }

int registeredClassCount() { return static_cast<int>(sdlLayer().classes.size()); }

bool displayModeChanged() { return sdlLayer().displayChanged; }

bool cursorVisible() { return sdlLayer().cursorCount >= 0; }

bool contextCurrent() { return sdlLayer().currentContext != nullptr; }

std::string windowTitle(HWND window) { return window ? window->title : std::string(); }

bool windowShown(HWND window) { return window && window->shown; }

bool windowIsPopup(HWND window) { return window && (window->style & WS_POPUP) != 0; }

ContextFormat contextFormat() { return sdlLayer().lastContextFormat; }

PIXELFORMATDESCRIPTOR pixelFormatRequest() { return sdlLayer().lastPixelFormatRequest; }

}  // namespace platform_seam
