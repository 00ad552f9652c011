#include "shell/window_procedure.h"

#include "platform/dropped_files.h"
#include "scene/scene.h"
#include "shell/picture_intake.h"
#include "shell/render_window.h"

std::uint8_t keys[256] = {};
KeyPresses keyPresses;
bool active = true;

namespace {

// A key-down's lParam has bit 30 set when the key was already down: an auto-repeat.
bool isAutoRepeat(LPARAM lParam) { return (static_cast<std::uintptr_t>(lParam) & (std::uintptr_t{1} << 30)) != 0; }

}  // namespace

LRESULT CALLBACK handleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        active = HIWORD(wParam) == 0;
        return 0;
    case WM_SYSCOMMAND:
        if (wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER) {
            return 0;
        }
        break;
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
        if (wParam < sizeof keys) {
            keys[wParam] = 1;
            countKeyDown(keyPresses, static_cast<std::uint8_t>(wParam), keys[VK_CONTROL] != 0, isAutoRepeat(lParam));
        }
        return 0;
    case WM_KEYUP:
        if (wParam < sizeof keys) {
            keys[wParam] = 0;
        }
        return 0;
    case WM_DROPFILES: {
        const auto drop = reinterpret_cast<HDROP>(wParam);
        const std::vector<std::string> paths = droppedFilePaths(drop);
        DragFinish(drop);
        // The first dropped picture goes into the slot the colour keys change.
        if (addPicturesFrom(paths, window) > 0 && currentScene) {
            currentScene->addPictures(addedPictures, true);
        }
        return 0;
    }
    case WM_SIZE:
        if (currentScene) {
            currentScene->resize(LOWORD(static_cast<std::uintptr_t>(lParam)),
                                 HIWORD(static_cast<std::uintptr_t>(lParam)));
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
