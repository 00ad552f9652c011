#include "scene/render/fixed_function_renderer.h"

#include "scene/extension_probe.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"

namespace {

// Sets the active unit's mode to the mode of that row of the mode table.
void setTextureMode(int index) {
    if (index >= 0 && index < textureModeCount) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureModeTable[index].value);
    }
}

// Both units enabled with their textures, in the modes of those rows of the
// mode table (a row outside the table leaves the unit's mode as it was).
void prepareUnits(GLuint destination, int unit0Mode, GLuint source, int unit1Mode) {
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, destination);
    setTextureMode(unit0Mode);
    arb::glActiveTextureARB(GL_TEXTURE1_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, source);
    setTextureMode(unit1Mode);
}

// A textured square of the given side, on the active unit only.
void drawPreviewSquare(int side) {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(0, 0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(side, 0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(side, side);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(0, side);
    glEnd();
}

// The combined square of the given side, both units set up; lit when asked.
// Leaves unit 1 disabled and unit 0 active.
void drawCombinedSquare(int side, bool lit) {
    struct Corner {
        int x, y;
        float s, t, nx, ny;
    };
    const Corner corners[4] = {{0, 0, 0.0f, 0.0f, -1.0f, -1.0f},
                               {side, 0, 1.0f, 0.0f, 1.0f, -1.0f},
                               {side, side, 1.0f, 1.0f, 1.0f, 1.0f},
                               {0, side, 0.0f, 1.0f, -1.0f, 1.0f}};
    if (lit) {
        glEnable(GL_LIGHTING);
    }
    glBegin(GL_QUADS);
    for (const Corner& corner : corners) {
        arb::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, corner.s, corner.t);
        arb::glMultiTexCoord2fARB(GL_TEXTURE1_ARB, corner.s, corner.t);
        glNormal3f(corner.nx, corner.ny, 0.0f);
        glVertex2i(corner.x, corner.y);
    }
    glEnd();
    glDisable(GL_LIGHTING);
    arb::glActiveTextureARB(GL_TEXTURE1_ARB);
    glDisable(GL_TEXTURE_2D);
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
}

// A square with one unit on is a preview: its texture on unit 0 alone.
bool isPreview(const SquareValue& value) { return !value.unit[1].on; }

// The square's shape from a fresh modelview matrix at its place.
void drawShape(const Square& square, bool lit) {
    const SquarePlace& place = square.identity.place;
    glLoadIdentity();
    glTranslatef(static_cast<float>(place.x), static_cast<float>(place.y), 0.0f);
    if (isPreview(square.value)) {
        drawPreviewSquare(place.side);
    } else {
        drawCombinedSquare(place.side, lit);
    }
}

// The active unit into GL_COMBINE with what a view's combine squares share:
// the RGB sources, the operands that read alpha (the colour is each
// argument's start), the alpha function and the constant.
void setCombinerSources(const UnitSetting& unit) {
    const GLenum sourceNames[3] = {GL_SOURCE0_RGB_ARB, GL_SOURCE1_RGB_ARB, GL_SOURCE2_RGB_ARB};
    const GLenum operandNames[3] = {GL_OPERAND0_RGB_ARB, GL_OPERAND1_RGB_ARB, GL_OPERAND2_RGB_ARB};
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
    for (int argument = 0; argument < 3; ++argument) {
        glTexEnvi(GL_TEXTURE_ENV, sourceNames[argument], argumentName(unit.combiner.rgbSource[argument]).value);
    }
    for (int argument = 0; argument < 3; ++argument) {
        if (unit.combiner.rgbOperand[argument] != CombineOperand::colour) {
            glTexEnvi(GL_TEXTURE_ENV, operandNames[argument], argumentName(unit.combiner.rgbOperand[argument]).value);
        }
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA_ARB, combineFunctionTable[unit.combiner.alphaFunction].value);
    const GLfloat constant[4] = {unit.environment.red, unit.environment.green, unit.environment.blue,
                                 unit.environment.alpha};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
}

// Unit 1 back to what the mode squares take: a black environment colour,
// no scale, GL_MODULATE.
void restoreModeUnit() {
    const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    arb::glActiveTextureARB(GL_TEXTURE1_ARB);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, black);
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE_ARB, 1.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
}

