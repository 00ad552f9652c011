// The text phase of real frames: what is printed where, in which colour and
// language, read back from feedback mode; the help backdrop also from pixels.
#include "platform/opengl.h"
#include "scene/hud.h"
#include "scene/key_guide.h"
#include "scene/scene.h"
#include "shell/shell.h"
#include "support/feedback_text.h"
#include "support/shell_fixture.h"
#include "support/scene_access.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

const RgbaColour white = {1.0f, 1.0f, 1.0f, 1.0f};
const RgbaColour lightRed = {1.0f, 0.5f, 0.5f, 1.0f};
const RgbaColour creditColour = {0.9f, 0.9f, 1.0f, 1.0f};

// Window coordinates and angles come back from feedback as computed floats, so the tests compare
// them within a tolerance rather than for equality.
constexpr float positionTolerance = 0.01f;
constexpr float colourTolerance = 1e-3f;

// Where the texts of a frame start: the frame rate, four rows of a label and
// two values, the two headers, then the labels of the view.
constexpr std::size_t firstValueRow = 1;
// One frame rate and four rows of three texts fill indices 0 to 12, so the headers sit at 13 and
// 14 and the labels begin at 15. A text added before them shifts every index from here on.
constexpr std::size_t firstHeader = 13;
constexpr std::size_t firstLabel = 15;
// Three labels for each of the three combinations and two texture titles. It must equal the length
// of both lists in combinationLabels, because firstHelpLine, here 15 + 11 = 26, is built on it.
constexpr std::size_t combinationLabelCount = 11;
constexpr std::size_t firstHelpLine = firstLabel + combinationLabelCount;

// One text as feedback should return it. expectTexts compares each of these fields, so a wrong
// font set, slant or narrowing fails as well as wrong words.
struct Expected {
    std::string text;
    WindowPoint origin;
    float angle;
    float scaleX;
    int charSet;
    RgbaColour colour;
};

// For labels given by their own coordinates: character set 0 and white, upright and at full width
// unless told otherwise.
Expected placed(float x, float y, const std::string& text, float angle = 0.0f, float scaleX = 1.0f) {
    return {text, {x, y}, angle, scaleX, 0, white};
}

// Columns are 11 units wide and rows 16 high, counted down from the top: row 0 starts at y = 584
// and ends at 600. Column 15, row 3 gives x = 165 and y = 584 - 48 = 536.
Expected onGrid(int column, int row, const std::string& text, int charSet = 0, const RgbaColour& colour = white) {
    return {text, {11.0f * static_cast<float>(column), 584.0f - 16.0f * static_cast<float>(row)}, 0.0f, 1.0f, charSet,
            colour};
}

// The list takes no language because the grid's labels are expected to be the same in both. The
// order is that of printing: the row title and its modes, then the turned columns.
std::vector<Expected> gridLabels() {
    return {placed(0, 480, "texture 0"),       placed(0, 450, "GL MODULATE"),       placed(0, 350, "GL ADD"),
            placed(0, 250, "GL DECAL"),        placed(0, 150, "GL BLEND"),          placed(0, 50, "GL REPLACE"),
            placed(220, 520, "texture 1", 30), placed(250, 520, "GL MODULATE", 30), placed(350, 520, "GL ADD", 30),
            placed(450, 520, "GL DECAL", 30),  placed(550, 520, "GL BLEND", 30),    placed(650, 520, "GL REPLACE", 30)};
}

