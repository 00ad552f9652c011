// The main loop's frames from the browser's animation frames: a page must
// return to the browser after each one.
#include "platform/frame_loop.h"
#include "platform/web/web_layer.h"

#include <emscripten/emscripten.h>

#include <cstdio>

namespace {

bool (*frameOfProgram)(int&) = nullptr;

void runOneFrame() {
    int exitStatus = 0;
    if (!frameOfProgram(exitStatus)) {
        emscripten_cancel_main_loop();
        // A normal end (Escape) is news, not an error: the page's console
        // shows standard output as a plain log, standard error as errors.
        std::fprintf(exitStatus == 0 ? stdout : stderr, "layerfold: ended with status %d\n", exitStatus);
        // The canvas keeps its last frame; the page says why nothing moves.
        showPageStatus("Layerfold has ended. Reload the page to start it again.");
    }
}

}  // namespace

int runEachFrame(bool (*frame)(int& exitStatus)) {
    frameOfProgram = frame;
    // Never returns: the rest of the start-up is left behind, and the
    // program's state lives on between the frames.
    emscripten_set_main_loop(runOneFrame, 0, EM_TRUE);
    return 0;
}
