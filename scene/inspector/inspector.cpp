// The inspector: what the pipeline computed at the cross. Its inputs are read
// back from the pixel itself, drawn once per input into a one-pixel scissor
// before the frame, so they are the texels and the lit colour the pipeline
// really used there, mipmap level and filtering included.
#include "scene/inspector/inspector.h"
#include "scene/pointer_place.h"
#include "scene/render/shader_renderer.h"
#include "text/drawing_space.h"

#include <string>
#include <vector>

namespace {

// The pixel's RGB, and its alpha where the frame keeps alpha (else 1).
Texel readFramePixel(GLint x, GLint y, bool withAlpha) {
    GLubyte bytes[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
    return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, withAlpha ? bytes[3] / 255.0f : 1.0f};
}

}  // namespace

Inspector::~Inspector() {
    if (panelCopy != 0) {
        glDeleteTextures(1, &panelCopy);
    }
}

void Inspector::sample(const InspectedState& now, const ViewSquares& squares, Renderer& renderer,
                       const TextureList& textures, DriverCapabilities& capabilities) {
    // While the state stays, so do the readout's inputs and the frame's
    // pixel, and the read-backs (each a wait for the driver) are not repeated.
    readoutCurrent = readoutValid && now == inspectedState;
    if (readoutCurrent) {
        return;
    }
    inspectedState = now;
    readoutValid = true;
    InspectorReadout& readout = inspected;
    // The last readout's shader lines, so that the next program's are copied
    // into their strings' room (a held colour key takes a readout a frame).
    std::vector<std::string> shaderLines = std::move(readout.shaderLines);
    readout = InspectorReadout{};
    readout.tint = {now.colour[0][0], now.colour[0][1], now.colour[0][2], now.colour[0][3]};
    readout.renderer = now.renderer;
    inspectedProgram.reset();
    readout.frameSteps = capabilities.frameChannelSteps();
    panelCopyFormat = capabilities.esContext() ? GL_RGB : GL_RGB8;
    copiedDialect = capabilities.esContext() ? GlslDialect::es100 : GlslDialect::desktop110;

    // The pixel under the pointer, and its centre in the drawing space, where
    // the squares are placed.
    readout.pixelRead =
        now.pixelX >= 0 && now.pixelX < now.viewportWidth && now.pixelY >= 0 && now.pixelY < now.viewportHeight;
    if (!readout.pixelRead) {
        return;
    }
    const auto centreX = static_cast<float>(pixelCentre(now.pixelX, now.viewportWidth, drawingWidth));
    const auto centreY = static_cast<float>(pixelCentre(now.pixelY, now.viewportHeight, drawingHeight));
    const Square* found = squareAt(squares, centreX, centreY);
    if (!found) {
        return;
    }
    readout.square = found->identity;
    readout.value = found->value;
    const SquareValue& value = found->value;
    // As the view drew it: a preview is unlit whatever the lighting.
    readout.lit = value.lit;

    // The textures as the view gives them to the units and previews.
    for (int unit = 0; unit < 2; ++unit) {
        readout.texture[unit] = value.unit[unit].texture;
        readout.textureName[unit] = textures.nameAt(readout.texture[unit]);
    }
    if (now.renderer == RendererKind::shaders) {
        inspectedProgram = shaderStateOf(value, textures);
        keepEquationLines(*inspectedProgram);
        shaderLines = equationLines;
        readout.shaderLines = std::move(shaderLines);
    }
    // Cc: a combine square's constant, the modes' black.
    const Colour& environment = value.unit[1].environment;
    readout.environment = {environment.red, environment.green, environment.blue, environment.alpha,
                           value.unit[1].combine};

    // Each input alone at that pixel: the square drawn as the view draws it,
    // with unit 1 off and unit 0 showing only the input. Texture 1 is sampled
    // on unit 0 at the same coordinates: same texture, same level, same texel.
    glEnable(GL_SCISSOR_TEST);
    glScissor(now.pixelX, now.pixelY, 1, 1);
    renderer.drawPrimaryAlone(*found, value.lit);
    // Lit, the colour's alpha is the material's diffuse alpha, 1; a frame
    // that keeps alpha shows the one the pipeline had.
    const Texel fragment = readFramePixel(now.pixelX, now.pixelY, readout.frameSteps.keepsAlpha);
    SquareInputs taken;
    takeFragmentAlpha(taken, value.lit ? 1.0f : readout.tint.alpha, fragment.alpha, readout.frameSteps);
    readout.fragment = {fragment.red, fragment.green, fragment.blue, taken.fragment.alpha};
    readout.fragmentAlphaRead = taken.fragmentAlphaRead;
    renderer.beginTexelsAlone();
    for (int unit = 0; unit < (hasSecondUnit(readout.square) ? 2 : 1); ++unit) {
        renderer.drawTexelAlone(*found, unit);
        readout.texel[unit] = readFramePixel(now.pixelX, now.pixelY, false);
        if (textures.hasAlpha(readout.texture[unit]) && capabilities.combiner()) {
            renderer.drawTexelAlphaAlone(*found);
            readout.texel[unit].alpha = readFramePixel(now.pixelX, now.pixelY, false).red;
            readout.texel[unit].hasAlpha = true;
            renderer.endTexelAlphaAlone();
        }
    }
    renderer.setPlainMode();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    readout.sampled = true;
}

void Inspector::keepEquationLines(const ShaderState& program) {
    if (linedProgram && sameProgram(*linedProgram, program)) {
        return;
    }
    linedProgram = program;
    equationLines = fragmentEquationLines(program);
}

void Inspector::readPixel() {
    if (readoutCurrent) {
        return;
    }
    if (inspected.pixelRead) {
        inspected.pixel =
            readFramePixel(inspectedState.pixelX, inspectedState.pixelY, inspected.frameSteps.keepsAlpha);
    }
    workEquations(inspected);
}
