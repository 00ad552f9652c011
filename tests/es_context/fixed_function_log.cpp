/*
 * Defines functions under the names of OpenGL calls, so a program linked with them reaches these
 * before the driver's own. Each finds the next definition of its name through dlsym, adds an entry
 * to a shared list if logging is on, and forwards the arguments unchanged. Starting empties the
 * list and raises the flag; stopping lowers the flag and hands out a copy. Flag and list have no
 * lock, so start, stop and the drawing belong on one thread.
 */
#include "fixed_function_log.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <cstdio>

namespace {

// False until the first start, so calls made during set-up are forwarded without leaving an entry.
bool logging = false;
std::vector<std::string> logged;

// RTLD_NEXT searches only the libraries after the one holding this code, which skips the wrapper
// of the same name; a search from the beginning could find the wrapper again and recurse without
// end. The cast checks nothing, so Function must match the real signature exactly.
template <typename Function>
Function driverEntry(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The text is copied into the list, so a caller may pass a local buffer, as noteWithEnum does.
void note(const char* call) {
    if (logging) {
        logged.emplace_back(call);
    }
}

// Formats the value as at least four hex digits: glEnable with GL_LIGHTING gives
// "glEnable(0x0B50)". The longest name passed here, glDrawArrays, needs 21 bytes with its argument
// and terminator, well within the buffer.
void noteWithEnum(const char* name, GLenum value) {
    char call[64];
    std::snprintf(call, sizeof call, "%s(0x%04X)", name, value);
    note(call);
}

// Whatever is not listed counts as refused and ends up in the log. GL_TEXTURE_2D, for example,
// falls to the default, because ES 2.0 uses textures without enabling them.
bool esCapability(GLenum capability) {
    switch (capability) {
    case GL_BLEND:
    case GL_CULL_FACE:
    case GL_DEPTH_TEST:
    case GL_DITHER:
    case GL_POLYGON_OFFSET_FILL:
    case GL_SCISSOR_TEST:
    case GL_STENCIL_TEST:
        return true;
    default:
        return false;
    }
}

// Leaves out GL_QUADS, GL_QUAD_STRIP and GL_POLYGON, which exist only on the desktop.
bool esPrimitive(GLenum mode) {
    return mode == GL_POINTS || mode == GL_LINES || mode == GL_LINE_LOOP || mode == GL_LINE_STRIP ||
           mode == GL_TRIANGLES || mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN;
}

}  // namespace

// Starting again without a stop discards what was logged so far.
void startFixedFunctionLog() {
    logged.clear();
    logging = true;
}

// The list itself stays filled until the next start, so a second stop returns the same calls
// again.
std::vector<std::string> stopFixedFunctionLog() {
    logging = false;
    return logged;
}

// Each wrapper writes its call down and passes it on, so the frames drawn
// while logging are the driver's as ever.
#define LAYERFOLD_LOGGED(name, parameters, arguments)                          \
    extern "C" void name parameters {                                          \
        static const auto driver = driverEntry<void(*) parameters>(#name);     \
        note(#name);                                                           \
        driver arguments;                                                      \
    }

// The macro's name argument serves as function name, lookup key and log text at once, so these
// entries carry no arguments: glBegin(GL_QUADS) is logged as "glBegin". The driver's address is
// looked up on the first call and kept in a static of each wrapper. C linkage keeps the symbol
// unmangled, without which callers would not bind to it.
LAYERFOLD_LOGGED(glBegin, (GLenum mode), (mode))
LAYERFOLD_LOGGED(glEnd, (), ())
LAYERFOLD_LOGGED(glVertex2i, (GLint x, GLint y), (x, y))
LAYERFOLD_LOGGED(glVertex2f, (GLfloat x, GLfloat y), (x, y))
LAYERFOLD_LOGGED(glTexCoord2f, (GLfloat s, GLfloat t), (s, t))
LAYERFOLD_LOGGED(glNormal3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
LAYERFOLD_LOGGED(glColor3f, (GLfloat r, GLfloat g, GLfloat b), (r, g, b))
LAYERFOLD_LOGGED(glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
LAYERFOLD_LOGGED(glNewList, (GLuint list, GLenum mode), (list, mode))
LAYERFOLD_LOGGED(glEndList, (), ())
LAYERFOLD_LOGGED(glCallLists, (GLsizei n, GLenum type, const GLvoid* lists), (n, type, lists))
LAYERFOLD_LOGGED(glListBase, (GLuint base), (base))
LAYERFOLD_LOGGED(glDeleteLists, (GLuint list, GLsizei range), (list, range))
LAYERFOLD_LOGGED(glMatrixMode, (GLenum mode), (mode))
LAYERFOLD_LOGGED(glLoadIdentity, (), ())
LAYERFOLD_LOGGED(glOrtho, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f),
                 (l, r, b, t, n, f))
LAYERFOLD_LOGGED(glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
LAYERFOLD_LOGGED(glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z))
LAYERFOLD_LOGGED(glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
LAYERFOLD_LOGGED(glPushMatrix, (), ())
LAYERFOLD_LOGGED(glPopMatrix, (), ())
LAYERFOLD_LOGGED(glLightfv, (GLenum light, GLenum name, const GLfloat* values), (light, name, values))
LAYERFOLD_LOGGED(glLightModelfv, (GLenum name, const GLfloat* values), (name, values))
LAYERFOLD_LOGGED(glMaterialfv, (GLenum face, GLenum name, const GLfloat* values), (face, name, values))
LAYERFOLD_LOGGED(glTexEnvi, (GLenum target, GLenum name, GLint value), (target, name, value))
LAYERFOLD_LOGGED(glTexEnvf, (GLenum target, GLenum name, GLfloat value), (target, name, value))
LAYERFOLD_LOGGED(glTexEnvfv, (GLenum target, GLenum name, const GLfloat* values), (target, name, values))
LAYERFOLD_LOGGED(glShadeModel, (GLenum mode), (mode))
LAYERFOLD_LOGGED(glClearDepth, (GLclampd depth), (depth))
LAYERFOLD_LOGGED(glEnableClientState, (GLenum array), (array))
LAYERFOLD_LOGGED(glDisableClientState, (GLenum array), (array))
LAYERFOLD_LOGGED(glVertexPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer),
                 (size, type, stride, pointer))
LAYERFOLD_LOGGED(glTexCoordPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer),
                 (size, type, stride, pointer))
LAYERFOLD_LOGGED(glColorPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer),
                 (size, type, stride, pointer))
#undef LAYERFOLD_LOGGED

// Entry points ES has, with arguments it refuses.
extern "C" GLuint glGenLists(GLsizei range) {
    // Written out by hand because the macro makes only void functions, and the caller needs the
    // list number the driver returns.
    static const auto driver = driverEntry<GLuint (*)(GLsizei)>("glGenLists");
    note("glGenLists");
    return driver(range);
}

extern "C" void glEnable(GLenum capability) {
    static const auto driver = driverEntry<void (*)(GLenum)>("glEnable");
    // GL_BLEND passes without an entry, while GL_TEXTURE_2D is logged as "glEnable(0x0DE1)". The
    // driver gets the call in both cases.
    if (!esCapability(capability)) {
        noteWithEnum("glEnable", capability);
    }
    driver(capability);
}

extern "C" void glDisable(GLenum capability) {
    static const auto driver = driverEntry<void (*)(GLenum)>("glDisable");
    if (!esCapability(capability)) {
        noteWithEnum("glDisable", capability);
    }
    driver(capability);
}

extern "C" void glHint(GLenum target, GLenum mode) {
    static const auto driver = driverEntry<void (*)(GLenum, GLenum)>("glHint");
    // The only hint target ES 2.0 itself defines. The mode is not looked at.
    if (target != GL_GENERATE_MIPMAP_HINT) {
        noteWithEnum("glHint", target);
    }
    driver(target, mode);
}

extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static const auto driver = driverEntry<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    // Only the primitive decides: GL_QUADS is logged as "glDrawArrays(0x0007)", whatever the range
    // of vertices.
    if (!esPrimitive(mode)) {
        noteWithEnum("glDrawArrays", mode);
    }
    driver(mode, first, count);
}
