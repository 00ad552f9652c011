// The layer's state and SDL start-up.
#include "platform/sdl/sdl_layer.h"

#include "platform/display_name.h"
#include "platform/program_end.h"
#include "platform/reasons.h"
#include "platform/unseen_windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

SdlLayer& sdlLayer() {
    static SdlLayer layer;
    return layer;
}

namespace {

bool videoDriverChosen() { return SDL_getenv("SDL_VIDEODRIVER") != nullptr; }

// One try at SDL's video subsystem; false, with SDL's subsystem shut again,
// when no display took the connection.
bool startVideo(bool reportFailure) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (reportFailure) {
            reportSdlFailure("SDL_InitSubSystem(SDL_INIT_VIDEO)");
        }
        sdlLayer().videoFailure = SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; a window
    // nobody can see is no window, unless the user asked for such a driver.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !videoDriverChosen()) {
        if (reportFailure) {
            const char* display = SDL_getenv("DISPLAY");
            std::fprintf(stderr, "layerfold: SDL found no display (DISPLAY=%s), only its '%s' video driver\n",
                         display ? display : "", driver);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

// One try at SDL's video on this driver alone.
bool startVideoDriver(const char* driver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) {
        sdlLayer().videoFailure = SDL_GetError();
    }
    return started;
}

// SDL's offscreen video driver, whose OpenGL windows are EGL pbuffers of the
// window's size on the first EGL device (Mesa's software one where there is
// no GPU). True when it started and EGL gave it a device to draw with.
bool startOffscreenVideo() {
    SdlLayer& layer = sdlLayer();
    if (!startVideoDriver("offscreen")) {
        return false;
    }
    // Asked now, so that no EGL is one clear failure rather than a window
    // that cannot be made; each window loads the library again.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        layer.videoFailure = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_UnloadLibrary();
    return true;
}

}  // namespace

bool ensureVideo() {
    SdlLayer& layer = sdlLayer();
    if (layer.videoStarted) {
        return true;
    }
    // Minimising a full-screen window when it loses the focus would stop the
    // frames of a program that only looks at minimise messages.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Interrupt and terminate signals end the program as they would any
    // other; SDL would turn them into a quit event the program never asked for.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Unseen windows draw offscreen where there is no X server, unless the
    // user named SDL's driver; a named display is still tried first.
    const bool offscreenServes = layer.unseenWindows && !videoDriverChosen();
    const bool named = displayNamed();
    bool started = false;
    if (named || !offscreenServes) {
        // An X server whose last client has just left resets itself and
        // refuses connections for a moment (under load, for longer): a named
        // display is given a while to come back before the program gives up on it.
        const int tries = named ? 30 : 1;
        const Uint32 pauseMilliseconds = 100;
        // Unseen windows try the X server alone: the others' failures
        // would only add their noise to the one line that tells why.
        for (int attempt = 1; attempt <= tries && !started; ++attempt) {
            started = offscreenServes ? startVideoDriver("x11") : startVideo(attempt == tries && !layer.unseenWindows);
            if (!started && attempt < tries) {
                SDL_Delay(pauseMilliseconds);
            }
        }
    }
    if (!started && offscreenServes) {
        started = startOffscreenVideo();
    }
    if (!started) {
        return false;
    }
    layer.videoStarted = true;
    refuseDropsUntilAccepted();
    // For a program that never reaches endProgram (a test's, say).
    std::atexit(SDL_Quit);
    return true;
}

void endProgram() {
    SdlLayer& layer = sdlLayer();
    if (layer.videoStarted) {
        SDL_Quit();
        layer.videoStarted = false;
    }
}

Result<void> prepareUnseenWindows() {
    SdlLayer& layer = sdlLayer();
    layer.unseenWindows = true;
    if (ensureVideo()) {
        return {};
    }
    if (videoDriverChosen()) {
        return Reason(reason::nothingToDrawWith,
                      std::string("SDL's video driver '") + SDL_getenv("SDL_VIDEODRIVER") + "' did not start (" +
                          layer.videoFailure + ")");
    }
    const std::string display = displayNamed() ? std::string("no X server answers at DISPLAY=") + SDL_getenv("DISPLAY")
                                               : std::string("DISPLAY is not set");
    return Reason(reason::nothingToDrawWith, display + ", and EGL has no device (" + layer.videoFailure + ")");
}

void reportSdlFailure(const char* step) {
    std::fprintf(stderr, "layerfold: %s failed: %s\n", step, SDL_GetError());
}

bool plannedFailure(const char* callName) {
    auto& failures = sdlLayer().failures;
    auto found = failures.find(callName);
    if (found == failures.end() || found->second == 0) {
        return false;
    }
    if (found->second > 0) {
        --found->second;
    }
    return true;
}

void logCall(const char* callName) {
    SdlLayer& layer = sdlLayer();
    if (layer.recordingCalls) {
        layer.callLog.emplace_back(callName);
    }
}

HWND windowForSdlId(Uint32 windowId) {
    for (HWND window : sdlLayer().windows) {
        if (window->sdlWindow && SDL_GetWindowID(window->sdlWindow) == windowId) {
            return window;
        }
    }
    return nullptr;
}
