// The layer's state and SDL start-up.
#include "platform/sdl/sdl_layer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

SdlLayer& sdlLayer() {
    static SdlLayer layer;
    return layer;
}

namespace {

// One try at SDL's video subsystem; false, with SDL's subsystem shut again,
// when no display took the connection.
bool startVideo(bool reportFailure) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (reportFailure) {
            reportSdlFailure("SDL_InitSubSystem(SDL_INIT_VIDEO)");
        }
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; a window
    // nobody can see is no window, unless the user asked for such a driver.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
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
    // An X server whose last client has just left resets itself and refuses
    // connections for a moment (under load, for longer): a named display is
    // given a while to come back before the program gives up on it.
    const char* display = SDL_getenv("DISPLAY");
    const int tries = display && *display ? 30 : 1;
    const Uint32 pauseMilliseconds = 100;
    bool started = false;
    for (int attempt = 1; attempt <= tries && !started; ++attempt) {
        started = startVideo(attempt == tries);
        if (!started && attempt < tries) {
            SDL_Delay(pauseMilliseconds);
        }
    }
    if (!started) {
        return false;
    }
    layer.videoStarted = true;
    refuseDropsUntilAccepted();
    std::atexit(SDL_Quit);
    return true;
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
