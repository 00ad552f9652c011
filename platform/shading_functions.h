// The entry points of OpenGL 2.0's shading language and of buffer objects,
// loaded from the current rendering context. Windows' opengl32 exports only
// OpenGL 1.1, so every one of these arrives through wglGetProcAddress.
#pragma once

#include "platform/opengl.h"

// The one list of the entry points: their pointer types and names. The
// declarations, the definitions and the loading are all made from it.
#define LAYERFOLD_SHADING_FUNCTIONS(ENTRY)                       \
    ENTRY(PFNGLCREATESHADERPROC, glCreateShader)                 \
    ENTRY(PFNGLSHADERSOURCEPROC, glShaderSource)                 \
    ENTRY(PFNGLCOMPILESHADERPROC, glCompileShader)               \
    ENTRY(PFNGLGETSHADERIVPROC, glGetShaderiv)                   \
    ENTRY(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)         \
    ENTRY(PFNGLDELETESHADERPROC, glDeleteShader)                 \
    ENTRY(PFNGLCREATEPROGRAMPROC, glCreateProgram)               \
    ENTRY(PFNGLATTACHSHADERPROC, glAttachShader)                 \
    ENTRY(PFNGLDETACHSHADERPROC, glDetachShader)                 \
    ENTRY(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)     \
    ENTRY(PFNGLLINKPROGRAMPROC, glLinkProgram)                   \
    ENTRY(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                 \
    ENTRY(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)       \
    ENTRY(PFNGLUSEPROGRAMPROC, glUseProgram)                     \
    ENTRY(PFNGLDELETEPROGRAMPROC, glDeleteProgram)               \
    ENTRY(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)     \
    ENTRY(PFNGLUNIFORM1IPROC, glUniform1i)                       \
    ENTRY(PFNGLUNIFORM4FPROC, glUniform4f)                       \
    ENTRY(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)         \
    ENTRY(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)   \
    ENTRY(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)   \
    ENTRY(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray) \
    ENTRY(PFNGLGETVERTEXATTRIBIVPROC, glGetVertexAttribiv)       \
    ENTRY(PFNGLGENBUFFERSPROC, glGenBuffers)                     \
    ENTRY(PFNGLBINDBUFFERPROC, glBindBuffer)                     \
    ENTRY(PFNGLBUFFERDATAPROC, glBufferData)                     \
    ENTRY(PFNGLBUFFERSUBDATAPROC, glBufferSubData)               \
    ENTRY(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)

// The process-wide entry points, empty until loaded. A namespace of their
// own, as <GL/glext.h> may declare functions of the same names.
namespace gl2 {
#define LAYERFOLD_DECLARE_ENTRY(Type, name) extern Type name;
LAYERFOLD_SHADING_FUNCTIONS(LAYERFOLD_DECLARE_ENTRY)
#undef LAYERFOLD_DECLARE_ENTRY
}  // namespace gl2

// Sets the entry points for the current rendering context. True when every
// one was delivered; all are left empty otherwise, so a half-loaded set is
// never used.
bool loadShadingFunctions();