// The strings must match to the letter, including the uneven spacing such as "texture 0- modulate"
// next to "texture 0 - modulate".
std::vector<Expected> combinationLabels(bool english) {
    if (english) {
        return {placed(5, 360, "texture 0 - modulate"),    placed(5, 340, "texture 1 - modulate"),
                placed(5, 320, "multiplication: 0t * 1t"), placed(275, 360, "texture 0- modulate"),
                placed(275, 340, "texture 1- add"),        placed(275, 320, "add: 0 tex + 1 tex"),
                placed(540, 360, "texture 0 - replace"),   placed(540, 340, "texture 1 - blend"),
                placed(540, 320, "subtraction: 0t - 1t"),  placed(300, 570, "texture 0"),
                placed(550, 570, "texture 1")};
    }
    // Two Slovak lines are expected narrowed, to 0.9 and 0.95 of the width; their English
    // counterparts keep the full width.
    return {placed(5, 360, "0 textura - modulate"),
            placed(5, 340, "1 textura - modulate"),
            placed(5, 320, "vynasobenie 0 a 1 textury", 0.0f, 0.9f),
            placed(275, 360, "0 textura - modulate"),
            placed(275, 340, "1 textura - add"),
            placed(275, 320, "scitanie 0 a 1 textury"),
            placed(540, 360, "0 textura - replace"),
            placed(540, 340, "1 textura - blend"),
            placed(540, 320, "odcitanie: 0 tex - 1 tex", 0.0f, 0.95f),
            placed(300, 570, "0. textura"),
            placed(550, 570, "1. textura")};
}

// The fifteen classic lines in printing order: three headings, then twelve controls. Both
// languages give the same number of lines, which lets the tests take the count from either one.
std::vector<Expected> helpLines(bool english) {
    const auto pick = [english](const char* inEnglish, const char* inSlovak) { return english ? inEnglish : inSlovak; };
    std::vector<Expected> lines = {
        onGrid(15, 3, "Program: Layerfold"),
        onGrid(8, 4, pick("Programmer: Vendelor", "Naprogramoval: Vendelor"), 0, creditColour),
        onGrid(10, 6, pick("Controls:", "Pouzivane klavesy:")),
    };
    // Each pair is the English text, then the Slovak one, in the order that pick expects.
    const char* const controls[][2] = {
        {"1,2 - 1 - destination texture, 2 - source texture",
         "1,2 - prepina co budeme nastavovat, 1 - destination, 2-source"},
        {"R - add red", "R - pridava red"},
        {"G - add green", "G - pridava green"},
        {"B - add blue", "B - pridava blue"},
        {"A - add alpha", "A - pridava alpha"},
        {"Z - subtraction alpha", "Z - ubera alpha"},
        {"shift - negate, change from add to subtraction", "shift - neguje,pridavanie na uberanie"},
        {"S - switch texture", "S - vymeni textury"},
        {"+ and - on numerical keyboard - change texture", "+ a - na numerickej klavesnici - menia textury"},
        {"P - switch between all and only interesting combination",
         "P - prepina medzi vsetkymi kombinaciami a iba zaujimavymi"},
        {"L - on/off lighting", "L - zapina/vypina svetlo"},
        {"H - help", "H - help"},
    };
    // The controls take rows 7 to 18, one each. The last starts at y = 584 - 288 = 296, one unit
    // above the lower edge of the classic backdrop at 295.
    int row = 7;
    for (const auto& control : controls) {
        lines.push_back(onGrid(10, row++, pick(control[0], control[1]), 1));
    }
    return lines;
}

// Compares the four channels one by one, so a failure names the channel as well as the text or
// shape it belongs to.
void expectColour(const RgbaColour& actual, const RgbaColour& expected, const std::string& label) {
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], colourTolerance) << label << " colour " << i;
    }
}

// The texts from `first` on are the expected ones, in this order.
void expectTexts(const std::vector<PrintedText>& texts, std::size_t first, const std::vector<Expected>& expected) {
    // A failed ASSERT leaves only this helper, not the test that called it, so a caller that goes
    // on to index the texts checks the size itself. Texts after the expected ones are accepted
    // here; tests that allow none compare the exact count.
    ASSERT_GE(texts.size(), first + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PrintedText& text = texts[first + i];
        const Expected& wanted = expected[i];
        EXPECT_EQ(text.text, wanted.text) << "text " << first + i;
        EXPECT_EQ(text.charSet, wanted.charSet) << wanted.text;
        EXPECT_NEAR(text.origin.x, wanted.origin.x, positionTolerance) << wanted.text;
        EXPECT_NEAR(text.origin.y, wanted.origin.y, positionTolerance) << wanted.text;
        EXPECT_NEAR(text.angle, wanted.angle, 0.01f) << wanted.text;
        EXPECT_NEAR(text.scaleX, wanted.scaleX, 0.001f) << wanted.text;
        expectColour(text.colour, wanted.colour, wanted.text);
    }
}

