/*
 * Draws squares with GLSL programs chosen by each square's state. A square's value becomes a
 * ShaderState, the program cache turns that into a program, and drawByProgram makes it current,
 * binds the textures, sets the uniforms and draws two triangles from the shared shapes buffer.
 * Parts remembers the program and textures in use so that repeated settings are skipped, a record
 * that holds between beginDrawing and endDrawing. When a program cannot be built, the fixed
 * pipeline's state is put back before the fallback renderer, if there is one, draws the square.
 */
#include "scene/render/shader_renderer.h"

#include "platform/shading_functions.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/extension_probe.h"
#include "scene/render/drawing_matrix.h"
#include "scene/render/square_shapes.h"

namespace {

// A square with one unit on is a preview: its texture on unit 0 alone, unlit.
bool isPreview(const SquareValue& value) { return !value.unit[1].on; }

bool sameColour(const Colour& a, const Colour& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// A colour uniform given where the program has it and its value changed.
void setColourUniform(GLint location, Colour& given, const Colour& colour, bool known) {
    // A negative location means the linked program has no such active uniform. `known` is false
    // until the program's colours have been sent once; before that `given` may differ from what GL
    // holds.
    if (location >= 0 && !(known && sameColour(given, colour))) {
        gl2::glUniform4f(location, colour.red, colour.green, colour.blue, colour.alpha);
    }
    // Uniforms belong to the program object and survive a switch to another program, so this copy
    // stays good from frame to frame.
    given = colour;
}

// The uniforms of one square: where it is and its colours.
void setSquareUniforms(BuiltProgram& program, const ShaderState& state, const DrawingMatrix& projection,
                       const DrawingMatrix& modelview) {
    const DrawingMatrix modelViewProjection = product(projection, modelview);
    gl2::glUniformMatrix4fv(program.modelViewProjection, 1, GL_FALSE, modelViewProjection.m);
    setColourUniform(program.primaryColour, program.primary, state.value.primary, program.coloursGiven);
    for (int unit = 0; unit < 2; ++unit) {
        setColourUniform(program.environment[unit], program.environmentColour[unit],
                         state.value.unit[unit].environment, program.coloursGiven);
    }
    // One flag covers the primary and both environment colours, so it is set after the last of
    // them; set earlier, it would let the rest be compared with values not yet sent.
    program.coloursGiven = true;
}

// Unit 0 alone, showing one texel of `texture` as GL_REPLACE does.
UnitSetting texelAloneUnit(std::uint32_t texture) {
    UnitSetting unit;
    unit.on = true;
    unit.texture = texture;
    unit.mode = textureModeIndex(GL_REPLACE);
    return unit;
}

}  // namespace

ShaderState shaderStateOf(const SquareValue& value, const TextureNames& textures) {
    ShaderState state;
    state.value = value;
    if (isPreview(value)) {
        state.value.lit = false;
    }
    for (int unit = 0; unit < 2; ++unit) {
        state.rgbaTexture[unit] = value.unit[unit].on && textures.hasAlpha(value.unit[unit].texture);
    }
    return state;
}

struct ShaderRenderer::Parts {
    Parts(GlslDialect dialect, int programsKept) : programs(dialect, programsKept) {}

    ProgramCache programs;
    SquareShapes shapes;
    QuadDiagonal diagonal;
    DrawingMatrix projection = drawingSpaceProjection();
    // The one square a program could not draw, for the fallback.
    ViewSquares fallbackSquares;
    // The texture of the last texel drawn alone.
    std::uint32_t texelTexture = 0;
    // What this drawing has made current; a call is made where a square
    // asks for something else.
    GLuint currentProgram = 0;
    // Kept apart from the names because 0 is itself a texture name in GL, so boundTexture alone
    // could not say that the binding is unknown.
    bool texturesKnown[2] = {false, false};
    GLuint boundTexture[2] = {0, 0};

