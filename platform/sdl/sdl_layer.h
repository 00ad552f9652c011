// Shared state of the SDL2 implementation of the Win32 subset. Internal to
// platform/sdl/; nothing outside the layer includes it.
#pragma once

#include "platform/sdl/test_seam.h"
#include "platform/win32.h"

#include <SDL.h>

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct WindowClassEntry {
    WNDPROC procedure;
    HINSTANCE instance;
    bool hasSmallIcon;
};

// A window of the layer. The SDL window behind it is created when the pixel
// format is set, because on X11 the visual (and so the depth buffer and double
// buffering) is fixed when the SDL window is created.
struct HWND__ {
    WNDPROC procedure = nullptr;
    std::string title;
    DWORD style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    bool hasSmallIcon = false;
    bool shown = false;
    bool acceptsFiles = false;  // DragAcceptFiles
    SDL_Window* sdlWindow = nullptr;
    HDC deviceContext = nullptr;
};

struct HDC__ {
    HWND window = nullptr;
    bool pixelFormatSet = false;
};

struct HGLRC__ {
    SDL_GLContext context = nullptr;
    HWND window = nullptr;
};

struct SdlLayer {
    bool videoStarted = false;
    // Windows are made to draw in unseen: without an X server they draw offscreen.
    bool unseenWindows = false;
    std::string videoFailure;  // what SDL said when its video last failed to start
    std::map<std::string, WindowClassEntry> classes;
    std::vector<HWND> windows;
    std::deque<MSG> posted;  // messages posted by the program or split from one SDL event
    HWND focusWindow = nullptr;
    HGLRC currentContext = nullptr;
    bool displayChanged = false;
    int cursorCount = 0;  // Win32-style display counter: shown while >= 0

    // The virtual-key code each key position was last reported down with, 0
    // once the program was told it is up. A key-up carries the code of its
    // key-down, so a layout switched in between leaves no key held.
    std::array<BYTE, SDL_NUM_SCANCODES> heldKeys{};
    // Key-ups still queued for a window when it was destroyed; the next
    // window receives them.
    std::vector<MSG> releasesWithoutWindow;

    platform_seam::MessageBoxResponder messageBoxResponder;
    std::map<std::string, int> failures;
    LONG forcedDisplayResult = 0;
    int forcedDisplayCount = 0;
    platform_seam::ManualClock* clock = nullptr;
    bool cursorPlaced = false;  // a test's pointer position stands in for the real one
    POINT placedCursor{};
    bool recordingCalls = false;
    std::vector<std::string> callLog;
    platform_seam::ContextFormat lastContextFormat;
    PIXELFORMATDESCRIPTOR lastPixelFormatRequest{};
};

SdlLayer& sdlLayer();

// Starts SDL's video subsystem on first use; false when there is no display.
bool ensureVideo();

// Puts SDL's reason for a failed step on standard error: the Win32 calls the
// layer stands in for answer only with a failure, and a user or a test log
// needs to know why.
void reportSdlFailure(const char* step);

// True when the test seam planned a failure for this call; counts it down.
bool plannedFailure(const char* callName);

void logCall(const char* callName);

HWND windowForSdlId(Uint32 windowId);

// Hands a new window the key-ups that came while there was none.
void deliverReleasesWithoutWindow(HWND window);

// Call right after SDL_DestroyWindow of the window that had the keyboard.
// SDL then releases every key as if the user had switched away, and never
// reports the real release later: a key held across F1 would stay held for
// good. The program's keys are kept held instead, so the next window gets
// their release (or, if they were let go in between, SDL's own check of the
// keyboard when that window takes the focus releases them).
void keepKeysHeldAcrossWindows(Uint32 destroyedWindowId, SDL_Keymod modifiers);

// Dropped files (drop_files_sdl.cpp). SDL takes drops from the start; the
// layer turns that off when video starts, until a window accepts files.
void refuseDropsUntilAccepted();
void translateDropEvent(const SDL_DropEvent& drop);
// Call before a window is destroyed: it stops accepting files, and drops
// still queued for it are freed.
void forgetDropTarget(HWND window);

// What the test seam counts: global memory blocks alive (clipboard_sdl.cpp)
// and drops delivered and not yet finished.
int globalBlocksAlive();
int dropsAlive();