// The shoelace formula: the cross products of neighbouring corners add up to twice the area. For
// the rectangle from (80, 295) to (800, 555) the sum is 374400, which gives 187200.
float polygonArea(const std::vector<WindowPoint>& corners) {
    float twiceArea = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const WindowPoint& from = corners[i];
        // The remainder leads from the last corner back to the first, closing the polygon.
        const WindowPoint& to = corners[(i + 1) % corners.size()];
        twiceArea += from.x * to.y - to.x * from.y;
    }
    // The sign of the sum depends on whether the corners run clockwise or not; the absolute value
    // makes either winding count as positive area.
    return std::fabs(twiceArea) / 2;
}

// The block of further keys below the classic lines: a heading in set 0,
// then "keys - action" a row in set 1.
std::vector<Expected> furtherKeyLines(bool english) {
    // Built from the same furtherKeys table that names the keys, so the expected rows grow with
    // it. The wording of two entries is checked separately against literals in the test of this
    // block.
    const Language language = english ? Language::english : Language::slovak;
    std::vector<Expected> lines = {onGrid(10, 20, furtherKeysHeading[language])};
    // The heading is on row 20, leaving row 19 empty after the last classic line, and the keys
    // follow from row 21 without a gap.
    int row = 21;
    for (const FurtherKey& key : furtherKeys) {
        lines.push_back(onGrid(10, row++, std::string(key.keys) + " - " + key.action[language], 1));
    }
    return lines;
}

struct Extent {
    float left, bottom, right, top;
};

// The box a grid-printed text covers: 11 units a glyph, the last one 16 wide.
Extent extentOf(const PrintedText& text) {
    // For "H - help", eight glyphs, this is 7 * 11 + 16 = 93. From column 10, at x = 110, a line
    // of 62 glyphs ends at 797 and still fits in 800, while one of 63 ends at 808.
    const float width = 11.0f * static_cast<float>(text.text.size() - 1) + 16.0f;
    return {text.origin.x, text.origin.y, text.origin.x + width, text.origin.y + 16.0f};
}

// The joined extent of the shapes drawn after `afterOrder` and before `beforeOrder`, and their area.
struct Backdrop {
    // Starts inside out, with left and bottom at the far edges and right and top at zero, so the
    // first corner replaces all four. With no shapes it stays that way, which is why the tests
    // check pieces before they look at the extent.
    Extent extent{800, 600, 0, 0};
    float area = 0;
    int pieces = 0;
};

// Picks shapes by their place in the drawing order, since previews and other quads are in the same
// feedback frame. The orders of the neighbouring texts serve as the bounds.
Backdrop backdropBetween(const FeedbackFrame& frame, int afterOrder, int beforeOrder, const std::string& label) {
    Backdrop backdrop;
    for (const FeedbackShape& shape : frame.shapes) {
        if (shape.order < afterOrder || shape.order > beforeOrder) {
            continue;
        }
        ++backdrop.pieces;
        // Each piece has to be black with full alpha; one of another colour between the bounds
        // fails the test under the given label.
        expectColour(shape.colour, {0, 0, 0, 1}, label);
        // The areas are added up as well as the extent joined, because the extent alone would not
        // notice a missing triangle: half of a rectangle can still touch all four sides.
        backdrop.area += polygonArea(shape.corners);
        for (const WindowPoint& corner : shape.corners) {
            backdrop.extent.left = std::min(backdrop.extent.left, corner.x);
            backdrop.extent.right = std::max(backdrop.extent.right, corner.x);
            backdrop.extent.bottom = std::min(backdrop.extent.bottom, corner.y);
            backdrop.extent.top = std::max(backdrop.extent.top, corner.y);
        }
    }
    return backdrop;
}

