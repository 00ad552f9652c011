// The page's address and the browser's language, and the page's own lines
// (index.html's #page-line and its `canvas-alone` class).
#include "platform/host_page.h"
#include "platform/web/web_layer.h"

#include <emscripten/emscripten.h>

#include <vector>

namespace {

// 0: location.search, 1: navigator.language.
EM_JS(int, pageTextBytes, (int which), {
    return lengthBytesUTF8([ location.search, navigator.language || "" ][which]) + 1;
});
EM_JS(void, copyPageText, (int which, char* out, int size), {
    stringToUTF8([ location.search, navigator.language || "" ][which], out, size);
});

std::string pageText(int which) {
    std::vector<char> text(static_cast<std::size_t>(pageTextBytes(which)));
    copyPageText(which, text.data(), static_cast<int>(text.size()));
    return text.data();
}

EM_JS(void, setPageLine, (const char* line), {
    const shown = document.getElementById('page-line');
    if (shown) {
        shown.textContent = UTF8ToString(line);
        shown.hidden = false;
    }
});

std::string (*readoutAnswer)() = nullptr;

}  // namespace

// Called from the page (index.html's layerfoldInspectorReadout): the JSON
// text, kept until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* layerfold_inspector_readout() {
    static std::string answered;
    answered = readoutAnswer ? readoutAnswer() : "null";
    return answered.c_str();
}

std::optional<PageLocation> pageLocation() { return PageLocation{pageText(0), pageText(1)}; }

void showPageLine(const std::string& line) { setPageLine(line.c_str()); }

void showCanvasAlone() {
    EM_ASM({ document.body.classList.add('canvas-alone'); });
}

void placePagePointer(POINT client) { webLayer().pointer = client; }

void answerPageReadout(std::string (*readout)()) { readoutAnswer = readout; }
