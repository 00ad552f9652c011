#include "platform/shading_functions.h"

namespace gl2 {
#define LAYERFOLD_DEFINE_ENTRY(Type, name) Type name = nullptr;
LAYERFOLD_SHADING_FUNCTIONS(LAYERFOLD_DEFINE_ENTRY)
#undef LAYERFOLD_DEFINE_ENTRY
}  // namespace gl2

namespace {

// Windows' PROC returns a value, so the entry point passes through the
// generic function pointer type on its way to its real type.
template <typename Function>
Function shadingEntryPoint(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

void clearShadingFunctions() {
#define LAYERFOLD_CLEAR_ENTRY(Type, name) gl2::name = nullptr;
    LAYERFOLD_SHADING_FUNCTIONS(LAYERFOLD_CLEAR_ENTRY)
#undef LAYERFOLD_CLEAR_ENTRY
}

}  // namespace

bool loadShadingFunctions() {
    bool allDelivered = true;
#define LAYERFOLD_LOAD_ENTRY(Type, name)                 \
    gl2::name = shadingEntryPoint<Type>(#name);          \
    allDelivered = allDelivered && gl2::name != nullptr;
    LAYERFOLD_SHADING_FUNCTIONS(LAYERFOLD_LOAD_ENTRY)
#undef LAYERFOLD_LOAD_ENTRY
    if (!allDelivered) {
        clearShadingFunctions();
    }
    return allDelivered;
}