// Reads one pixel of the last frame rendered normally. A single row of three bytes needs no care
// for the pack alignment, which only matters from one row to the next.
std::array<GLubyte, 3> backBufferPixel(int x, int y) {
    std::array<GLubyte, 3> pixel{};
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

class Hud : public ShellTest {
protected:
    // Takes out any clock a test installed, so that it cannot reach into the next test, even when
    // the test ended early.
    void TearDown() override {
        ShellTest::TearDown();
        platform_seam::installClock(nullptr);
    }

    // Needs an open window, since it draws the current scene. The frame goes to feedback instead
    // of the back buffer, so pixels have to come from a separate drawing.
    static FeedbackFrame drawnFrame() {
        return captureFeedback([] { drawFrameAsTheLoopDoes(*shell().currentScene); });
    }
};

TEST_F(Hud, PrintsTheFrameRateTheValuesOfBothSlotsAndTheHeaders) {
    openWindow(false);
    Scene& scene = *shell().currentScene;
    const struct Row {
        float values[4][2];  // red, green, blue, alpha of slot 0 and slot 1
        // The numbers show four significant digits, without trailing zeros but with the point
        // kept: 0.123456 gives "0.1235", 0.99999 rounds up to "1.", and 0.0625 turns to an
        // exponent of three digits.
        const char* shown[4][2];
    } rows[] = {
        {{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.8f}},
         {{"1.", "1."}, {"1.", "1."}, {"1.", "1."}, {"1.", "0.8"}}},
        {{{0.5f, 0.123456f}, {0.0f, 0.75f}, {0.99999f, 0.0625f}, {0.333333f, 0.5001f}},
         {{"0.5", "0.1235"}, {"0.", "0.75"}, {"1.", "6.25e-002"}, {"0.3333", "0.5001"}}},
    };
    // Pointers into the live state of the scene: writing through them changes what the next frame
    // prints, without going through the keys.
    float* const channels[4] = {SceneTestAccess::state(scene).slotRed, SceneTestAccess::state(scene).slotGreen, SceneTestAccess::state(scene).slotBlue, SceneTestAccess::state(scene).slotAlpha};
    const char* const labels[4] = {"Red:", "Green:", "Blue:", "Alpha:"};
    for (const Row& row : rows) {
        std::vector<Expected> expected;
        for (int channel = 0; channel < 4; ++channel) {
            channels[channel][0] = row.values[channel][0];
            channels[channel][1] = row.values[channel][1];
            // Label, slot 0 and slot 1 stand at columns 0, 8 and 15, that is x = 0, 88 and 165.
            // They are added channel by channel because the HUD prints them in that order.
            expected.push_back(onGrid(0, channel + 1, labels[channel]));
            expected.push_back(onGrid(8, channel + 1, row.shown[channel][0]));
            expected.push_back(onGrid(15, channel + 1, row.shown[channel][1]));
        }
        // The headers stand on row 0, above the values, but are printed after them, so they come
        // last in the list.
        expected.push_back(onGrid(8, 0, "1"));
        // The test never sets the selection, so this also fixes that a newly opened scene has the
        // second slot selected.
        expected.push_back(onGrid(15, 0, "2", 0, lightRed));

        const FeedbackFrame frame = drawnFrame();
        ASSERT_GT(frame.texts.size(), firstLabel);
        // Only the place of the frame rate is checked here, as its number depends on the clock;
        // the test with a manual clock checks the number.
        EXPECT_NEAR(frame.texts[0].origin.x, 0.0f, positionTolerance) << "frame rate";
        EXPECT_NEAR(frame.texts[0].origin.y, 584.0f, positionTolerance) << "frame rate";
        expectTexts(frame.texts, firstValueRow, expected);
    }
}

