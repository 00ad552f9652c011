// A driver that gets one texture environment setting wrong, for the tests of
// layerfold --check: preloaded into the process, it changes what one kind of
// glTexEnv call sets, the fault named by LAYERFOLD_WRONG_TEXTURE_ENV; unset,
// every call reaches the real driver as it was made. A name it does not know
// ends the process at load, so a misspelt fault cannot pass as a driver
// without faults.
#include <GL/gl.h>
#include <GL/glext.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// One fault: the parameter it spoils, the value it catches (any value when
// catchesAny) and what the driver sets in its place.
struct Fault {
    const char* name;
    GLenum parameter;
    bool catchesAny;
    GLfloat caught;
    GLfloat instead[4];
};

const Fault faultTable[] = {
    {"blend-as-modulate", GL_TEXTURE_ENV_MODE, false, GL_BLEND, {GL_MODULATE}},
    {"scale-ignored", GL_RGB_SCALE, true, 0.0f, {1.0f}},
    {"constant-lost", GL_TEXTURE_ENV_COLOR, true, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
    {"subtract-as-add", GL_COMBINE_RGB, false, GL_SUBTRACT, {GL_ADD}},
    {"replace-as-modulate", GL_TEXTURE_ENV_MODE, false, GL_REPLACE, {GL_MODULATE}},
    {"operand-alpha-as-colour", GL_OPERAND0_RGB, false, GL_SRC_ALPHA, {GL_SRC_COLOR}},
    {"dot3rgba-as-dot3rgb", GL_COMBINE_RGB, false, GL_DOT3_RGBA, {GL_DOT3_RGB}},
};

const char* const faultVariable = "LAYERFOLD_WRONG_TEXTURE_ENV";

const Fault* chosenFault = nullptr;

__attribute__((constructor)) void chooseFault() {
    const char* name = std::getenv(faultVariable);
    if (name == nullptr) {
        return;
    }
    for (const Fault& fault : faultTable) {
        if (std::strcmp(fault.name, name) == 0) {
            chosenFault = &fault;
            return;
        }
    }
    std::fprintf(stderr, "wrong texture environment driver: %s='%s' is none of:", faultVariable, name);
    for (const Fault& fault : faultTable) {
        std::fprintf(stderr, " %s", fault.name);
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

// What the chosen fault sets instead of these values, or nullptr where the
// call goes through unchanged.
const GLfloat* replacement(GLenum target, GLenum parameter, const GLfloat* given) {
    if (chosenFault == nullptr || target != GL_TEXTURE_ENV || parameter != chosenFault->parameter) {
        return nullptr;
    }
    if (!chosenFault->catchesAny && given[0] != chosenFault->caught) {
        return nullptr;
    }
    return chosenFault->instead;
}

template <typename Function>
Function realFunction(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void glTexEnvi(GLenum target, GLenum parameter, GLint value) {
    static const auto real = realFunction<void (*)(GLenum, GLenum, GLint)>("glTexEnvi");
    const GLfloat given = static_cast<GLfloat>(value);
    const GLfloat* instead = replacement(target, parameter, &given);
    real(target, parameter, instead ? static_cast<GLint>(instead[0]) : value);
}

extern "C" void glTexEnvf(GLenum target, GLenum parameter, GLfloat value) {
    static const auto real = realFunction<void (*)(GLenum, GLenum, GLfloat)>("glTexEnvf");
    const GLfloat* instead = replacement(target, parameter, &value);
    real(target, parameter, instead ? instead[0] : value);
}

extern "C" void glTexEnvfv(GLenum target, GLenum parameter, const GLfloat* values) {
    static const auto real = realFunction<void (*)(GLenum, GLenum, const GLfloat*)>("glTexEnvfv");
    const GLfloat* instead = replacement(target, parameter, values);
    real(target, parameter, instead ? instead : values);
}
