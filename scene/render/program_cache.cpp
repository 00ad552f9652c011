#include "scene/render/program_cache.h"

#include "platform/shading_functions.h"

#include <cstdio>
#include <string>

namespace {

// A shader's or a program's info log, by the query functions of its kind
// (they share their types).
std::string infoLog(GLuint object, PFNGLGETSHADERIVPROC getValue, PFNGLGETSHADERINFOLOGPROC getLog) {
    GLint length = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, &log[0]);
    return log.c_str();
}

// A compiled shader, or 0 with the compiler's words added to `log`.
GLuint compiledShader(GLenum type, const std::string& source, const char* what, std::string& log) {
    const GLuint shader = gl2::glCreateShader(type);
    const char* text = source.c_str();
    gl2::glShaderSource(shader, 1, &text, nullptr);
    gl2::glCompileShader(shader);
    GLint compiled = GL_FALSE;
    gl2::glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        log += std::string(what) + " shader:\n" + infoLog(shader, gl2::glGetShaderiv, gl2::glGetShaderInfoLog) +
               "\n" + source + "\n";
        gl2::glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The linked program of `source` with its uniforms found and its samplers
// set, or a program of 0 with the reasons in `log`.
BuiltProgram linkedProgram(const ShaderState& state, const GlslProgram& source, std::string& log) {
    BuiltProgram result;
    const GLuint vertex = compiledShader(GL_VERTEX_SHADER, source.vertex, "vertex", log);
    const GLuint fragment = compiledShader(GL_FRAGMENT_SHADER, source.fragment, "fragment", log);
    if (vertex == 0 || fragment == 0) {
        gl2::glDeleteShader(vertex);
        gl2::glDeleteShader(fragment);
        return result;
    }
    const GLuint program = gl2::glCreateProgram();
    gl2::glAttachShader(program, vertex);
    gl2::glAttachShader(program, fragment);
    for (int attribute = 0; attribute < glslAttributeCount; ++attribute) {
        gl2::glBindAttribLocation(program, attribute, glslAttributeNames[attribute]);
    }
    gl2::glLinkProgram(program);
    // The program keeps what it linked; the shaders go with it.
    gl2::glDetachShader(program, vertex);
    gl2::glDetachShader(program, fragment);
    gl2::glDeleteShader(vertex);
    gl2::glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl2::glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        log += "link:\n" + infoLog(program, gl2::glGetProgramiv, gl2::glGetProgramInfoLog) + "\n";
        gl2::glDeleteProgram(program);
        return result;
    }
    result.program = program;
    result.modelViewProjection = gl2::glGetUniformLocation(program, modelViewProjectionUniform);
    result.primaryColour = gl2::glGetUniformLocation(program, primaryColourUniform);
    gl2::glUseProgram(program);
    for (int unit = 0; unit < 2; ++unit) {
        const char* environment = environmentUniform(state, unit);
        result.environment[unit] = environment ? gl2::glGetUniformLocation(program, environment) : -1;
        const GLint sampler = gl2::glGetUniformLocation(program, textureUniforms[unit]);
        if (sampler >= 0) {
            gl2::glUniform1i(sampler, unit);
        }
    }
    return result;
}

bool sameCombinerSetting(const CombinerSetting& a, const CombinerSetting& b) {
    for (int argument = 0; argument < 3; ++argument) {
        if (a.rgbSource[argument] != b.rgbSource[argument] || a.rgbOperand[argument] != b.rgbOperand[argument] ||
            a.alphaSource[argument] != b.alphaSource[argument] ||
            a.alphaOperand[argument] != b.alphaOperand[argument]) {
            return false;
        }
    }
    return a.rgbFunction == b.rgbFunction && a.alphaFunction == b.alphaFunction && a.rgbScale == b.rgbScale &&
           a.alphaScale == b.alphaScale;
}

// Everything a program can depend on is equal (only colours and textures may
// differ): a stricter test than sameProgram, and one that costs a frame
// nothing, so the squares of a frame drawn before find their programs by it.
bool sameSetting(const ShaderState& a, const ShaderState& b) {
    if (a.value.lit != b.value.lit) {
        return false;
    }
    for (int unit = 0; unit < 2; ++unit) {
        const UnitSetting& first = a.value.unit[unit];
        const UnitSetting& second = b.value.unit[unit];
        if (first.on != second.on) {
            return false;
        }
        if (first.on && (first.combine != second.combine || first.mode != second.mode ||
                         a.rgbaTexture[unit] != b.rgbaTexture[unit] ||
                         (first.combine && !sameCombinerSetting(first.combiner, second.combiner)))) {
            return false;
        }
    }
    return true;
}

}  // namespace

ProgramCache::~ProgramCache() {
    for (int index = 0; index < count; ++index) {
        gl2::glDeleteProgram(entries[index].built.program);
    }
}

ProgramCache::Entry& ProgramCache::entryToFill() {
    if (count < capacity) {
        return entries[count++];
    }
    // The least recently used built program goes; a failed state stays
    // remembered unless nothing else is left to let go.
    Entry* oldest = nullptr;
    for (Entry& entry : entries) {
        if (!entry.failed && (!oldest || entry.lastUse < oldest->lastUse)) {
            oldest = &entry;
        }
    }
    if (!oldest) {
        oldest = &entries[0];
        for (Entry& entry : entries) {
            if (entry.lastUse < oldest->lastUse) {
                oldest = &entry;
            }
        }
    }
    gl2::glDeleteProgram(oldest->built.program);
    *oldest = Entry{};
    return *oldest;
}

BuiltProgram* ProgramCache::programFor(const ShaderState& state) {
    ++uses;
    for (const auto same : {sameSetting, sameProgram}) {
        for (int index = 0; index < count; ++index) {
            Entry& entry = entries[index];
            if (same(entry.state, state)) {
                entry.lastUse = uses;
                return entry.failed ? nullptr : &entry.built;
            }
        }
    }
    GlslProgram source = generateGlsl(state, GlslDialect::desktop110);
    if (sourceRewrite) {
        sourceRewrite(state, source);
    }
    std::string log;
    const BuiltProgram program = linkedProgram(state, source, log);
    Entry& entry = entryToFill();
    entry.state = state;
    entry.built = program;
    entry.failed = program.program == 0;
    entry.lastUse = uses;
    if (entry.failed) {
        std::fprintf(stderr, "A shader program could not be built; fixed function draws its squares.\n%s",
                     log.c_str());
        return nullptr;
    }
    ++built;
    return &entry.built;
}
