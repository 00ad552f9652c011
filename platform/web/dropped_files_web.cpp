// Files dropped on the page do not reach the program yet: no drop is ever
// delivered, and accepting files says so on the console.
#include "platform/web/web_layer.h"

#include <cstdio>

void WINAPI DragAcceptFiles(HWND window, BOOL accept) {
    if (ownsWindow(window) && accept) {
        std::fprintf(stderr, "layerfold: pictures dropped on the page are not taken yet\n");
    }
}

UINT WINAPI DragQueryFileA(HDROP, UINT, LPSTR, UINT) { return 0; }

void WINAPI DragFinish(HDROP) {}
