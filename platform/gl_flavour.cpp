/*
 * Answers from the build target alone, so no context need exist yet.
 */
#include "platform/gl_flavour.h"

bool contextsLackFixedFunction() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}
