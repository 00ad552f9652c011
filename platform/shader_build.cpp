/*
 * Turns GLSL source into a program in two steps: each stage is compiled on its own, then both
 * names go to the link, which deletes them. A failure travels as the name 0, so a caller may
 * compile both stages and check only the link's result. Both steps need the gl2 pointers loaded
 * and a context current.
 */
#include "platform/shader_build.h"

#include "platform/shading_functions.h"

namespace {

// A shader's or a program's info log, by the query functions of its kind
// (they share their types).
std::string infoLog(GLuint object, PFNGLGETSHADERIVPROC getValue, PFNGLGETSHADERINFOLOGPROC getLog) {
    GLint length = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null and is 0 without a log; one byte is kept
    // even then, so &log[0] is a writable, terminated buffer.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, &log[0]);
    // Copying from the C string drops the terminator: "error" is reported as 6 bytes and comes
    // back as 5.
    return log.c_str();
}

}  // namespace

GLuint compiledShader(GLenum stage, const char* const* parts, int partCount, std::string* log) {
    const GLuint shader = gl2::glCreateShader(stage);
    // With null for the lengths, each part must be null-terminated.
    gl2::glShaderSource(shader, partCount, parts, nullptr);
    gl2::glCompileShader(shader);
    GLint compiled = GL_FALSE;
    gl2::glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        return shader;
    }
    if (log) {
        *log += infoLog(shader, gl2::glGetShaderiv, gl2::glGetShaderInfoLog);
    }
    gl2::glDeleteShader(shader);
    return 0;
}

GLuint linkedProgram(GLuint vertexShader, GLuint fragmentShader, const char* const* attributeNames,
                     int attributeCount, std::string* log) {
    // Deleting the name 0 is a no-op, so whichever stage did compile is freed without asking which
    // one it was.
    if (vertexShader == 0 || fragmentShader == 0) {
        gl2::glDeleteShader(vertexShader);
        gl2::glDeleteShader(fragmentShader);
        return 0;
    }
    const GLuint program = gl2::glCreateProgram();
    gl2::glAttachShader(program, vertexShader);
    gl2::glAttachShader(program, fragmentShader);
    // Bound locations take effect only at the next link, so this has to come before glLinkProgram.
    for (int attribute = 0; attribute < attributeCount; ++attribute) {
        gl2::glBindAttribLocation(program, static_cast<GLuint>(attribute), attributeNames[attribute]);
    }
    gl2::glLinkProgram(program);
    // The program keeps what it linked; the shaders go with it.
    gl2::glDetachShader(program, vertexShader);
    gl2::glDetachShader(program, fragmentShader);
    gl2::glDeleteShader(vertexShader);
    gl2::glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    gl2::glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) {
        return program;
    }
    // The log belongs to the program object and must be read before the deletion below.
    if (log) {
        *log += "link:\n" + infoLog(program, gl2::glGetProgramiv, gl2::glGetProgramInfoLog) + "\n";
    }
    gl2::glDeleteProgram(program);
    return 0;
}
