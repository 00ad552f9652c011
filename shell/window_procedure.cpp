/*
 * Turns window messages into shell state that the rest of the program reads, and passes sizes and
 * dropped pictures to the scene if there is one. Handled messages return 0; the others go on to
 * DefWindowProcA.
 */
#include "shell/window_procedure.h"

#include "platform/dropped_files.h"
#include "scene/scene.h"
#include "shell/picture_intake.h"
#include "shell/shell.h"

namespace {

// A key-down's lParam has bit 30 set when the key was already down: an auto-repeat.
bool isAutoRepeat(LPARAM lParam) { return (static_cast<std::uintptr_t>(lParam) & (std::uintptr_t{1} << 30)) != 0; }

}  // namespace

LRESULT CALLBACK handleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Shell& state = shell();
    switch (message) {
    case WM_ACTIVATE:
        // The high word is nonzero while minimised. The low word, gained or lost activation, is
        // ignored, so a visible window in the background stays active.
        state.active = HIWORD(wParam) == 0;
        return 0;
    case WM_SYSCOMMAND:
        if (wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER) {
            return 0;
        }
        break;
    case WM_CLOSE:
        // The default handling would destroy the window at once, with its scene and rendering
        // context still alive.
        PostQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
        if (wParam < sizeof state.keys) {
            // Set before the count, so a press of Ctrl itself is counted with Ctrl held.
            state.keys[wParam] = 1;
            countKeyDown(state.keyPresses, static_cast<std::uint8_t>(wParam), state.keys[VK_CONTROL] != 0,
                         isAutoRepeat(lParam));
        }
        return 0;
    case WM_KEYUP:
        if (wParam < sizeof state.keys) {
            state.keys[wParam] = 0;
        }
        return 0;
    case WM_DROPFILES: {
        const auto drop = reinterpret_cast<HDROP>(wParam);
        // The paths are copied out first, because DragFinish frees the memory behind the drop
        // handle.
        const std::vector<std::string> paths = droppedFilePaths(drop);
        DragFinish(drop);
        // The first dropped picture goes into the slot the colour keys change.
        if (addPicturesFrom(paths, window) > 0 && state.currentScene) {
            state.currentScene->addPictures(state.addedPictures, true);
        }
        return 0;
    }
    case WM_SIZE:
        if (state.currentScene) {
            state.currentScene->resize(LOWORD(static_cast<std::uintptr_t>(lParam)),
                                       HIWORD(static_cast<std::uintptr_t>(lParam)));
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