bool sameColour(const Colour& a, const Colour& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

}  // namespace

void FixedFunctionRenderer::drawSquares(const ViewSquares& list, SquarePlacing placing) {
    // What this list has set so far; a call is made where a square asks for
    // something else.
    bool colourGiven = false;
    Colour colour;
    bool combinerSet = false;
    int combineFunction = -1;
    bool scaleSet = false;
    float rgbScale = 1.0f;
    const SquarePlace* previousPlace = nullptr;
    for (int index = 0; index < list.count; ++index) {
        const Square& square = list.squares[index];
        const SquareValue& value = square.value;
        const SquarePlace& place = square.identity.place;
        if (!colourGiven || !sameColour(colour, value.primary)) {
            glColor4f(value.primary.red, value.primary.green, value.primary.blue, value.primary.alpha);
            colour = value.primary;
            colourGiven = true;
        }
        if (isPreview(value)) {
            // Unit 0's mode as the text phase left it: GL_MODULATE.
            glBindTexture(GL_TEXTURE_2D, textures.textureName(value.unit[0].texture));
            glLoadIdentity();
            glTranslatef(static_cast<float>(place.x), static_cast<float>(place.y), 0.0f);
            drawPreviewSquare(place.side);
            continue;
        }
        const UnitSetting& second = value.unit[1];
        if (second.combine && !combinerSet) {
            arb::glActiveTextureARB(GL_TEXTURE1_ARB);
            setCombinerSources(second);
            combinerSet = true;
        }
        const bool rowStarts = previousPlace == nullptr || previousPlace->y != place.y;
        if (placing == SquarePlacing::eachFromOrigin || rowStarts) {
            glLoadIdentity();
            glTranslatef(static_cast<float>(place.x), static_cast<float>(place.y), 0.0f);
        }
        prepareUnits(textures.textureName(value.unit[0].texture), value.unit[0].mode,
                     textures.textureName(second.texture), second.combine ? -1 : second.mode);
        if (second.combine) {
            if (combineFunction != second.combiner.rgbFunction) {
                glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, combineFunctionTable[second.combiner.rgbFunction].value);
                combineFunction = second.combiner.rgbFunction;
            }
            if (!scaleSet || rgbScale != second.combiner.rgbScale) {
                glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE_ARB, second.combiner.rgbScale);
                rgbScale = second.combiner.rgbScale;
                scaleSet = true;
            }
        }
        drawCombinedSquare(place.side, value.lit);
        if (placing == SquarePlacing::rowsBySide) {
            glTranslatef(static_cast<float>(place.side), 0.0f, 0.0f);
        }
        previousPlace = &place;
    }
    if (combinerSet) {
        restoreModeUnit();
    }
}

void FixedFunctionRenderer::drawPrimaryAlone(const Square& square, bool lit) {
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
    glDisable(GL_TEXTURE_2D);
    const Colour& primary = square.value.primary;
    glColor4f(primary.red, primary.green, primary.blue, primary.alpha);
    drawShape(square, lit);
}

void FixedFunctionRenderer::beginTexelsAlone() {
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

void FixedFunctionRenderer::drawTexelAlone(const Square& square, int unit) {
    glBindTexture(GL_TEXTURE_2D, textures.textureName(square.value.unit[unit].texture));
    drawShape(square, false);
}

// The frame keeps no alpha of its own, so the combiner puts the texel's alpha
// into the colour.
void FixedFunctionRenderer::drawTexelAlphaAlone(const Square& square) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB_ARB, GL_SRC_ALPHA);
    drawShape(square, false);
}

// The combiner's arguments back to their defaults, the unit to showing texels.
void FixedFunctionRenderer::endTexelAlphaAlone() {
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB_ARB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

void FixedFunctionRenderer::setPlainMode() { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE); }
