// The inspector: what the pipeline computed at the cross. Its inputs are read
// back from the pixel itself, drawn once per input into a one-pixel scissor
// before the frame, so they are the texels and the lit colour the pipeline
// really used there, mipmap level and filtering included.
#include "platform/clipboard.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/extension_probe.h"
#include "scene/inspector/inspector.h"
#include "scene/inspector/inspector_placement.h"
#include "scene/pointer_place.h"
#include "text/bitmap_font.h"
#include "text/drawing_space.h"

#include <cmath>

namespace {

Texel readFramePixel(GLint x, GLint y) {
    GLubyte bytes[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
    return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f};
}

const float* toneColour(InspectorText::Tone tone) {
    static const float heading[4] = {1.0f, 0.9f, 0.5f, 1.0f};
    static const float plain[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const float agrees[4] = {0.5f, 1.0f, 0.5f, 1.0f};
    static const float differs[4] = {1.0f, 0.45f, 0.45f, 1.0f};
    static const float code[4] = {0.65f, 0.85f, 1.0f, 1.0f};
    switch (tone) {
    case InspectorText::Tone::heading: return heading;
    case InspectorText::Tone::plain: return plain;
    case InspectorText::Tone::agrees: return agrees;
    case InspectorText::Tone::differs: return differs;
    case InspectorText::Tone::code: break;
    }
    return code;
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
    readout = InspectorReadout{};
    readout.tint = {now.colour[0][0], now.colour[0][1], now.colour[0][2], now.colour[0][3]};
    readout.frameSteps = capabilities.frameChannelSteps();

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
    const Texel fragment = readFramePixel(now.pixelX, now.pixelY);
    // Lit, the colour's alpha is the material's diffuse alpha, 1.
    readout.fragment = {fragment.red, fragment.green, fragment.blue, value.lit ? 1.0f : readout.tint.alpha};
    renderer.beginTexelsAlone();
    for (int unit = 0; unit < (hasSecondUnit(readout.square) ? 2 : 1); ++unit) {
        renderer.drawTexelAlone(*found, unit);
        readout.texel[unit] = readFramePixel(now.pixelX, now.pixelY);
        if (textures.hasAlpha(readout.texture[unit]) && capabilities.combiner()) {
            renderer.drawTexelAlphaAlone(*found);
            readout.texel[unit].alpha = readFramePixel(now.pixelX, now.pixelY).red;
            readout.texel[unit].hasAlpha = true;
            renderer.endTexelAlphaAlone();
        }
    }
    renderer.setPlainMode();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    readout.sampled = true;
}

void Inspector::readPixel() {
    if (readoutCurrent) {
        return;
    }
    if (inspected.pixelRead) {
        inspected.pixel = readFramePixel(inspectedState.pixelX, inspectedState.pixelY);
    }
    workEquations(inspected);
}

void Inspector::drawPanel(Language language, float crossX, float crossY, const FrameTexts& texts, BitmapFont& font) {
    writeInspectorText(inspected, language, panelText);
    const PanelLayout layout = layOutInspectorPanel(panelText, panelKeepClear(inspected.square, crossX, crossY), texts);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor4f(0.06f, 0.06f, 0.12f, 1.0f);
    glLoadIdentity();
    glBegin(GL_QUADS);
    for (int part = 0; part < layout.partCount; ++part) {
        const PanelBox& box = layout.parts[part].box;
        glVertex2f(box.x, box.y);
        glVertex2f(box.x + box.width, box.y);
        glVertex2f(box.x + box.width, box.y + box.height);
        glVertex2f(box.x, box.y + box.height);
    }
    glEnd();
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    // The pixels wholly inside each box, which a copy of the panel can cover;
    // the copy holds the parts one above the other.
    const float toPixelsX = static_cast<float>(inspectedState.viewportWidth) / static_cast<float>(drawingWidth);
    const float toPixelsY = static_cast<float>(inspectedState.viewportHeight) / static_cast<float>(drawingHeight);
    struct PixelRect {
        GLint left, bottom, width, height, copyRow;
    } rects[2] = {};
    bool copyFits = true;
    GLint copyRows = 0;
    for (int part = 0; part < layout.partCount; ++part) {
        const PanelBox& box = layout.parts[part].box;
        PixelRect& rect = rects[part];
        rect.left = static_cast<GLint>(std::ceil(box.x * toPixelsX));
        rect.bottom = static_cast<GLint>(std::ceil(box.y * toPixelsY));
        rect.width = static_cast<GLint>(std::floor((box.x + box.width) * toPixelsX)) - rect.left;
        rect.height = static_cast<GLint>(std::floor((box.y + box.height) * toPixelsY)) - rect.bottom;
        rect.copyRow = copyRows;
        copyRows += rect.height;
        copyFits = copyFits && rect.width > 0 && rect.height > 0 && rect.width <= panelCopySide;
    }
    copyFits = copyFits && copyRows <= panelCopySide;
    // A frame that reuses the readout shows the same panel: its copy from the
    // frame that drew it is a quad a part, where the glyphs are over a thousand.
    if (readoutCurrent && panelCopied && panelCopyLanguage == language && copyFits) {
        glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, panelCopy);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glBegin(GL_QUADS);
        for (int part = 0; part < layout.partCount; ++part) {
            const PixelRect& rect = rects[part];
            const float x0 = static_cast<float>(rect.left) / toPixelsX;
            const float y0 = static_cast<float>(rect.bottom) / toPixelsY;
            const float x1 = static_cast<float>(rect.left + rect.width) / toPixelsX;
            const float y1 = static_cast<float>(rect.bottom + rect.height) / toPixelsY;
            const float s1 = static_cast<float>(rect.width) / panelCopySide;
            const float t0 = static_cast<float>(rect.copyRow) / panelCopySide;
            const float t1 = static_cast<float>(rect.copyRow + rect.height) / panelCopySide;
            glTexCoord2f(0.0f, t0);
            glVertex2f(x0, y0);
            glTexCoord2f(s1, t0);
            glVertex2f(x1, y0);
            glTexCoord2f(s1, t1);
            glVertex2f(x1, y1);
            glTexCoord2f(0.0f, t1);
            glVertex2f(x0, y1);
        }
        glEnd();
        glBindTexture(GL_TEXTURE_2D, font.fontTexture);
        glEnable(GL_BLEND);
        return;
    }
    // The panel's many glyphs go to the driver as one array, not a display
    // list each.
    GlyphBatch batch{panelGlyphs, panelGlyphCapacity};
    for (int part = 0; part < layout.partCount; ++part) {
        const PanelPart& panelPart = layout.parts[part];
        float penY = panelPart.box.y + panelPart.box.height - panelPadding - panelPart.lineHeight();
        for (int line = panelPart.firstLine; line < panelPart.firstLine + panelPart.lineCount; ++line) {
            BitmapFont::addToBatch(batch, panelPart.box.x + panelPadding, penY, panelText.lines[line].text, 0,
                                   panelPart.textScale, toneColour(panelText.lines[line].tone));
            penY -= panelPart.lineHeight();
        }
    }
    font.drawBatch(batch);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    panelCopied = false;
    if (copyFits) {
        if (panelCopy == 0) {
            glGenTextures(1, &panelCopy);
            glBindTexture(GL_TEXTURE_2D, panelCopy);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, panelCopySide, panelCopySide, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        }
        glBindTexture(GL_TEXTURE_2D, panelCopy);
        for (int part = 0; part < layout.partCount; ++part) {
            const PixelRect& rect = rects[part];
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, rect.copyRow, rect.left, rect.bottom, rect.width, rect.height);
        }
        glBindTexture(GL_TEXTURE_2D, font.fontTexture);
        panelCopied = true;
        panelCopyLanguage = language;
    }
}

void Inspector::copyCalls(HWND owner) {
    if (writeCallsText(panelText, callsText, sizeof callsText)) {
        copyTextToClipboard(owner, callsText);
    }
}
