// Compiling and linking GLSL with the loaded entry points (shading_functions).
#pragma once

#include "platform/opengl.h"

#include <string>

// A shader of `stage` from its source, given in parts that are joined; 0
// when it does not compile, with the compiler's words added to `log` where
// one is given.
GLuint compiledShader(GLenum stage, const char* const* parts, int partCount, std::string* log);

// A program of the two shaders, attribute i bound to location i before
// linking; the shaders are deleted either way. 0 when it does not link, with
// the linker's words added to `log` where one is given.
GLuint linkedProgram(GLuint vertexShader, GLuint fragmentShader, const char* const* attributeNames,
                     int attributeCount, std::string* log);