TEST_F(Hud, TheSelectedSlotsHeaderIsLightRedAndTheLabelsStayWhite) {
    openWindow(false);
    const struct Row {
        std::int32_t selectedSlot;
        RgbaColour header1, header2;
    } rows[] = {{0, lightRed, white}, {1, white, lightRed}};
    for (const Row& row : rows) {
        SceneTestAccess::state(*shell().currentScene).selectedSlot = row.selectedSlot;
        const FeedbackFrame frame = drawnFrame();
        // The first view label follows the two headers directly, so comparing it too shows that
        // the highlight colour does not carry over to later texts.
        expectTexts(frame.texts, firstHeader,
                    {onGrid(8, 0, "1", 0, row.header1), onGrid(15, 0, "2", 0, row.header2),
                     combinationLabels(true)[0]});
    }
}

TEST_F(Hud, TheFrameRateIsMeasuredAfreshForEveryFrame) {
    const struct Row {
        bool performanceCounter;
        // Per frame: counter ticks at 1 MHz, or milliseconds, that pass before it.
        std::vector<LONGLONG> ticks;
        // A frame shows one second divided by the time since the one before: 40 ms gives "25.",
        // and 20000 ticks at 1 MHz are 20 ms, so "50.".
        std::vector<std::string> shown;  // a frame after no time shows a rendered frame's 60
    } rows[] = {{false, {0}, {"60."}}, {false, {40, 20}, {"25.", "50."}}, {true, {20000, 0}, {"50.", "60."}}};
    for (const Row& row : rows) {
        platform_seam::ManualClock clock;
        clock.hasPerformanceCounter = row.performanceCounter;
        clock.milliseconds = 5000;
        clock.counter = 1000000;
        // The clock goes in before the window opens, so that opening and the first frame read the
        // same time source and only the ticks of the row pass between them.
        platform_seam::installClock(&clock);
        openWindow(false);
        for (std::size_t frameIndex = 0; frameIndex < row.ticks.size(); ++frameIndex) {
            if (row.performanceCounter) {
                clock.counter += row.ticks[frameIndex];
            } else {
                clock.milliseconds += static_cast<DWORD>(row.ticks[frameIndex]);
            }
            // One drawing for each tick: a further frame in between would use up the time that has
            // passed and show the rate for none.
            const FeedbackFrame frame = drawnFrame();
            expectTexts(frame.texts, 0, {onGrid(0, 0, row.shown[frameIndex])});
        }
        closeWindow();
        // The installed pointer refers to a clock local to this pass of the loop, so it has to be
        // taken out before the clock is destroyed, and after the window that may read it is
        // closed.
        platform_seam::installClock(nullptr);
    }
}

TEST_F(Hud, TheGridViewLabelsItsRowsAndTurnedColumnsInEitherLanguage) {
    openWindow(false);
    SceneTestAccess::state(*shell().currentScene).viewBeneath = View::grid;
    for (const std::int32_t language : {1, 0}) {
        useEnglish(language);
        const FeedbackFrame frame = drawnFrame();
        expectTexts(frame.texts, firstLabel, gridLabels());
        // expectTexts accepts texts after the last expected one, so the exact count is what shows
        // that no help or stray label follows.
        EXPECT_EQ(frame.texts.size(), firstLabel + gridLabels().size()) << "language " << language;
    }
}

TEST_F(Hud, TheThreeCombinationsAreLabelledInTheChosenLanguage) {
    openWindow(false);
    for (const std::int32_t language : {1, 0}) {
        useEnglish(language);
        const FeedbackFrame frame = drawnFrame();
        expectTexts(frame.texts, firstLabel, combinationLabels(language != 0));
        // The exact count, 26, shows that nothing is printed after the labels while H is up.
        EXPECT_EQ(frame.texts.size(), firstHelpLine) << "language " << language;
    }
}

