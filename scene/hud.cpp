/*
 * Draws a frame's text layer: the numbers and slot headers first, then the view's labels, then the
 * help overlay over them while it is shown. Each text goes through printAt, printTransformed or
 * addTransformed, which hand it to the font or a glyph batch and, while recording, keep its box in
 * `texts`. The font's colour carries over from one text to the next, so code that changes it puts
 * white back afterwards. draw empties the recorded boxes, so drawMark has to come after it for its
 * box to be kept.
 */
#include "scene/hud.h"

#include "platform/opengl.h"
#include "scene/key_guide.h"
#include "scene/unmeasured_frame_rate.h"
#include "text/drawing_space.h"
#include "text/number_format.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr int significantDigits = 4;

struct HelpLine {
    std::int32_t row, column, charSet;
    Translations text;
};

// An index into helpLines, not a screen row: entry 1 stands on row 4. A line inserted before it
// moves the tint to the wrong text unless this changes too.
constexpr int creditLine = 1;
const HelpLine helpLines[] = {
    {3, 15, 0, {"Program: Layerfold", "Program: Layerfold"}},
    {4, 8, 0, {"Programmer: Vendelor", "Naprogramoval: Vendelor"}},
    {6, 10, 0, {"Controls:", "Pouzivane klavesy:"}},
    {7, 10, 1,
     {"1,2 - 1 - destination texture, 2 - source texture",
      "1,2 - prepina co budeme nastavovat, 1 - destination, 2-source"}},
    {8, 10, 1, {"R - add red", "R - pridava red"}},
    {9, 10, 1, {"G - add green", "G - pridava green"}},
    {10, 10, 1, {"B - add blue", "B - pridava blue"}},
    {11, 10, 1, {"A - add alpha", "A - pridava alpha"}},
    {12, 10, 1, {"Z - subtraction alpha", "Z - ubera alpha"}},
    {13, 10, 1, {"shift - negate, change from add to subtraction", "shift - neguje,pridavanie na uberanie"}},
    {14, 10, 1, {"S - switch texture", "S - vymeni textury"}},
    {15, 10, 1, {"+ and - on numerical keyboard - change texture", "+ a - na numerickej klavesnici - menia textury"}},
    {16, 10, 1,
     {"P - switch between all and only interesting combination",
      "P - prepina medzi vsetkymi kombinaciami a iba zaujimavymi"}},
    {17, 10, 1, {"L - on/off lighting", "L - zapina/vypina svetlo"}},
    {18, 10, 1, {"H - help", "H - help"}},
};