    // The state's textures bound to their units, unit 0 left active.
    void bindTextures(const ShaderState& state, const TextureNames& textures) {
        // Unit 0 has to be active on entry, since its own bind selects no unit. An off unit keeps
        // its binding and the record of it, so a texture that comes back in the same drawing is
        // not bound again.
        for (const int unit : {1, 0}) {
            if (!state.value.unit[unit].on) {
                continue;
            }
            const GLuint name = textures.textureName(state.value.unit[unit].texture);
            if (texturesKnown[unit] && boundTexture[unit] == name) {
                continue;
            }
            if (unit == 1) {
                arb::glActiveTextureARB(GL_TEXTURE1_ARB);
            }
            glBindTexture(GL_TEXTURE_2D, name);
            if (unit == 1) {
                arb::glActiveTextureARB(GL_TEXTURE0_ARB);
            }
            texturesKnown[unit] = true;
            boundTexture[unit] = name;
        }
    }

    // One square by its program, the shapes bound; false when its program
    // cannot be built.
    bool drawByProgram(const ShaderState& state, const TextureNames& textures, const DrawingMatrix& modelview,
                       int side) {
        BuiltProgram* program = programs.programFor(state);
        if (!program) {
            return false;
        }
        if (program->program != currentProgram) {
            gl2::glUseProgram(program->program);
            currentProgram = program->program;
        }
        bindTextures(state, textures);
        setSquareUniforms(*program, state, projection, modelview);
        glDrawArrays(GL_TRIANGLES, shapes.firstVertex(side), SquareShapes::verticesPerSquare);
        return true;
    }

    // Other code may have bound textures or programs since the last drawing, so the record starts
    // empty. No GL program is named 0, which makes the first square call glUseProgram.
    void beginDrawing() {
        shapes.bind();
        currentProgram = 0;
        texturesKnown[0] = texturesKnown[1] = false;
    }
    // The fixed pipeline's state back: no program, no arrays.
    void endDrawing() {
        shapes.unbind();
        gl2::glUseProgram(0);
        currentProgram = 0;
    }
};

ShaderRenderer::ShaderRenderer(const TextureNames& textures, Renderer* fallback, GlslDialect dialect,
                               int programsKept)
    : textures(textures), fallback(fallback), parts(std::make_unique<Parts>(dialect, programsKept)) {}

ShaderRenderer::~ShaderRenderer() = default;

std::unique_ptr<ShaderRenderer> ShaderRenderer::create(const TextureNames& textures, Renderer& fallback,
                                                       int programsKept) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string list = driverExtensionList();
    if (!arb::glActiveTextureARB || !shadingLanguageListed(version, list.c_str()) || !loadShadingFunctions()) {
        return nullptr;
    }
    // The constructor is private, out of make_unique's reach. The probe comes last because it is
    // handed the finished renderer and its shapes.
    std::unique_ptr<ShaderRenderer> renderer(
        new ShaderRenderer(textures, &fallback, GlslDialect::desktop110, programsKept));
    // The texel square shows the list's first picture.
    renderer->parts->diagonal = probeQuadDiagonal(fallback, *renderer, renderer->parts->shapes, 0);
    return renderer;
}

std::unique_ptr<ShaderRenderer> ShaderRenderer::createForEs(const TextureNames& textures) {
    if (!arb::glActiveTextureARB || !loadShadingFunctions()) {
        return nullptr;
    }
    return std::unique_ptr<ShaderRenderer>(
        new ShaderRenderer(textures, nullptr, GlslDialect::es100, ProgramCache::defaultCapacity));
}

const QuadDiagonal& ShaderRenderer::quadDiagonal() const { return parts->diagonal; }

int ShaderRenderer::programsBuilt() const { return parts->programs.programsBuilt(); }

void ShaderRenderer::setSourceRewrite(SourceRewrite rewrite) { parts->programs.setSourceRewrite(rewrite); }

