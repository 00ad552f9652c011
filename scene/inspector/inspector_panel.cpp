// The inspector's panel: its text laid out clear of the square and the
// cross, drawn as one batch of glyphs, and copied so that the frames showing
// it unchanged draw a quad a part instead.
#include "platform/clipboard.h"
#include "scene/inspector/inspector.h"
#include "scene/inspector/inspector_placement.h"
#include "scene/shaders/glsl_inputs.h"
#include "text/bitmap_font.h"
#include "text/drawing_space.h"

#include <cmath>
#include <string>

namespace {

// A line's colour on the panel, in the order of InspectorText::Tone.
const float toneColours[][4] = {
    {1.0f, 0.9f, 0.5f, 1.0f},    // heading
    {1.0f, 1.0f, 1.0f, 1.0f},    // plain
    {0.5f, 1.0f, 0.5f, 1.0f},    // agrees
    {1.0f, 0.45f, 0.45f, 1.0f},  // differs
    {0.65f, 0.85f, 1.0f, 1.0f},  // code
};

}  // namespace

void Inspector::drawPanel(Language language, float crossX, float crossY, const FrameTexts& texts, BitmapFont& font) {
    writeInspectorText(inspected, language, panelText);
    layOutInspectorPanel(panelText, panelKeepClear(inspected.square, crossX, crossY), texts, panelLayout);
    const PanelLayout& layout = panelLayout;
    FlatRectangle partRectangles[2];
    for (int part = 0; part < layout.partCount; ++part) {
        const PanelBox& box = layout.parts[part].box;
        partRectangles[part] = {box.x, box.y, box.x + box.width, box.y + box.height, 0.0f, 0.0f, 0.0f, 0.0f};
    }
    constexpr float panelColour[4] = {0.06f, 0.06f, 0.12f, 1.0f};
    font.fillOpaque(partRectangles, layout.partCount, panelColour);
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
        FlatRectangle copies[2];
        for (int part = 0; part < layout.partCount; ++part) {
            const PixelRect& rect = rects[part];
            copies[part] = {static_cast<float>(rect.left) / toPixelsX,
                            static_cast<float>(rect.bottom) / toPixelsY,
                            static_cast<float>(rect.left + rect.width) / toPixelsX,
                            static_cast<float>(rect.bottom + rect.height) / toPixelsY,
                            0.0f,
                            static_cast<float>(rect.copyRow) / panelCopySide,
                            static_cast<float>(rect.width) / panelCopySide,
                            static_cast<float>(rect.copyRow + rect.height) / panelCopySide};
        }
        font.fillOpaque(copies, layout.partCount, nullptr, panelCopy);
        return;
    }
    // The panel's many glyphs go to the driver as one array, not a display
    // list each.
    std::size_t glyphs = 0;
    for (const PanelLine& line : layout.lines) {
        glyphs += static_cast<std::size_t>(line.length);
    }
    if (panelGlyphs.size() < glyphs * GlyphBatch::floatsPerGlyph) {
        panelGlyphs.resize(glyphs * GlyphBatch::floatsPerGlyph);
    }
    GlyphBatch batch{panelGlyphs.data(), static_cast<int>(glyphs)};
    for (int part = 0; part < layout.partCount; ++part) {
        const PanelPart& panelPart = layout.parts[part];
        const float indent = panelContinuationIndent * glyphAdvance * panelPart.textScale;
        float penY = panelPart.box.y + panelPart.box.height - panelPadding - panelPart.lineHeight();
        for (int index = panelPart.firstLine; index < panelPart.firstLine + panelPart.lineCount; ++index) {
            const PanelLine& line = layout.lines[static_cast<std::size_t>(index)];
            const InspectorText::Tone tone = panelText.lines[static_cast<std::size_t>(line.line)].tone;
            BitmapFont::addToBatch(batch, panelPart.box.x + panelPadding + (line.continued ? indent : 0.0f), penY,
                                   panelLineText(panelText, line), 0, panelPart.textScale,
                                   toneColours[static_cast<int>(tone)]);
            penY -= panelPart.lineHeight();
        }
    }
    font.drawBatch(batch);
    font.setColour(1.0f, 1.0f, 1.0f, 1.0f);
    panelCopied = false;
    if (copyFits) {
        if (panelCopy == 0) {
            glGenTextures(1, &panelCopy);
            glBindTexture(GL_TEXTURE_2D, panelCopy);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, panelCopyFormat, panelCopySide, panelCopySide, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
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
    if (!writeCallsText(panelText, callsText, sizeof callsText)) {
        return;
    }
    if (!inspectedProgram) {
        copyTextToClipboard(owner, callsText);
        return;
    }
    const GlslProgram program = exportedGlsl(*inspectedProgram, copiedDialect);
    const std::string language = copiedDialect == GlslDialect::es100 ? "GLSL ES 1.00" : "GLSL 1.10";
    const std::string copied = std::string(callsText) + "\n// vertex shader (" + language + ")\n" + program.vertex +
                               "\n// fragment shader (" + language + ")\n" + program.fragment;
    copyTextToClipboard(owner, copied.c_str());
}
