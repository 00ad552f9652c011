/*
 * Finds the program of a shader state by a linear search of the kept entries; on a miss it
 * generates the GLSL, compiles and links it, and stores the outcome, a failure included. Each
 * request gets its own number from a running counter, and the entry that answers it takes that
 * number, which later decides what makes room. The pointers handed out point into the entries
 * themselves, so one holds only until its entry is refilled, a rewrite is set or the cache is
 * destroyed.
 */
#include "scene/render/program_cache.h"

#include "platform/programmer_error.h"
#include "platform/shader_build.h"
#include "platform/shading_functions.h"

#include <cstdio>
#include <string>

namespace {

// A compiled shader of `source`, or 0 with the compiler's words and the
// source added to `log`.
GLuint compiledStage(GLenum stage, const std::string& source, const char* what, std::string& log) {
    std::string words;
    const char* text = source.c_str();
    const GLuint shader = compiledShader(stage, &text, 1, &words);
    if (shader == 0) {
        log += std::string(what) + " shader:\n" + words + "\n" + source + "\n";
    }
    return shader;
}

// The linked program of `source` with its uniforms found and its samplers
// set, or a program of 0 with the reasons in `log`.
BuiltProgram builtProgram(const ShaderState& state, const GlslProgram& source, std::string& log) {
    BuiltProgram result;
    // Both stages are compiled even if the first fails, so the log can hold the errors of both.
    const GLuint vertex = compiledStage(GL_VERTEX_SHADER, source.vertex, "vertex", log);
    const GLuint fragment = compiledStage(GL_FRAGMENT_SHADER, source.fragment, "fragment", log);
    const GLuint program = linkedProgram(vertex, fragment, glslAttributeNames, glslAttributeCount, &log);
    if (program == 0) {
        return result;
    }
    result.program = program;
    result.modelViewProjection = gl2::glGetUniformLocation(program, modelViewProjectionUniform);
    result.primaryColour = gl2::glGetUniformLocation(program, primaryColourUniform);
    // glUniform1i writes to the program in use, so this comes before the samplers are set. The new
    // program stays in use afterwards, while a lookup that finds a kept one binds nothing.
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

}  // namespace

ProgramCache::ProgramCache(GlslDialect dialect, int capacity)
    : dialect(dialect), entries(static_cast<std::size_t>(capacity)) {
    LAYERFOLD_ASSERT(capacity > 0, "a program cache holds at least one program");
}

ProgramCache::~ProgramCache() {
    for (int index = 0; index < count; ++index) {
        gl2::glDeleteProgram(entries[index].built.program);
    }
}

// The slot counts as in use at once, so the caller must fill every field.
ProgramCache::Entry& ProgramCache::entryToFill() {
    if (count < static_cast<int>(entries.size())) {
        return entries[count++];
    }
    // The least recently used built program goes; a failed state stays
    // remembered unless nothing else is left to let go.
    Entry* oldest = nullptr;
    // With last uses 5 (failed), 7 and 6 in a full cache of three, the entry of 6 goes.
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
    // A failed entry holds program 0, which glDeleteProgram ignores.
    gl2::glDeleteProgram(oldest->built.program);
    *oldest = Entry{};
    return *oldest;
}

void ProgramCache::setSourceRewrite(SourceRewrite rewrite) {
    sourceRewrite = rewrite;
    // Failed entries go too, so their states are tried again with the new text.
    for (int index = 0; index < count; ++index) {
        gl2::glDeleteProgram(entries[index].built.program);
        entries[index] = Entry{};
    }
    count = 0;
}

BuiltProgram* ProgramCache::programFor(const ShaderState& state) {
    ++uses;
    for (int index = 0; index < count; ++index) {
        Entry& entry = entries[index];
        if (sameProgram(entry.state, state)) {
            entry.lastUse = uses;
            return entry.failed ? nullptr : &entry.built;
        }
    }
    GlslProgram source = generateGlsl(state, dialect);
    if (sourceRewrite) {
        sourceRewrite(state, source);
    }
    std::string log;
    const BuiltProgram program = builtProgram(state, source, log);
    Entry& entry = entryToFill();
    entry.state = state;
    entry.built = program;
    entry.failed = program.program == 0;
    entry.lastUse = uses;
    if (entry.failed) {
        std::fprintf(stderr, "A shader program could not be built; %s.\n%s",
                     dialect == GlslDialect::es100 ? "its squares are left out" : "fixed function draws its squares",
                     log.c_str());
        return nullptr;
    }
    // Counts successful builds, not programs held: a state built again after being let go adds one
    // more.
    ++built;
    return &entry.built;
}
