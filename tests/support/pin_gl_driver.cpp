// Keeps the system's OpenGL driver loaded until the test process ends. SDL
// unloads it at exit, and LeakSanitizer then cannot name the library of the
// driver's own lasting allocations, so their suppression would not apply.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct GlDriverPin {
    GlDriverPin() {
        for (const char* library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            dlopen(library, RTLD_LAZY | RTLD_NODELETE);
        }
    }
};

const GlDriverPin pin;

}  // namespace
