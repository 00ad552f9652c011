// The bitmap font in a real context: its lists and texture, where printing
// puts each glyph (read back through feedback mode) and the text-mode state.
#include "platform/opengl.h"
#include "scene/extension_probe.h"
#include "scene/scene.h"
#include "shell/render_window.h"
#include "shell/shell.h"
#include "support/feedback_text.h"
#include "support/shell_fixture.h"
#include "support/temp_dir.h"
#include "text/bitmap_font.h"
#include "support/scene_access.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Matrix = std::array<GLfloat, 16>;

constexpr float degreesToRadians = 0.017453292519943295f;
// Feedback coordinates are floats in window pixels, so positions and cell sides are compared to
// within a hundredth of a pixel.
constexpr float tolerance = 0.01f;
const char* const imageLoadFailure = "Chyba na\xE8\xEDtania obr\xE1zka.";

// OpenGL fills the array column by column, so elements 12 and 13 hold the x and y translation. The
// tests that read the pen or compare whole matrices depend on this layout.
Matrix currentMatrix(GLenum which) {
    Matrix matrix{};
    glGetFloatv(which, matrix.data());
    return matrix;
}

GLint integerState(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// How many of the texture names 1 to `count` name a texture.
int textureNamesInUse(GLuint count) {
    // glIsTexture is true only once a name has been bound, so a name that was generated and left
    // unbound is not counted.
    int inUse = 0;
    for (GLuint name = 1; name <= count; ++name) {
        inUse += glIsTexture(name) ? 1 : 0;
    }
    return inUse;
}

// The first of `count` list names from 1 that is a list, or 0.
GLuint firstListAmong(GLuint count) {
    // OpenGL hands out no list named 0, which is why 0 can stand for none found.
    for (GLuint name = 1; name <= count; ++name) {
        if (glIsList(name)) {
            return name;
        }
    }
    return 0;
}

void expectPoint(WindowPoint actual, WindowPoint expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

class Font : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        openWindow(false);
        // A fatal failure while the window opens only returns from that helper, so without this
        // check the next line could dereference a scene that does not exist.
        if (!HasFatalFailure()) {
            font = SceneTestAccess::font(*shell().currentScene).get();
        }
    }

    // What `print` draws in text mode, with a modelview that printing must
    // replace rather than build on.
    FeedbackFrame printed(const std::function<void()>& print) {
        FeedbackFrame frame = captureFeedback([&] {
            font->beginText();
            // An offset left on the modelview shows whether the printing call sets its own
            // position: had it built on this matrix, each expected origin would be off by (37,
            // 41).
            glTranslatef(37.0f, 41.0f, 0.0f);
            print();
            // The pen is the modelview's translation and has to be read before endText, which puts
            // back the matrix that was current before text mode.
            const Matrix modelview = currentMatrix(GL_MODELVIEW_MATRIX);
            penAfterPrinting = {modelview[12], modelview[13]};
            font->endText();
        });
        EXPECT_TRUE(frame.shapes.empty()) << "everything printed is a glyph of the font";
        return frame;
    }

    // Borrowed from the scene, which keeps ownership; it dangles once a test resets the scene's
    // font.
    BitmapFont* font = nullptr;
    WindowPoint penAfterPrinting{};
};

TEST_F(Font, EveryListDrawsItsCellAsASquareAndMovesThePenEleven) {
    for (int glyph = 0; glyph < 256; ++glyph) {
        const FeedbackFrame frame = printed([&] {
            // A bare list call draws relative to the current modelview, so the offset set by
            // `printed` is cleared first to put the glyph at the origin.
            glLoadIdentity();
            glCallList(font->firstList + static_cast<GLuint>(glyph));
        });
        ASSERT_EQ(frame.glyphs.size(), 1u) << "glyph " << glyph;
        EXPECT_EQ(frame.glyphs[0].glyph, glyph);
        expectPoint(frame.glyphs[0].origin, {0, 0}, "origin of " + std::to_string(glyph));
        expectPoint(frame.glyphs[0].baseline, {16, 0}, "bottom side of " + std::to_string(glyph));
        expectPoint(frame.glyphs[0].up, {0, 16}, "left side of " + std::to_string(glyph));
        // The pen moves 11 while the cell is 16 wide, so neighbouring cells overlap by 5 pixels.
        expectPoint(penAfterPrinting, {11, 0}, "pen after " + std::to_string(glyph));
    }
}

