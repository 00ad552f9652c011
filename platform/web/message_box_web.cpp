// Message boxes in the browser: a line on the console and a dialog of the
// page's own (its layerfoldMessageBox). A page cannot wait for a button, so a
// box answers at once: OK, or No to a question.
#include "platform/message_box.h"
#include "platform/sdl/text_encoding.h"

#include <emscripten/emscripten.h>

#include <cstdio>

namespace {

bool boxesToStandardError = false;

// Shows the box on the page where the page can; the dialog closes with its button.
EM_JS(void, showPageDialog, (const char* caption, const char* text, int yesNo), {
    if (typeof layerfoldMessageBox === 'function') {
        layerfoldMessageBox(UTF8ToString(caption), UTF8ToString(text), yesNo !== 0);
    }
});

}  // namespace

void sendMessageBoxesToStandardError(bool on) { boxesToStandardError = on; }

int showMessageBox(HWND, const char* text, const char* caption, UINT type) {
    const std::string shownText = windows1250ToUtf8(text ? text : "");
    const std::string shownCaption = windows1250ToUtf8(caption ? caption : "Error");
    const bool yesNo = (type & MB_TYPEMASK) == MB_YESNO;
    std::fprintf(stderr, "layerfold: %s: %s\n", shownCaption.c_str(), shownText.c_str());
    if (!boxesToStandardError) {
        showPageDialog(shownCaption.c_str(), shownText.c_str(), yesNo ? 1 : 0);
    }
    return yesNo ? IDNO : IDOK;
}

std::string boxTextFromUtf8(const std::string& text) { return utf8ToWindows1250(text); }
