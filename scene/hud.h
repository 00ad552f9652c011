// The heads-up display: the frame rate, the colour values of both slots, the
// slot headers, the labels of the current view and the help overlay, drawn
// inside the font's text phase.
#pragma once

#include "scene/frame_texts.h"
#include "scene/language.h"
#include "scene/scene_state.h"
#include "scene/views/views.h"
#include "text/bitmap_font.h"

#include <cstdint>

class Hud {
public:
    // Between the font's beginText and endText. With `recordTexts` (the
    // inspector is shown) every text's box is kept for the panel drawn over
    // them.
    void draw(BitmapFont& font, Language language, const SceneState& state, const ViewRow& row, bool recordTexts);

    // After draw: `mark` (a few letters) in the lower-right corner, which
    // every view and the help overlay leave free.
    void drawMark(BitmapFont& font, const char* mark);

    // The texts of the last frame drawn while recording.
    const FrameTexts& frameTexts() const { return texts; }

private:
    void drawViewLabels(BitmapFont& font, Language language, const ViewRow& row);
    void drawHelp(BitmapFont& font, Language language);
    void printNumber(BitmapFont& font, std::int32_t column, std::int32_t row, float value);
    // The font's printing, each text's box kept in `texts` while recording.
    void printAt(BitmapFont& font, std::int32_t column, std::int32_t row, const char* text, std::int32_t charSet);
    void printTransformed(BitmapFont& font, std::int32_t x, std::int32_t y, const char* text, float angle,
                          float scaleX);
    void addTransformed(ProjectedGlyphs& batch, std::int32_t x, std::int32_t y, const char* text, float angle,
                        float scaleX);

    // Fixed room, so that a frame allocates nothing.
    char numberText[30] = {};
    // The combine view's labels, gathered each frame it shows.
    static constexpr int combineLabelGlyphCapacity = 256;
    float combineLabelGlyphs[combineLabelGlyphCapacity * ProjectedGlyphs::floatsPerGlyph] = {};
    FrameTexts texts;
};