TEST_F(Font, PrintAtPutsTheTextOnTheCharacterGrid) {
    // Columns are 11 pixels wide and rows are 16 high, counted down from the top of 600: row 17
    // starts at 600 - 18 * 16 = 312 and column 10 at 110. A glyph is the character code less 32,
    // plus 128 in set 1, so 'A' is 33 or 161 and 'z' in set 1 is 218. The sum wraps at 256: byte
    // 0xFF in set 1 gives 255 + 96 - 256 = 95.
    const struct Row {
        int column, row;
        std::string text;
        int charSet;
        std::vector<int> glyphs;
        WindowPoint start;
    } rows[] = {
        {0, 0, "A", 0, {33}, {0, 584}},
        {10, 17, "Az", 1, {161, 218}, {110, 312}},
        {3, 2, "Hi", 2, {72 + 96, 105 + 96}, {33, 552}},  // sets above 1 are set 1
        {0, 5, "A\xC8\xFF" "B", 0, {33, 34}, {0, 504}},  // high bytes of set 0: nothing, no advance
        {1, 1, "\xA0\xFF", 1, {0, 95}, {11, 568}},         // high bytes of set 1: the start of set 0
        {2, 3, "\x80\x9F" "C", 1, {67 + 96}, {22, 536}},   // 128..159 of set 1: nothing
        {4, 4, "", 0, {}, {44, 520}},
    };
    for (const Row& row : rows) {
        const std::string label = "\"" + row.text + "\" set " + std::to_string(row.charSet);
        const FeedbackFrame frame =
            printed([&] { font->printAt(row.column, row.row, row.text.c_str(), row.charSet); });
        ASSERT_EQ(frame.glyphs.size(), row.glyphs.size()) << label;
        // Expected positions count the glyphs drawn, not the bytes given: in the row with two high
        // bytes in set 0, 'B' is glyph 1 and stands at x = 11, directly after 'A'.
        for (std::size_t i = 0; i < row.glyphs.size(); ++i) {
            const FeedbackGlyph& glyph = frame.glyphs[i];
            EXPECT_EQ(glyph.glyph, row.glyphs[i]) << label << " glyph " << i;
            expectPoint(glyph.origin, {row.start.x + 11.0f * static_cast<float>(i), row.start.y},
                        label + " glyph " + std::to_string(i));
            expectPoint(glyph.baseline, {16, 0}, label);
            expectPoint(glyph.up, {0, 16}, label);
        }
        // The row with empty text has no glyphs to check, so this is its real test: the pen must
        // still have gone to the start, (44, 520).
        expectPoint(penAfterPrinting, {row.start.x + 11.0f * static_cast<float>(row.glyphs.size()), row.start.y},
                    label + " pen");
    }
}

TEST_F(Font, PrintTransformedTurnsAndStretchesTheTextAroundItsStart) {
    const std::string text = "AB C";
    const struct Row {
        int x, y, charSet;
        float angle, scaleX;
    } rows[] = {
        {100, 200, 0, 0.0f, 1.0f}, {300, 100, 0, 30.0f, 1.0f}, {50, 400, 0, 0.0f, 0.9f},
        {400, 300, 1, 30.0f, 0.95f}, {200, 250, 0, -90.0f, 1.0f},
    };
    for (const Row& row : rows) {
        const std::string label = std::to_string(row.angle) + " degrees, scale " + std::to_string(row.scaleX);
        const FeedbackFrame frame =
            printed([&] { font->printTransformed(row.x, row.y, text.c_str(), row.charSet, row.angle, row.scaleX); });
        // The whole string has to come back as one run with its angle and scale recovered, so a
        // call that split the text or turned each glyph separately would fail here.
        ASSERT_EQ(frame.texts.size(), 1u) << label;
        EXPECT_EQ(frame.texts[0].text, text) << label;
        EXPECT_EQ(frame.texts[0].charSet, row.charSet) << label;
        EXPECT_NEAR(frame.texts[0].angle, row.angle, 0.01f) << label;
        EXPECT_NEAR(frame.texts[0].scaleX, row.scaleX, 0.001f) << label;

        // The stretch applies along the baseline before the turn, and the cell's height stays 16.
        // At -90 degrees from (200, 250) the cosine is 0 and the sine -1, so the second glyph
        // starts at (200, 239) and its left side points along (16, 0).
        const float cosine = std::cos(row.angle * degreesToRadians);
        const float sine = std::sin(row.angle * degreesToRadians);
        const float advance = 11.0f * row.scaleX;
        const float width = 16.0f * row.scaleX;
        // The space is a glyph here too: "AB C" gives four, since each character calls its list.
        ASSERT_EQ(frame.glyphs.size(), text.size()) << label;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const FeedbackGlyph& glyph = frame.glyphs[i];
            const float along = advance * static_cast<float>(i);
            const WindowPoint start = {static_cast<float>(row.x), static_cast<float>(row.y)};
            expectPoint(glyph.origin, {start.x + along * cosine, start.y + along * sine},
                        label + " glyph " + std::to_string(i));
            expectPoint(glyph.baseline, {width * cosine, width * sine}, label);
            expectPoint(glyph.up, {-16.0f * sine, 16.0f * cosine}, label);
        }
    }
}

