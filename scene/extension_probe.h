// Whether the driver offers the two extensions the demonstration needs, and
// their entry points.
#pragma once

#include "platform/opengl.h"

#include <string>

// 1 when both extensions are listed and both entry points were delivered.
extern int arbSupported;

// The process-wide entry points, empty while not supported. They live in their
// own namespace because <GL/gl.h> declares functions of the same names.
namespace arb {
extern PFNGLACTIVETEXTUREARBPROC glActiveTextureARB;
extern PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fARB;
}  // namespace arb

// A copy of the extension string with every space turned into a newline, so
// each name stands on its own line. A missing string gives an empty list.
std::string makeExtensionList(const char* extensions);

// The driver's extension string as such a list.
std::string driverExtensionList();

// True when one line of `list` is exactly `name`.
bool extensionListed(const char* list, const char* name);

using ExtensionLookup = bool (*)(const char* list, const char* name);

// True when both required names are listed. They are looked up in order with
// `lookup`, and the second only when the first was found.
bool requiredExtensionsListed(const char* list, ExtensionLookup lookup = extensionListed);

// The current context's entry point of that name, or null. Windows' PROC
// returns a value, so the entry point passes through the generic function
// pointer type on its way to its real type.
template <typename Function>
Function glEntryPoint(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

// For the combine view: null when the driver has the texture combiner
// (OpenGL 1.3 or later by its version string, or both
// GL_ARB_texture_env_combine and GL_ARB_texture_env_dot3 listed), else the
// name of the first extension it lacks.
const char* missingCombinerExtension(const char* version, const char* list);

// Sets arbSupported and the entry points for the current rendering context.
void probeExtensions();
