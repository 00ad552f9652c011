// The canvas's WebGL context lost and restored: the page says so, and the
// program hears of the restoring at its next frame.
#include "platform/context_loss.h"
#include "platform/web/web_layer.h"

namespace {

bool restored = false;

// The restored context is a new one: the lost context's objects are gone with
// it, so their names are forgotten, and deleting them (as the scene does
// before it is built again) is a no-op as for any name a context never made,
// instead of a call on an object of another context. The pixel store is the
// new context's default.
EM_JS(void, forgetLostContextObjects, (), {
    for (const objects of [GL.buffers, GL.programs, GL.framebuffers, GL.renderbuffers, GL.textures, GL.shaders,
                           GL.vaos, GL.queries]) {
        objects.fill(null);
    }
    GL.unpackAlignment = 4;
});

EM_BOOL onContextLost(int, const void*, void*) {
    showPageStatus("The WebGL context was lost; the scene comes back when the browser restores it.");
    // Kept from the default, which would never give the context back.
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void*) {
    forgetLostContextObjects();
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
