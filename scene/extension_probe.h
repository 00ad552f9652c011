// Reading the driver's version and extension strings, and the entry points of
// the two extensions the demonstration needs. The parsing takes the strings
// as arguments, so it is tested without a driver.
#pragma once

#include "platform/opengl.h"

#include <string>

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

// True when a version string ("major.minor ...") names `major`.`minor` or
// later; a missing or unreadable one names none.
bool versionAtLeast(const char* version, int major, int minor);

// For the combine view: null when the driver has the texture combiner
// (OpenGL 1.3 or later by its version string, or both
// GL_ARB_texture_env_combine and GL_ARB_texture_env_dot3 listed), else the
// name of the first extension it lacks.
const char* missingCombinerExtension(const char* version, const char* list);

// True when the driver can compile shaders: OpenGL 2.0 or later by its
// version string, or GL_ARB_shading_language_100 listed.
bool shadingLanguageListed(const char* version, const char* list);

// Sets the entry points for the current rendering context. True when both
// extensions are listed and both entry points were delivered; the entry
// points are left empty otherwise.
bool probeExtensions();

// The same for an OpenGL ES 2.0 context, where texture units are core and
// named without the suffix: glActiveTexture as the arb:: entry point, no
// glMultiTexCoord2fARB (the shaders take coordinates from arrays). True when
// it was delivered.
bool probeEsEntryPoints();