TEST_F(Hud, HelpIsShownOverItsBlackBackdropOnlyWhileHIsHeld) {
    openWindow(false);
    // Inside the backdrop, off every help line, over the slot-0 preview.
    constexpr int insideX = 400, insideY = 450;
    const std::array<GLubyte, 3> black = {0, 0, 0};
    const struct Row {
        std::int32_t language;
        bool helpKey;
    } rows[] = {{1, false}, {1, true}, {0, true}, {0, false}};
    for (const Row& row : rows) {
        const std::string label = "language " + std::to_string(row.language) + ", H " + std::to_string(row.helpKey);
        useEnglish(row.language);
        // Sets the held state of the key directly, so it lasts over both drawings of this row: the
        // one into feedback and the one into pixels.
        shell().keys['H'] = row.helpKey ? 1 : 0;
        const FeedbackFrame frame = drawnFrame();
        ASSERT_GE(frame.texts.size(), firstHelpLine) << label;
        // The last label marks where the HUD's backdrop may begin in the drawing order; the quads
        // of the view itself come before it.
        const int lastLabelOrder = frame.texts[firstHelpLine - 1].order;

        // Feedback mode leaves the back buffer untouched, so the same frame is drawn again
        // normally before its pixel is read.
        drawFrameAsTheLoopDoes(*shell().currentScene);
        // At y = 450 the point is level with the G line, which covers 440 to 456. Even the longer
        // Slovak text ends at x = 110 + 16 * 11 + 16 = 302, well left of 400, so the pixel shows
        // the backdrop and no glyph.
        const std::array<GLubyte, 3> inside = backBufferPixel(insideX, insideY);
        if (!row.helpKey) {
            EXPECT_EQ(frame.texts.size(), firstHelpLine) << label;
            // With no help line to end the range, INT_MAX takes in whatever is drawn after the
            // labels, and none of it may be there.
            EXPECT_EQ(backdropBetween(frame, lastLabelOrder, INT_MAX, label).pieces, 0) << label;
            // The counterpart of the opacity check below: if this spot were black without help,
            // finding it black with help would prove nothing.
            EXPECT_NE(inside, black) << label << ": the preview shows where the backdrop would be";
            continue;
        }
        const std::size_t classicLineCount = helpLines(true).size();
        expectTexts(frame.texts, firstHelpLine, helpLines(row.language != 0));
        ASSERT_EQ(frame.texts.size(), firstHelpLine + classicLineCount + furtherKeyLines(true).size()) << label;
        // The backdrop may reach feedback cut into triangles: join what is
        // drawn between the labels and the classic help lines.
        const Backdrop classic =
            backdropBetween(frame, lastLabelOrder, frame.texts[firstHelpLine].order, label + " classic backdrop");
        ASSERT_GT(classic.pieces, 0) << label;
        EXPECT_FLOAT_EQ(classic.extent.left, 80) << label;
        EXPECT_FLOAT_EQ(classic.extent.bottom, 295) << label;
        EXPECT_FLOAT_EQ(classic.extent.right, 800) << label;
        EXPECT_FLOAT_EQ(classic.extent.top, 555) << label;
        // Together with the four edges, the area of 187200 shows that the triangles fill the
        // rectangle and not just its corners.
        EXPECT_NEAR(classic.area, 720.0f * 260.0f, 1.0f) << label << ": the whole rectangle";
        EXPECT_EQ(inside, black) << label << ": the backdrop is opaque";
    }
}

