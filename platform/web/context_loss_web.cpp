// The canvas's WebGL context lost and restored: the page says so, and the
// program hears of the restoring at its next frame.
#include "platform/context_loss.h"
#include "platform/web/web_layer.h"

namespace {

bool restored = false;

EM_BOOL onContextLost(int, const void*, void*) {
    showPageStatus("The WebGL context was lost; the scene comes back when the browser restores it.");
    // Kept from the default, which would never give the context back.
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void*) {
    restored = true;
    showPageStatus("");
    return EM_TRUE;
}

}  // namespace

void listenToContextLoss() {
    static bool listening = false;
    if (listening) {
        return;
    }
    listening = true;
    emscripten_set_webglcontextlost_callback(canvasSelector, nullptr, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(canvasSelector, nullptr, EM_TRUE, onContextRestored);
}

bool takeContextRestored() {
    const bool wasRestored = restored;
    restored = false;
    return wasRestored;
}