// The window's pixels after `draw` in text mode, in white on black.
std::vector<GLubyte> pixelsOfText(const std::function<void()>& draw) {
    // The order matters: clear, set white, draw, then read the same buffer before anything swaps
    // it. The size comes from the current viewport, so the picture covers the whole window as it
    // is set up.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    draw();
    std::vector<GLubyte> pixels(static_cast<std::size_t>(viewport[2] * viewport[3] * 3));
    // Rows are packed without padding, matching a vector of exactly width * height * 3 bytes; a
    // larger alignment could write past its end for some widths.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, viewport[2], viewport[3], GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Counts non-zero channel bytes, not pixels, so a fully white pixel adds three. The thresholds the
// tests compare with are in the same unit.
int litPixels(const std::vector<GLubyte>& pixels) {
    int lit = 0;
    for (const GLubyte value : pixels) {
        lit += value != 0 ? 1 : 0;
    }
    return lit;
}

TEST_F(Font, ABatchOfTransformedTextCoversThePixelsPrintTransformedDoes) {
    const struct Row {
        int x, y;
        const char* text;
        int charSet;
        float angle, scaleX;
    } rows[] = {
        {0, 492, "unit 0: Cf*Ct0   unit 1: GL_COMBINE", 0, 0.0f, 0.8f},
        {0, 474, "Arg0 = C0, Arg1 = Ct1, Arg2 = alfa slotu 2", 0, 0.0f, 0.7f},
        {336, 420, "INTERPOLATE", 0, 30.0f, 0.8f},
        {10, 362, "x4", 0, 0.0f, 1.0f},
        {400, 300, "Az~!", 1, 30.0f, 0.95f},
        {200, 250, "turned", 0, -90.0f, 1.0f},
        {123, 77, "odd place, odd angle", 0, 17.0f, 0.73f},
    };
    for (const Row& row : rows) {
        const std::string label = std::string("\"") + row.text + "\" at " + std::to_string(row.angle) + " degrees";
        // The list-drawn text is the reference; the batch below repeats the same arguments between
        // its own beginText and endText.
        const std::vector<GLubyte> listed = pixelsOfText([&] {
            font->beginText();
            font->printTransformed(row.x, row.y, row.text, row.charSet, row.angle, row.scaleX);
            font->endText();
        });
        // Storage belongs to the caller and the batch just points into it, so the array must
        // outlive drawProjected. The longest text here has 42 characters, which fits the 64
        // places.
        float vertices[64 * ProjectedGlyphs::floatsPerGlyph];
        ProjectedGlyphs batch{vertices, 64};
        const std::vector<GLubyte> batched = pixelsOfText([&] {
            font->beginText();
            // Adding only fills the vertex array and needs no font object; the glyphs reach the
            // screen when drawProjected runs in text mode.
            BitmapFont::addTransformed(batch, row.x, row.y, row.text, row.charSet, row.angle, row.scaleX);
            font->drawProjected(batch);
            font->endText();
        });
        // Two blank pictures would also be equal, so the reference must first be shown to contain
        // text.
        EXPECT_GT(litPixels(listed), 100) << label;
        EXPECT_EQ(litPixels(batched), litPixels(listed)) << label;
        // Compared as a boolean so that a failure does not print two whole pictures; the counts
        // above give the readable hint.
        EXPECT_TRUE(batched == listed) << label;
    }
}

TEST_F(Font, ATransformedBatchTakesWhatFitsAndLeavesTheTextProjection) {
    float vertices[2 * ProjectedGlyphs::floatsPerGlyph];
    ProjectedGlyphs batch{vertices, 2};
    // The reference holds just the glyphs the full batch is expected to keep. The space still
    // advances the pen, so 'B' lies two cells along, at 2 * 11 * 0.8 = 17.6 pixels from the start.
    const std::vector<GLubyte> firstTwo = pixelsOfText([&] {
        font->beginText();
        font->printTransformed(300, 200, "A B", 0, 30.0f, 0.8f);
        font->endText();
    });
    const std::vector<GLubyte> batched = pixelsOfText([&] {
        font->beginText();
        // With two places, 'A' and 'B' fill the batch, and 'C' and 'D' are dropped without writing
        // past the array.
        BitmapFont::addTransformed(batch, 300, 200, "A BCD", 0, 30.0f, 0.8f);
        font->drawProjected(batch);
        // Checked while text mode is still on: drawProjected must leave the matrices and matrix
        // mode ready for ordinary printing afterwards.
        EXPECT_EQ(currentMatrix(GL_PROJECTION_MATRIX),
                  (Matrix{2.0f / 800, 0, 0, 0, 0, 2.0f / 600, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1}));
        EXPECT_EQ(currentMatrix(GL_MODELVIEW_MATRIX), (Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
        EXPECT_EQ(integerState(GL_MATRIX_MODE), GL_MODELVIEW);
        font->endText();
    });
    EXPECT_EQ(batch.count, 2) << "the space draws nothing and takes no room";
    EXPECT_GT(litPixels(firstTwo), 50);
    EXPECT_TRUE(batched == firstTwo);
}

TEST_F(Font, TextModeLeavesDepthOnBlendingOffAndTheMatricesAsTheyWere) {
    const struct Row {
        bool blendBefore, depthBefore;
        GLenum unit;
    } rows[] = {{false, true, GL_TEXTURE0_ARB}, {true, false, GL_TEXTURE0_ARB}, {true, true, GL_TEXTURE1_ARB}};
    // Column by column, this maps x from 0..800 and y from 0..600 to -1..1; for example 800 * 2 /
    // 800 - 1 = 1. The comparison is exact, with no tolerance.
    const Matrix textProjection = {2.0f / 800, 0, 0, 0, 0, 2.0f / 600, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    for (const Row& row : rows) {
        const std::string label = "blend " + std::to_string(row.blendBefore) + ", depth " +
                                  std::to_string(row.depthBefore) + ", unit " +
                                  std::to_string(row.unit - GL_TEXTURE0_ARB);
        // A blend function unlike the one text mode uses, so the checks below can pass only if
        // beginText sets its own.
        glBlendFunc(GL_ONE, GL_ZERO);
        row.blendBefore ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        row.depthBefore ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        arb::glActiveTextureARB(row.unit);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // An off-centre frustum and a turned, shifted modelview resemble neither identity nor the
        // text projection, so a matrix that was reset instead of restored is noticed.
        glFrustum(-2.0, 3.0, -1.0, 1.5, 1.0, 9.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(5.0f, -7.0f, 0.5f);
        glRotatef(20.0f, 0.0f, 0.0f, 1.0f);
        const Matrix projectionBefore = currentMatrix(GL_PROJECTION_MATRIX);
        const Matrix modelviewBefore = currentMatrix(GL_MODELVIEW_MATRIX);
        // Equal stack depths at the end show that each push had its pop; a leak would otherwise
        // surface only after many frames, as a stack overflow.
        const GLint projectionDepth = integerState(GL_PROJECTION_STACK_DEPTH);
        const GLint modelviewDepth = integerState(GL_MODELVIEW_STACK_DEPTH);

        font->beginText();
        EXPECT_TRUE(glIsEnabled(GL_BLEND)) << label;
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << label;
        EXPECT_EQ(integerState(GL_BLEND_SRC), GL_SRC_ALPHA) << label;
        EXPECT_EQ(integerState(GL_BLEND_DST), GL_ONE_MINUS_SRC_COLOR) << label;
        EXPECT_EQ(static_cast<GLuint>(integerState(GL_TEXTURE_BINDING_2D)), font->fontTexture) << label;
        EXPECT_EQ(integerState(GL_MATRIX_MODE), GL_MODELVIEW) << label;
        EXPECT_EQ(currentMatrix(GL_PROJECTION_MATRIX), textProjection) << label;
        EXPECT_EQ(currentMatrix(GL_MODELVIEW_MATRIX), modelviewBefore) << label;
        // Printing moves the modelview, which gives endText something to undo.
        font->printAt(3, 3, "moves the pen", 0);
        font->endText();

        // Depth testing and blending are not restored but set to fixed values: the row that began
        // with blending on and depth off ends with the opposite. Only the matrices go back to what
        // they were.
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << label;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << label;
        EXPECT_EQ(integerState(GL_BLEND_SRC), GL_SRC_ALPHA) << label;
        EXPECT_EQ(integerState(GL_BLEND_DST), GL_ONE_MINUS_SRC_COLOR) << label;
        EXPECT_EQ(integerState(GL_MATRIX_MODE), GL_MODELVIEW) << label;
        EXPECT_EQ(currentMatrix(GL_PROJECTION_MATRIX), projectionBefore) << label;
        EXPECT_EQ(currentMatrix(GL_MODELVIEW_MATRIX), modelviewBefore) << label;
        EXPECT_EQ(integerState(GL_PROJECTION_STACK_DEPTH), projectionDepth) << label;
        EXPECT_EQ(integerState(GL_MODELVIEW_STACK_DEPTH), modelviewDepth) << label;
    }
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
}

TEST_F(Font, OwnsAClampedLinearSingleLevelTextureAnd256Lists) {
    // A font separate from the scene's, so that the test can destroy it and look at what is left.
    std::unique_ptr<BitmapFont> own = BitmapFont::load("data/font.bmp");
    ASSERT_TRUE(own);
    ASSERT_NE(own->firstList, 0u);
    for (GLuint list = own->firstList; list < own->firstList + 256; ++list) {
        EXPECT_TRUE(glIsList(list)) << list;
    }
    ASSERT_TRUE(glIsTexture(own->fontTexture));
    glBindTexture(GL_TEXTURE_2D, own->fontTexture);
    const struct {
        GLenum name;
        GLint value;
    } parameters[] = {{GL_TEXTURE_MIN_FILTER, GL_LINEAR},
                      {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
                      {GL_TEXTURE_WRAP_S, GL_CLAMP},
                      {GL_TEXTURE_WRAP_T, GL_CLAMP}};
    for (const auto& parameter : parameters) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, parameter.name, &value);
        EXPECT_EQ(value, parameter.value) << std::hex << parameter.name;
    }
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_GT(width, 0);
    // Asking for a level that was never specified gives width 0, so this shows that no mipmaps
    // were built.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 0) << "no second level";

    // The names are copied out first because `own` is null after the reset, while the checks still
    // need them.
    const GLuint firstList = own->firstList;
    const GLuint texture = own->fontTexture;
    own.reset();
    for (GLuint list = firstList; list < firstList + 256; ++list) {
        EXPECT_FALSE(glIsList(list)) << list;
    }
    EXPECT_FALSE(glIsTexture(texture));
    expectBoxes({});
}

TEST_F(Font, AMissingPictureIsReportedAndMakesNoListsAndNoTexture) {
    // The scene's font owns lists, so it is destroyed to give a context with none; the fixture's
    // `font` pointer must not be used after this.
    SceneTestAccess::font(*shell().currentScene).reset();
    constexpr GLuint listNamesChecked = 4096;
    ASSERT_EQ(firstListAmong(listNamesChecked), 0u) << "the context holds no lists before";
    const int texturesBefore = textureNamesInUse(listNamesChecked);
    // A failed load returns null, and the counts taken before and after show that it left nothing
    // allocated on the way.
    EXPECT_FALSE(BitmapFont::load("missing/font.bmp"));
    EXPECT_EQ(firstListAmong(listNamesChecked), 0u);
    EXPECT_EQ(textureNamesInUse(listNamesChecked), texturesBefore);
    expectBoxes({{imageLoadFailure, "missing/font.bmp", MB_OK | MB_ICONERROR, false}});
}

// Derives from ShellTest directly, because the Font fixture would open a window with the picture
// present before the test could remove it.
class FontMissing : public ShellTest {};

TEST_F(FontMissing, TheWindowDoesNotOpenAfterTheFontBoxAndTheSceneBox) {
    TempDir folder;
    folder.copyShippedData();
    folder.remove("data/font.bmp");
    // Declared after `folder`, so it is destroyed first and the temporary folder is still there
    // when the working directory object ends.
    const WorkingDirectory inFolder(folder.path());
    EXPECT_FALSE(openRenderWindow("Layerfold", 800, 600, 16, false));
    EXPECT_FALSE(shell().currentScene);
    EXPECT_EQ(platform_seam::liveWindowCount(), 0);
    // Both boxes are expected in this order: the font reports the picture that failed to load,
    // then the failed scene is reported in turn.
    expectBoxes({{imageLoadFailure, "data/font.bmp", MB_OK | MB_ICONERROR, false},
                 {"Chyba pri vytvarani sceny.", "ERROR", MB_OK | MB_ICONEXCLAMATION, false}});
}

}  // namespace