// The keys beyond the classic lines come after them, below them on a
// backdrop of their own, in the chosen language; nothing overlaps a classic
// line and every line fits the drawing space.
TEST_F(Hud, TheFurtherKeysHaveABlockOfTheirOwnBelowTheClassicHelp) {
    openWindow(false);
    shell().keys['H'] = 1;
    for (const std::int32_t language : {1, 0}) {
        const std::string label = "language " + std::to_string(language);
        useEnglish(language);
        const FeedbackFrame frame = drawnFrame();
        // 26 texts come before the help and fifteen classic lines follow, so the further keys
        // start at index 41.
        const std::size_t firstFurtherLine = firstHelpLine + helpLines(true).size();
        ASSERT_EQ(frame.texts.size(), firstFurtherLine + furtherKeyLines(true).size()) << label;
        expectTexts(frame.texts, firstHelpLine, helpLines(language != 0));
        expectTexts(frame.texts, firstFurtherLine, furtherKeyLines(language != 0));
        // Written out, not made from the table: a key left out of it is missed here.
        const struct {
            const char* english;
            const char* slovak;
        } samples[] = {
            {"Ctrl+L - switch between English and Slovak", "Ctrl+L - prepina medzi anglictinou a slovencinou"},
            {"X - switch between GLSL shaders and fixed function", "X - prepina medzi shadermi GLSL a fixnou funkciou"},
        };
        for (const auto& sample : samples) {
            const std::string expected = language ? sample.english : sample.slovak;
            const auto furtherLines = frame.texts.begin() + static_cast<std::ptrdiff_t>(firstFurtherLine);
            EXPECT_TRUE(std::any_of(furtherLines, frame.texts.end(),
                                    [&](const PrintedText& text) { return text.text == expected; }))
                << label << ": no line '" << expected << "' among the further keys";
        }

        // The range runs from the last classic line to the heading of the further keys, which
        // leaves the classic backdrop out because it is drawn before the classic lines.
        const Backdrop further = backdropBetween(frame, frame.texts[firstFurtherLine - 1].order,
                                                 frame.texts[firstFurtherLine].order, label + " further backdrop");
        ASSERT_GT(further.pieces, 0) << label << ": a backdrop between the classic lines and the further keys";
        EXPECT_FLOAT_EQ(further.extent.left, 80) << label;
        EXPECT_FLOAT_EQ(further.extent.right, 800) << label;
        EXPECT_FLOAT_EQ(further.extent.top, 295) << label << ": it meets the classic backdrop";
        // The lower edge is taken from what was drawn and not fixed, so the backdrop may grow with
        // the table; left, right and top are fixed.
        EXPECT_NEAR(further.area, 720.0f * (295.0f - further.extent.bottom), 1.0f) << label << ": one rectangle";

        // Starts at the top of the drawing space, 600, and comes down to the last control on row
        // 18, at 296. The heading on row 20 reaches from 264 to 280 and so stays clear of it.
        float lowestClassicLine = 600;
        for (std::size_t line = firstHelpLine; line < firstFurtherLine; ++line) {
            lowestClassicLine = std::min(lowestClassicLine, extentOf(frame.texts[line]).bottom);
        }
        for (std::size_t line = firstFurtherLine; line < frame.texts.size(); ++line) {
            const Extent box = extentOf(frame.texts[line]);
            const std::string& text = frame.texts[line].text;
            EXPECT_LE(box.top, lowestClassicLine) << label << ": '" << text << "' overlaps the classic lines";
            EXPECT_GE(box.left, further.extent.left) << label << ": " << text;
            EXPECT_LE(box.right, 800.0f) << label << ": '" << text << "' runs past the right edge";
            EXPECT_GE(box.bottom, further.extent.bottom) << label << ": '" << text << "' leaves its backdrop";
        }
    }
}

TEST_F(Hud, CtrlLSwitchesLabelsAndHelpInTheSameFrameButNotTheNumbers) {
    openWindow(false);
    shell().keys['H'] = 1;
    const FeedbackFrame before = drawnFrame();
    ASSERT_GE(before.texts.size(), firstHelpLine);
    std::vector<Expected> hud;
    // Starts after the frame rate, which may change from frame to frame, and stops before the
    // labels, which change with the language. The fourteen texts between become the expected ones
    // for the later frames.
    for (std::size_t i = firstValueRow; i < firstLabel; ++i) {
        const PrintedText& text = before.texts[i];
        hud.push_back({text.text, text.origin, text.angle, text.scaleX, text.charSet, text.colour});
    }
    // The scene starts in English, so the first press leads to Slovak and the second back again;
    // this tests the switch in both directions.
    for (const std::int32_t languageAfter : {0, 1}) {
        pressKey(VK_CONTROL);
        pressKey('L');
        const FeedbackFrame frame = drawnFrame();
        EXPECT_EQ(englishNow(), languageAfter);
        expectTexts(frame.texts, firstValueRow, hud);
        expectTexts(frame.texts, firstLabel, combinationLabels(languageAfter != 0));
        expectTexts(frame.texts, firstHelpLine, helpLines(languageAfter != 0));
        expectTexts(frame.texts, firstHelpLine + helpLines(true).size(), furtherKeyLines(languageAfter != 0));
    }
}