void setHeaderColour(BitmapFont& font, bool selected) {
    if (selected) {
        font.setColour(1.0f, 0.5f, 0.5f, 1.0f);
    } else {
        font.setColour(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

// The further keys stand below the classic help lines, a row apart, on a
// backdrop of their own that meets the classic one.
constexpr std::int32_t classicBackdropBottom = 295;
constexpr std::int32_t classicBackdropTop = 555;
constexpr std::int32_t furtherKeysColumn = 10;
constexpr std::int32_t furtherKeysHeadingRow = 20;
// The heading takes the first row, so the last of furtherKeyCount lines lands exactly this many
// rows down.
constexpr std::int32_t furtherKeysLastRow = furtherKeysHeadingRow + furtherKeyCount;
// A row lies at 584 - 16 * row, and 8 units are left beneath the last one. Ten keys, for example,
// would end on row 30 and put the edge at 584 - 480 - 8 = 96. Each further key lowers it by 16,
// and it reaches 0 when the last row is 36.
constexpr std::int32_t furtherBackdropBottom = 584 - 16 * furtherKeysLastRow - 8;

// "keys - action" for every further key and language, made once so that a
// frame allocates nothing.
const std::string& furtherKeyLine(int key, Language language) {
    // The first call builds the lines for all keys and languages; later calls only index them. The
    // returned reference stays valid for the rest of the run, so callers may pass on its c_str().
    // Neither index is checked.
    static const auto lines = [] {
        std::array<std::array<std::string, languageCount>, furtherKeyCount> made;
        for (int row = 0; row < furtherKeyCount; ++row) {
            for (int column = 0; column < languageCount; ++column) {
                const FurtherKey& further = furtherKeys[row];
                // The cast needs Language's values to run from 0 to languageCount - 1, the same
                // numbering the lookup below uses.
                made[row][column] = std::string(further.keys) + " - " + further.action[static_cast<Language>(column)];
            }
        }
        return made;
    }();
    return lines[key][static_cast<int>(language)];
}

// A black rectangle of the help overlay, across from x 80 to the right edge.
void drawHelpBackdrop(BitmapFont& font, std::int32_t bottom, std::int32_t top) {
    // A font that draws with a program takes the rectangle itself, and none of the fixed-function
    // calls below run.
    if (font.programDrawing()) {
        const FlatRectangle backdrop{80.0f, static_cast<float>(bottom), static_cast<float>(drawingWidth),
                                     static_cast<float>(top), 0.0f, 0.0f, 0.0f, 0.0f};
        constexpr float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        font.fillOpaque(&backdrop, 1, black);
        font.setColour(1.0f, 1.0f, 1.0f);
        return;
    }
    // With texturing or blending left on, the bound texture or the frame beneath could show in the
    // black. Both are switched back on at the end whatever they were before, so this belongs where
    // text is being drawn with both enabled.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor3f(0.0f, 0.0f, 0.0f);
    // Drops any transform left by earlier text, which would otherwise move the corners.
    glLoadIdentity();
    glBegin(GL_QUADS);
    glVertex2i(80, bottom);
    glVertex2i(static_cast<GLint>(drawingWidth), bottom);
    glVertex2i(static_cast<GLint>(drawingWidth), top);
    glVertex2i(80, top);
    glEnd();
    // The current colour outlives the quad; left black, it would tint the text that follows.
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
}

}  // namespace

void Hud::printAt(BitmapFont& font, std::int32_t column, std::int32_t row, const char* text, std::int32_t charSet) {
    font.printAt(column, row, text, charSet);
    // The box is measured only while recording, from the same position and text that were just
    // printed.
    if (texts.recording) {
        texts.add(textBoxAt(column, row, text));
    }
}

void Hud::printTransformed(BitmapFont& font, std::int32_t x, std::int32_t y, const char* text, float angle,
                           float scaleX) {
    font.printTransformed(x, y, text, 0, angle, scaleX);
    if (texts.recording) {
        texts.add(textBoxTransformed(x, y, text, angle, scaleX));
    }
}

// The glyphs only gather in `batch` here and appear when drawViewLabels hands it to the font, but
// the box is recorded at once.
void Hud::addTransformed(ProjectedGlyphs& batch, std::int32_t x, std::int32_t y, const char* text, float angle,
                         float scaleX) {
    BitmapFont::addTransformed(batch, x, y, text, 0, angle, scaleX);
    if (texts.recording) {
        texts.add(textBoxTransformed(x, y, text, angle, scaleX));
    }
}

// The combine view's labels go to the driver as one vertex array: drawn
// glyph by glyph, each a display list of its own, they cost the driver more
// than the view's squares.
void Hud::drawViewLabels(BitmapFont& font, Language language, const ViewRow& row) {
    // Both branches run the same writeLabels and differ only in the sink it writes to. This one
    // prints each label as it arrives; the other collects them for a single draw.
    if (!row.batchedLabels) {
        struct Printed final : LabelSink {
            Printed(Hud& owner, BitmapFont& printer) : hud(owner), font(printer) {}
            void label(std::int32_t x, std::int32_t y, const char* text, float angle, float scaleX) override {
                hud.printTransformed(font, x, y, text, angle, scaleX);
            }
            Hud& hud;
            BitmapFont& font;
        } printed(*this, font);
        row.writeLabels(language, printed);
        return;
    }
    struct Batched final : LabelSink {
        Batched(Hud& owner, ProjectedGlyphs& glyphs) : hud(owner), batch(glyphs) {}
        void label(std::int32_t x, std::int32_t y, const char* text, float angle, float scaleX) override {
            hud.addTransformed(batch, x, y, text, angle, scaleX);
        }
        Hud& hud;
        ProjectedGlyphs& batch;
    };
    // The batch writes into the Hud's own array, so gathering labels needs no allocation.
    ProjectedGlyphs batch{combineLabelGlyphs, combineLabelGlyphCapacity};
    Batched batched(*this, batch);
    row.writeLabels(language, batched);
    // The comparison is strict: 255 glyphs pass, while a batch filled to exactly 256 already
    // counts as too small. Builds with NDEBUG drop the check.
    assert(batch.count < batch.capacity && "combineLabelGlyphCapacity is too small for the labels");
    font.drawProjected(batch);
}

// Each call overwrites numberText, so it holds a number only until the next one is formatted.
void Hud::printNumber(BitmapFont& font, std::int32_t column, std::int32_t row, float value) {
    formatNumber(static_cast<double>(value), significantDigits, numberText, sizeof numberText);
    printAt(font, column, row, numberText, 0);
}

// Each backdrop is drawn before its own lines, as it would cover them otherwise. The second one's
// top is the first one's bottom, which leaves no gap between them.
void Hud::drawHelp(BitmapFont& font, Language language) {
    drawHelpBackdrop(font, classicBackdropBottom, classicBackdropTop);
    for (int line = 0; line < static_cast<int>(sizeof helpLines / sizeof helpLines[0]); ++line) {
        const HelpLine& help = helpLines[line];
        if (line == creditLine) {
            font.setColour(0.9f, 0.9f, 1.0f);
        }
        printAt(font, help.column, help.row, help.text[language], help.charSet);
        // White returns straight after the credit line so that the tint reaches no other line.
        if (line == creditLine) {
            font.setColour(1.0f, 1.0f, 1.0f);
        }
    }
    drawHelpBackdrop(font, furtherBackdropBottom, classicBackdropBottom);
    printAt(font, furtherKeysColumn, furtherKeysHeadingRow, furtherKeysHeading[language], 0);
    for (int key = 0; key < furtherKeyCount; ++key) {
        // The extra 1 steps past the heading: key 0 stands on row 21.
        printAt(font, furtherKeysColumn, furtherKeysHeadingRow + 1 + key, furtherKeyLine(key, language).c_str(), 1);
    }
}

void Hud::draw(BitmapFont& font, Language language, const SceneState& state, const ViewRow& row, bool recordTexts) {
    // Emptied on every draw, recording or not, so boxes from an earlier frame never mix with this
    // one's.
    texts.count = 0;
    texts.recording = recordTexts;

    // An infinite rate has no digits to show, so a fixed value is printed in its place.
    printNumber(font, 0, 0, std::isinf(state.framesPerSecond) ? unmeasuredFrameRate : state.framesPerSecond);
    // Pointers into the state's arrays let one loop print all four channels: the label at column
    // 0, slot 0's value at column 8 and slot 1's at 15, with red on row 1 down to alpha on row 4.
    const struct {
        const char* label;
        const float* values;
    } colourRows[] = {{"Red:", state.slotRed}, {"Green:", state.slotGreen}, {"Blue:", state.slotBlue},
                      {"Alpha:", state.slotAlpha}};
    std::int32_t textRow = 1;
    for (const auto& colourRow : colourRows) {
        printAt(font, 0, textRow, colourRow.label, 0);
        printNumber(font, 8, textRow, colourRow.values[0]);
        printNumber(font, 15, textRow, colourRow.values[1]);
        ++textRow;
    }

    // When slot 0 is not selected, its header takes the colour the font already has. The second
    // header sets its colour either way, since the first one's highlight would carry over to it.
    if (state.selectedSlot == 0) {
        setHeaderColour(font, true);
    }
    printAt(font, 8, 0, "1", 0);
    setHeaderColour(font, state.selectedSlot == 1);
    printAt(font, 15, 0, "2", 0);
    // Labels arrive without a colour of their own, so the highlight has to be cleared before they
    // are drawn.
    font.setColour(1.0f, 1.0f, 1.0f, 1.0f);

    drawViewLabels(font, language, row);

    // Drawn last so that its backdrops cover the labels. While recording it adds 16 boxes plus one
    // per further key to those already kept, all sharing the fixed room in FrameTexts.
    if (state.helpShown) {
        drawHelp(font, language);
    }
}

void Hud::drawMark(BitmapFont& font, const char* mark) {
    // The last row of the character grid, ending a column short of the right edge.
    constexpr std::int32_t lastRow = 36;
    // The column just past the mark, which is aligned to the right: three letters start at 72 - 3
    // = 69 and fill columns 69 to 71.
    constexpr std::int32_t endColumn = 72;
    font.setColour(0.55f, 1.0f, 0.55f, 1.0f);
    printAt(font, endColumn - static_cast<std::int32_t>(std::strlen(mark)), lastRow, mark, 0);
    font.setColour(1.0f, 1.0f, 1.0f, 1.0f);
}
