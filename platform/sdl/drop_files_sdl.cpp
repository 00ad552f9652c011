// Files dropped on a window, on SDL. SDL reports one drop as DROPBEGIN, a
// DROPFILE per file and DROPCOMPLETE; the layer hands the files of one drop
// to the window as one WM_DROPFILES, as Windows does.
#include "platform/drop_query.h"
#include "platform/sdl/sdl_layer.h"

#include <algorithm>
#include <map>
#include <set>

struct HDROP__ {
    std::vector<std::string> paths;  // UTF-8
};

namespace {

struct DropState {
    // Files of drops still in progress, by SDL window id.
    std::map<Uint32, std::vector<std::string>> gathering;
    std::set<HDROP> live;  // delivered and not yet finished
};

DropState& drops() {
    static DropState state;
    return state;
}

bool anyWindowAcceptsFiles() {
    const auto& windows = sdlLayer().windows;
    return std::any_of(windows.begin(), windows.end(), [](HWND window) { return window->acceptsFiles; });
}

// SDL's drop switch is one for all windows (on X11 it marks every window as a
// drop target), so a window that does not accept files is filtered here.
void enableSdlDrops(bool on) {
    const int state = on ? SDL_ENABLE : SDL_DISABLE;
    if (SDL_EventState(SDL_DROPFILE, SDL_QUERY) == state) {
        return;
    }
    if (!on) {
        // Disabling flushes queued drop events without freeing their strings.
        SDL_Event events[16];
        int count = 0;
        while ((count = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_DROPFILE, SDL_DROPTEXT)) > 0) {
            for (int index = 0; index < count; ++index) {
                SDL_free(events[index].drop.file);
            }
        }
        drops().gathering.clear();
    }
    SDL_EventState(SDL_DROPFILE, state);
    SDL_EventState(SDL_DROPBEGIN, state);
    SDL_EventState(SDL_DROPCOMPLETE, state);
}

void deliver(Uint32 windowId, std::vector<std::string> paths) {
    HWND window = windowForSdlId(windowId);
    if (!window || !window->acceptsFiles || paths.empty()) {
        return;
    }
    HDROP drop = new HDROP__{std::move(paths)};
    drops().live.insert(drop);
    sdlLayer().posted.push_back(
        {window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0, SDL_GetTicks(), {0, 0}});
}

}  // namespace

void refuseDropsUntilAccepted() {
    // The program takes no dragged text; SDL would mark its windows as drop targets for it.
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
    enableSdlDrops(anyWindowAcceptsFiles());
}

void translateDropEvent(const SDL_DropEvent& drop) {
    auto& gathering = drops().gathering;
    switch (drop.type) {
    case SDL_DROPBEGIN:
        gathering[drop.windowID].clear();
        break;
    case SDL_DROPFILE: {
        std::string path = drop.file ? drop.file : "";
        SDL_free(drop.file);
        auto pending = gathering.find(drop.windowID);
        if (pending != gathering.end()) {
            pending->second.push_back(std::move(path));
        } else {
            // A file without DROPBEGIN is a drop of its own.
            deliver(drop.windowID, {std::move(path)});
        }
        break;
    }
    case SDL_DROPCOMPLETE: {
        auto pending = gathering.find(drop.windowID);
        if (pending != gathering.end()) {
            std::vector<std::string> paths = std::move(pending->second);
            gathering.erase(pending);
            deliver(drop.windowID, std::move(paths));
        }
        break;
    }
    default:
        SDL_free(drop.file);
        break;
    }
}

namespace {

// DragAcceptFiles without the call log, for the layer's own use.
void setAcceptsFiles(HWND window, bool accept) {
    const auto& windows = sdlLayer().windows;
    if (!window || std::find(windows.begin(), windows.end(), window) == windows.end()) {
        return;
    }
    window->acceptsFiles = accept;
    if (sdlLayer().videoStarted) {
        enableSdlDrops(anyWindowAcceptsFiles());
    }
}

}  // namespace

void forgetDropTarget(HWND window) {
    auto& posted = sdlLayer().posted;
    for (auto message = posted.begin(); message != posted.end();) {
        if (message->hwnd == window && message->message == WM_DROPFILES) {
            DragFinish(reinterpret_cast<HDROP>(message->wParam));
            message = posted.erase(message);
        } else {
            ++message;
        }
    }
    setAcceptsFiles(window, false);
}

void WINAPI DragAcceptFiles(HWND window, BOOL accept) {
    logCall("DragAcceptFiles");
    setAcceptsFiles(window, accept != FALSE);
}

UINT WINAPI DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT bufferLength) {
    return drops().live.count(drop) ? answerDragQuery(drop->paths, index, buffer, bufferLength) : 0;
}

void WINAPI DragFinish(HDROP drop) {
    if (drops().live.erase(drop)) {
        delete drop;
    }
}

int dropsAlive() { return static_cast<int>(drops().live.size()); }