// How many labels a view's row writes.
int labelCount(const ViewRow& row, Language language) {
    // Takes the labels the view itself writes and only counts them, so the expected number follows
    // the view's row instead of a copy kept here.
    struct Counted final : LabelSink {
        void label(std::int32_t, std::int32_t, const char*, float, float) override { ++count; }
        int count = 0;
    } counted;
    row.writeLabels(language, counted);
    return counted.count;
}

// The tolerance widens the box on all four sides, so that a glyph starting exactly on an edge is
// not lost to rounding.
bool holds(const TextBox& box, const WindowPoint& point) {
    return point.x >= box.x - positionTolerance && point.x <= box.x + box.width + positionTolerance &&
           point.y >= box.y - positionTolerance && point.y <= box.y + box.height + positionTolerance;
}

// The HUD on its own, with the scene's font: while asked, it keeps the box of
// every text it prints, as far as its room goes, and every glyph it draws
// starts in one of them; else it keeps none, also after a frame that kept them.
TEST_F(Hud, KeepsTheBoxOfEveryTextItPrintsOnlyWhileAsked) {
    openWindow(false);
    drawFrameAsTheLoopDoes(*shell().currentScene);
    BitmapFont& font = *SceneTestAccess::font(*shell().currentScene);
    // The fixture has the same name as the scene's class, so the leading colons are needed to
    // reach that one. One object serves all the rows, so the last, which does not record, follows
    // frames that did and shows that their boxes are dropped.
    const auto hud = std::make_unique<::Hud>();
    const struct Row {
        View view;
        bool helpShown;
        Language language;
        bool recordTexts;
    } rows[] = {
        {View::combinations, false, Language::english, true},
        {View::grid, false, Language::slovak, true},      // turned labels
        {View::combine, false, Language::english, true},  // labels sent as one array
        {View::combinations, true, Language::slovak, true},
        {View::grid, true, Language::english, false},
    };
    for (const Row& row : rows) {
        const std::string label = std::string(viewRow(row.view).name) + ", help " + std::to_string(row.helpShown) +
                                  ", recording " + std::to_string(row.recordTexts);
        // A new state for each row, so only the help flag differs from the defaults and nothing
        // carries over from the row before.
        SceneState state;
        state.helpShown = row.helpShown;
        const FeedbackFrame frame = captureFeedback([&] {
            font.beginText();
            hud->draw(font, row.language, state, viewRow(row.view), row.recordTexts);
            font.endText();
        });
        const FrameTexts& texts = hud->frameTexts();
        if (!row.recordTexts) {
            EXPECT_EQ(texts.count, 0) << label;
            continue;
        }
        const bool english = row.language == Language::english;
        const std::size_t helpTexts = row.helpShown ? helpLines(english).size() + furtherKeyLines(english).size() : 0;
        // The fifteen fixed texts, the labels of the view and, with help, both key blocks. For the
        // combinations without help this is 15 + 11 = 26.
        const std::size_t printed =
            firstLabel + static_cast<std::size_t>(labelCount(viewRow(row.view), row.language)) + helpTexts;
        // Once the room is used up the count stops at the capacity, so the smaller of the two
        // numbers is expected.
        ASSERT_EQ(texts.count, static_cast<int>(std::min<std::size_t>(printed, FrameTexts::capacity))) << label;
        // When some texts got no box, their glyphs lie in none, so the check of the glyphs below
        // holds only for a frame whose texts all fitted.
        if (printed > FrameTexts::capacity) {
            continue;
        }
        // Without a glyph the loop below would pass with nothing checked.
        ASSERT_FALSE(frame.glyphs.empty()) << label;
        for (const FeedbackGlyph& glyph : frame.glyphs) {
            EXPECT_TRUE(std::any_of(texts.boxes, texts.boxes + texts.count,
                                    [&](const TextBox& box) { return holds(box, glyph.origin); }))
                << label << ": glyph " << glyph.glyph << " at " << glyph.origin.x << ", " << glyph.origin.y
                << " is in no kept box";
        }
    }
}

}  // namespace
