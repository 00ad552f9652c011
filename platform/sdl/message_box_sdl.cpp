// Modal message boxes on SDL, with the Windows-1250 texts shown in UTF-8 and
// standard error as the fallback when no box can be shown.
#include "platform/message_box.h"
#include "platform/sdl/box_process.h"
#include "platform/sdl/sdl_layer.h"
#include "platform/sdl/text_encoding.h"

#include <cstdio>

namespace {

SDL_Window* parentFor(HWND owner) {
    for (HWND window : sdlLayer().windows) {
        if (window == owner && window->shown) {
            return window->sdlWindow;
        }
    }
    return nullptr;
}

Uint32 boxFlagsFor(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONEXCLAMATION: return SDL_MESSAGEBOX_WARNING;
    case MB_ICONINFORMATION:
    case MB_ICONQUESTION: return SDL_MESSAGEBOX_INFORMATION;
    default: return 0;
    }
}

bool boxesToStandardError = false;

}  // namespace

void sendMessageBoxesToStandardError(bool on) { boxesToStandardError = on; }

int showMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    logCall("showMessageBox");
    SdlLayer& layer = sdlLayer();
    const std::string textBytes = text ? text : "";
    const std::string captionBytes = caption ? caption : "Error";
    if (layer.messageBoxResponder) {
        return layer.messageBoxResponder({owner, textBytes, captionBytes, type});
    }
    const bool yesNo = (type & MB_TYPEMASK) == MB_YESNO;
    if (boxesToStandardError) {
        std::fprintf(stderr, "layerfold: %s: %s\n", windows1250ToUtf8(captionBytes).c_str(),
                     windows1250ToUtf8(textBytes).c_str());
        return yesNo ? IDNO : IDOK;
    }
    // The box is drawn by a child process with a connection of its own. The
    // program connects first and stays connected, so the child's leaving never
    // leaves the X server without clients (it would reset and refuse the
    // program's window for a moment). Without a display the box falls back below.
    ensureVideo();
    const std::string shownText = windows1250ToUtf8(textBytes);
    const std::string shownCaption = windows1250ToUtf8(captionBytes);

    const SDL_MessageBoxButtonData okButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"}};
    const SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"}};
    const SDL_MessageBoxData box{boxFlagsFor(type),
                                 parentFor(owner),
                                 shownCaption.c_str(),
                                 shownText.c_str(),
                                 yesNo ? 2 : 1,
                                 yesNo ? yesNoButtons : okButtons,
                                 nullptr};
    int pressed = -1;
    const BoxProcessEndsWithProgram boxEndsWithProgram;
    // SDL shows X11 boxes from a child process, which now and then fails
    // before it shows anything; one more try is worth it before giving up.
    if (SDL_ShowMessageBox(&box, &pressed) != 0 && SDL_ShowMessageBox(&box, &pressed) != 0) {
        std::fprintf(stderr, "%s: %s\n(no message box could be shown: %s)\n", shownCaption.c_str(),
                     shownText.c_str(), SDL_GetError());
        return yesNo ? IDNO : IDOK;
    }
    if (pressed < 0) {
        return yesNo ? IDNO : IDOK;
    }
    return pressed;
}

std::string boxTextFromUtf8(const std::string& text) { return utf8ToWindows1250(text); }
