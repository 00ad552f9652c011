// The renderer of generated GLSL programs: each square drawn by the program
// of its state (compiled at the first frame that state is drawn, and kept),
// its colours as uniforms, its corners from vertex arrays. A program that
// cannot be built leaves its squares to the fixed-function renderer, or, in
// an OpenGL ES 2.0 context, which has none, undrawn.
#pragma once

#include "scene/render/program_cache.h"
#include "scene/render/quad_diagonal.h"
#include "scene/render/renderer.h"
#include "scene/shaders/glsl_program.h"

#include <memory>

// A square's state as its program sees it.
ShaderState shaderStateOf(const SquareValue& value, const TextureNames& textures);

class ShaderRenderer final : public Renderer {
public:
    // Needs the rendering context current, a driver with the shading
    // language and a frame still clear (the quad diagonal's probe draws into
    // it); nothing where its entry points are not delivered. `fallback`
    // draws what a program cannot, and is what the probe asks; at most
    // `programsKept` programs are kept.
    static std::unique_ptr<ShaderRenderer> create(const TextureNames& textures, Renderer& fallback,
                                                  int programsKept = ProgramCache::defaultCapacity);
    // The one renderer of an OpenGL ES 2.0 context: GLSL ES 1.00 programs,
    // no fallback and no fixed-function call. Needs the context current and
    // the arb:: entry points of its capabilities.
    static std::unique_ptr<ShaderRenderer> createForEs(const TextureNames& textures);
    // Needs the rendering context that was current during creation.
    ~ShaderRenderer() override;

    void drawSquares(const ViewSquares& squares, SquarePlacing placing) override;
    void drawPrimaryAlone(const Square& square, bool lit) override;
    void beginTexelsAlone() override;
    void drawTexelAlone(const Square& square, int unit) override;
    void drawTexelAlphaAlone(const Square& square) override;
    void endTexelAlphaAlone() override;
    void setPlainMode() override;

    // How the squares are cut into triangles, and whether that draws them
    // as the driver's fixed function does.
    const QuadDiagonal& quadDiagonal() const;

    // The programs built so far; the benchmark and the tests count them.
    int programsBuilt() const;
    // Each program's text passes through `rewrite` before it is compiled.
    void setSourceRewrite(SourceRewrite rewrite);

private:
    struct Parts;
    ShaderRenderer(const TextureNames& textures, Renderer* fallback, GlslDialect dialect, int programsKept);
    // One read-back square alone by the program of `state`, else by `byFallback`.
    template <typename FallbackDraw>
    void drawAlone(const ShaderState& state, const Square& square, FallbackDraw byFallback);

    const TextureNames& textures;
    Renderer* fallback;  // null in an ES context
    std::unique_ptr<Parts> parts;
};
