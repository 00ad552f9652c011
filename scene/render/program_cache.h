// The generated programs, built at the first use of their state and kept:
// a bounded cache that lets the least recently used go. A state whose
// program cannot be built is remembered as such, its log written once.
#pragma once

#include "platform/opengl.h"
#include "scene/shaders/glsl_program.h"

#include <cstdint>
#include <vector>

// A built program, the uniform locations it was found to have (-1 where it
// declares none) and the colours last given to them.
struct BuiltProgram {
    GLuint program = 0;
    GLint modelViewProjection = -1;
    GLint primaryColour = -1;
    GLint environment[2] = {-1, -1};
    bool coloursGiven = false;
    Colour primary;
    Colour environmentColour[2];
};

// Changes a state's generated text before it is compiled: the tests' way
// of making a program fail.
using SourceRewrite = void (*)(const ShaderState& state, GlslProgram& program);

class ProgramCache {
public:
    // Every state the views draw at once: each view's squares lit and unlit,
    // with or without alpha in each unit's texture, and the read-backs'; so
    // the check's states too. With fewer, cycling views or the lighting
    // links the same programs again: the least recently used program is
    // then always the next one asked for.
    static constexpr int defaultCapacity = 512;

    // Needs the shading functions loaded and the rendering context current;
    // the programs are written in `dialect`, at most `capacity` kept.
    explicit ProgramCache(GlslDialect dialect = GlslDialect::desktop110, int capacity = defaultCapacity);
    ~ProgramCache();
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;

    // The program of `state`, built at its first use; null when it cannot be.
    BuiltProgram* programFor(const ShaderState& state);

    int programsBuilt() const { return built; }
    // Every program after this is built from its text as `rewrite` changes
    // it; those built before it are let go.
    void setSourceRewrite(SourceRewrite rewrite);

private:
    struct Entry {
        ShaderState state;
        BuiltProgram built;
        bool failed = false;
        std::uint64_t lastUse = 0;
    };
    Entry& entryToFill();

    GlslDialect dialect;
    std::vector<Entry> entries;  // the first `count` in use
    int count = 0;
    std::uint64_t uses = 0;
    int built = 0;
    SourceRewrite sourceRewrite = nullptr;
};