void ShaderRenderer::drawSquares(const ViewSquares& list, SquarePlacing placing) {
    // The modelview matrix as the fixed-function renderer moves it.
    const DrawingMatrix identity = identityMatrix();
    DrawingMatrix modelview = identity;
    const SquarePlace* previousPlace = nullptr;
    parts->beginDrawing();
    for (int index = 0; index < list.count; ++index) {
        const Square& square = list.squares[index];
        const SquarePlace& place = square.identity.place;
        const bool preview = isPreview(square.value);
        const bool rowStarts = previousPlace == nullptr || previousPlace->y != place.y;
        // In rowsBySide the first square of a row sets the start and each later one is moved on by
        // the side before it: a row starting at x 10 with sides of 64 puts its second square at x
        // 74, whatever that square's own place.x says.
        if (preview || placing == SquarePlacing::eachFromOrigin || rowStarts) {
            modelview = translated(identity, static_cast<float>(place.x), static_cast<float>(place.y));
        }
        if (!parts->drawByProgram(shaderStateOf(square.value, textures), textures, modelview, place.side) &&
            fallback) {
            // The fallback gets a list of one, placed from the origin, so it needs nothing of the
            // row so far. Opening the drawing again forgets the textures and program, which the
            // fallback may have changed.
            parts->endDrawing();
            parts->fallbackSquares.squares[0] = square;
            parts->fallbackSquares.count = 1;
            fallback->drawSquares(parts->fallbackSquares, SquarePlacing::eachFromOrigin);
            parts->beginDrawing();
        }
        if (preview) {
            // Previews neither move the row on nor count as the previous place. They do overwrite
            // modelview, so they have to come before the other squares; one in the middle of a row
            // would shift the squares after it.
            continue;
        }
        if (placing == SquarePlacing::rowsBySide) {
            modelview = translated(modelview, static_cast<float>(place.side), 0.0f);
        }
        previousPlace = &place;
    }
    parts->endDrawing();
}

template <typename FallbackDraw>
void ShaderRenderer::drawAlone(const ShaderState& state, const Square& square, FallbackDraw byFallback) {
    // `byFallback` runs after endDrawing, with the fixed pipeline's state back, and only where
    // `fallback` is set, so the callers' lambdas use that pointer without a test.
    const SquarePlace& place = square.identity.place;
    const DrawingMatrix modelview =
        translated(identityMatrix(), static_cast<float>(place.x), static_cast<float>(place.y));
    parts->beginDrawing();
    const bool drawn = parts->drawByProgram(state, textures, modelview, place.side);
    parts->endDrawing();
    if (!drawn && fallback) {
        byFallback();
    }
}

void ShaderRenderer::drawPrimaryAlone(const Square& square, bool lit) {
    ShaderState state = shaderStateOf(square.value, textures);
    // Asked of the square, not of `state`, whose units are reset just below. A preview stays unlit
    // even when `lit` is true.
    state.value.lit = lit && !isPreview(square.value);
    for (int unit = 0; unit < 2; ++unit) {
        state.value.unit[unit] = UnitSetting{};
        state.rgbaTexture[unit] = false;
    }
    drawAlone(state, square, [&] { fallback->drawPrimaryAlone(square, lit); });
}

void ShaderRenderer::beginTexelsAlone() {
    // Passed on even if programs draw every texel, since a later square may turn out to need the
    // fallback, which must then be in the right mode.
    if (fallback) {
        fallback->beginTexelsAlone();
    }
}

void ShaderRenderer::drawTexelAlone(const Square& square, int unit) {
    // drawTexelAlphaAlone is not told the unit, so it depends on the row kept here by the call
    // before it.
    parts->texelTexture = square.value.unit[unit].texture;
    SquareValue value;
    value.unit[0] = texelAloneUnit(parts->texelTexture);
    // GL_REPLACE with a texture without alpha passes the incoming alpha on, so the primary colour
    // still counts.
    value.primary = square.value.primary;
    drawAlone(shaderStateOf(value, textures), square, [&] { fallback->drawTexelAlone(square, unit); });
}

void ShaderRenderer::drawTexelAlphaAlone(const Square& square) {
    SquareValue value;
    value.unit[0] = texelAloneUnit(parts->texelTexture);
    value.unit[0].combine = true;
    CombinerSetting& combiner = value.unit[0].combiner;
    combiner.rgbFunction = combineFunctionIndex(GL_REPLACE);
    // The alpha operand puts the texel's alpha into red, green and blue: an alpha of 0.5 shows as
    // the grey 0.5, 0.5, 0.5.
    combiner.rgbOperand[0] = CombineOperand::alpha;
    // The alpha function the unit was never given: OpenGL's default.
    combiner.alphaFunction = combineFunctionIndex(GL_MODULATE);
    value.primary = square.value.primary;
    drawAlone(shaderStateOf(value, textures), square, [&] { fallback->drawTexelAlphaAlone(square); });
}

void ShaderRenderer::endTexelAlphaAlone() {
    if (fallback) {
        fallback->endTexelAlphaAlone();
    }
}

void ShaderRenderer::setPlainMode() {
    gl2::glUseProgram(0);
    if (fallback) {
        fallback->setPlainMode();
    }
}
