// Keeps the system's OpenGL driver loaded until the process ends; linked into
// the tests and the sanitizer build of the program. SDL unloads the driver at
// exit, and LeakSanitizer then cannot name the library of the driver's own
// lasting allocations, so their suppression in tests/lsan.supp would not apply.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct GlDriverPin {
    GlDriverPin() {
        // libEGL_mesa: the command line's hidden window draws through EGL where there is no X server.
        for (const char* library :
             {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            dlopen(library, RTLD_LAZY | RTLD_NODELETE);
        }
    }
};

const GlDriverPin pin;

}  // namespace
