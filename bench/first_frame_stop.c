/* Preloaded into the program by tools/bench/render_vs_start.sh: the first
 * buffer swap, the moment the first frame is shown, ends the process, so the
 * wall time of the run is the time from start to the first frame. */
#define _GNU_SOURCE
#include <unistd.h>

struct SDL_Window;

void SDL_GL_SwapWindow(struct SDL_Window* window) {
    (void)window;
    _exit(0);
}
