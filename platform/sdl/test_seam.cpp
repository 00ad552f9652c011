// The test seam's switches and views of the layer's state.
#include "platform/sdl/test_seam.h"

#include "platform/sdl/clipboard_seam.h"
#include "platform/sdl/sdl_layer.h"

namespace platform_seam {

void setMessageBoxResponder(MessageBoxResponder responder) {
    sdlLayer().messageBoxResponder = std::move(responder);
}

// Assigns rather than adds: failCall(name, 2) followed by failCall(name, 1) leaves one failure,
// and 0 cancels the plan, since plannedFailure takes 0 for none. The name must match the string
// the call itself hands to plannedFailure.
void failCall(const std::string& name, int times) { sdlLayer().failures[name] = times; }

void clearFailures() {
    sdlLayer().failures.clear();
    sdlLayer().forcedDisplayCount = 0;
}

void forceDisplayChangeResult(LONG result, int times) {
    sdlLayer().forcedDisplayResult = result;
    sdlLayer().forcedDisplayCount = times;
}

// Keeps the pointer, not a copy, so a test can advance its clock while installed; the clock must
// stay alive until it is replaced or null is installed.
void installClock(ManualClock* clock) { sdlLayer().clock = clock; }

void placeCursor(const POINT* position) {
    sdlLayer().cursorPlaced = position != nullptr;
    sdlLayer().placedCursor = position ? *position : POINT{};
}

// Refers to the live log: later calls add to it and recordCalls empties it, so copy it to keep a
// snapshot.
const std::vector<std::string>& callLog() { return sdlLayer().callLog; }

void recordCalls(bool on) {
    sdlLayer().recordingCalls = on;
    sdlLayer().callLog.clear();
}

int liveDropCount() { return dropsAlive(); }

int liveGlobalBlockCount() { return globalBlocksAlive(); }

int liveWindowCount() { return static_cast<int>(sdlLayer().windows.size()); }

int registeredClassCount() { return static_cast<int>(sdlLayer().classes.size()); }

bool displayModeChanged() { return sdlLayer().displayChanged; }

bool cursorVisible() { return sdlLayer().cursorCount >= 0; }

bool contextCurrent() { return sdlLayer().currentContext != nullptr; }

std::string windowTitle(HWND window) { return window ? window->title : std::string(); }

bool windowShown(HWND window) { return window && window->shown; }

bool windowIsPopup(HWND window) { return window && (window->style & WS_POPUP) != 0; }

bool dropFiles(HWND window, const std::vector<std::string>& utf8Paths, bool bracketed) {
    if (!window || !window->sdlWindow) {
        return false;
    }
    const Uint32 windowId = SDL_GetWindowID(window->sdlWindow);
    auto push = [windowId](Uint32 type, const std::string* path) {
        SDL_Event event{};
        event.drop.type = type;
        event.drop.windowID = windowId;
        // The translation frees the path with SDL_free, as it does SDL's own.
        event.drop.file = path ? SDL_strdup(path->c_str()) : nullptr;
        // SDL answers 0 for a filtered event and a negative value for an error. In both cases the
        // queue has not taken the path, so it is freed here.
        if (SDL_PushEvent(&event) != 1) {
            SDL_free(event.drop.file);
            return false;
        }
        return true;
    };
    bool pushed = !bracketed || push(SDL_DROPBEGIN, nullptr);
    for (const std::string& path : utf8Paths) {
        pushed = pushed && push(SDL_DROPFILE, &path);
    }
    // The closing event is pushed even after a failure, because push stands left of the &&; a drop
    // that was begun is thus still ended, while the result stays false.
    return bracketed ? push(SDL_DROPCOMPLETE, nullptr) && pushed : pushed;
}

ContextFormat contextFormat() { return sdlLayer().lastContextFormat; }

PIXELFORMATDESCRIPTOR pixelFormatRequest() { return sdlLayer().lastPixelFormatRequest; }

}  // namespace platform_seam
