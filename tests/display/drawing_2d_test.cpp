// The frame's flat parts drawn with the 2D program land on the pixels fixed
// function gives them: whole frames (HUD, help, every view's labels, the
// inspector's panel drawn and from its copy, the cross) and the notice and
// the font's print functions on their own, at more than one size. Where a
// frame differs, both are kept as pictures and the test names them.
#include "platform/opengl.h"
#include "platform/sdl/test_seam.h"
#include "platform/shading_functions.h"
#include "scene/output/notice.h"
#include "scene/scene.h"
#include "shell/shell.h"
#include "support/scene_access.h"
#include "support/kept_picture.h"
#include "support/shell_fixture.h"
#include "text/bitmap_font.h"
#include "text/drawing_2d.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Renders the same content in two ways, reads the back buffer after each and compares the bytes
// pixel by pixel. Most of the work goes through expectSamePixels, which runs one callable twice by
// way of drawn, hands both results to differenceOf and writes pictures only on a difference. A
// window must be opened with open first, because that sets the frame size and the font the helpers
// rely on; both go stale when the window closes. The last two tests leave this path: one compares
// two shader languages with each other, the other takes the shader entry points away.
struct Size {
    int width, height;
};
// The drawing space's own size, and one whose pixels fall off its units.
constexpr Size sizes[] = {{800, 600}, {1024, 768}, {640, 480}};

using Pixels = std::vector<std::uint8_t>;

// How two read-backs differ, and where first.
struct Difference {
    // Counts pixels, not channels: one that is off in red and blue counts once.
    int pixels = 0;
    int largest = 0;
    // Stay -1 when the read-backs are equal. Otherwise they count from the bottom left, as
    // glReadPixels delivers its rows.
    int firstX = -1, firstY = -1;
};

// Both buffers must hold the same number of tightly packed RGB pixels, since only the size of a
// bounds the loop. The width turns an index into a place: at width 800, pixel 1605 is x 5, y 2.
Difference differenceOf(const Pixels& a, const Pixels& b, int width) {
    Difference difference;
    for (std::size_t pixel = 0; pixel * 3 < a.size(); ++pixel) {
        int largest = 0;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            // The bytes are promoted to int before the subtraction, so 10 - 250 is -240 and counts
            // as 240 instead of wrapping round.
            largest = std::max(largest, std::abs(a[pixel * 3 + channel] - b[pixel * 3 + channel]));
        }
        if (largest > 0) {
            // Has to come before the count goes up, as a count of zero is what marks the first
            // difference.
            if (difference.pixels == 0) {
                difference.firstX = static_cast<int>(pixel) % width;
                difference.firstY = static_cast<int>(pixel) / width;
            }
            ++difference.pixels;
            difference.largest = std::max(difference.largest, largest);
        }
    }
    return difference;
}

// Pixels that are not black.
int litPixels(const Pixels& pixels) {
    int lit = 0;
    for (std::size_t pixel = 0; pixel * 3 < pixels.size(); ++pixel) {
        lit += (pixels[pixel * 3] | pixels[pixel * 3 + 1] | pixels[pixel * 3 + 2]) != 0 ? 1 : 0;
    }
    return lit;
}

std::string kept(const std::string& name, const Pixels& pixels, Size size) {
    return keptPicture("drawing-2d-" + name, pixels, size.width, size.height);
}

class Drawing2DTest : public ShellTest {
protected:
    void open(Size size) {
        shell().settings.colorBits = 24;
        shell().settings.screenWidth = size.width;
        shell().settings.screenHeight = size.height;
        openWindow(false, size.width, size.height);
        frame = size;
        // Borrowed from the scene, so it must not be used after closeWindow until open has run
        // again.
        font = SceneTestAccess::font(*shell().currentScene).get();
    }

    Pixels readBack() const {
        // The cast comes first so that the whole product is worked out in size_t.
        Pixels pixels(static_cast<std::size_t>(frame.width) * frame.height * 3);
        glReadBuffer(GL_BACK);
        // The buffer has no room for padding between rows. The default alignment of 4 would add
        // some at any width whose three-byte pixels do not fill a multiple of 4 bytes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, frame.width, frame.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // One frame with the pointer at (x, y) in drawing units.
    void drawFrameAt(float x, float y) {
        // Drawing units are 800 x 600 with y upwards, while the pointer is in window pixels with y
        // downwards. At 1024 x 768, (240, 170) becomes x 307.2 and y 430 * 768 / 600 = 550.4, cut
        // to (307, 550).
        const POINT pointer{static_cast<LONG>(x * static_cast<float>(frame.width) / 800.0f),
                            static_cast<LONG>((600.0f - y) * static_cast<float>(frame.height) / 600.0f)};
        Shell& state = shell();
        state.currentScene->drawFrame({&state.keys, &state.keyPresses, state.settings.language,
                                       state.settings.lasting, &pointer, 60.0f});
    }

    // What `draw` leaves in the frame, with the 2D program or without.
    Pixels drawn(bool withProgram, const std::function<void()>& draw) {
        // Not an ASSERT, because that cannot be used in a function returning a value; the test
        // goes on and reports the failure.
        EXPECT_EQ(font->useProgram(withProgram), withProgram) << "the 2D program could not be built";
        // Gives both ways the same start, so nothing left by the first drawing can hide a gap in
        // the second.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        EXPECT_EQ(font->programDrawing() != nullptr, withProgram)
            << "the frame chose the way of drawing itself, not the test's";
        return readBack();
    }

    // Both ways, compared; a difference is kept in pictures named in the log.
    void expectSamePixels(const std::string& label, const std::function<void()>& draw, int leastLit) {
        const Pixels fixed = drawn(false, draw);
        const Pixels program = drawn(true, draw);
        const Difference difference = differenceOf(fixed, program, frame.width);
        // Two empty frames would compare as equal, so the program's frame must also hold a least
        // number of lit pixels.
        EXPECT_GE(litPixels(program), leastLit) << label << ": too little drawn to compare";
        if (difference.pixels != 0) {
            ADD_FAILURE() << label << ": " << difference.pixels << " pixels differ, by up to " << difference.largest
                          << ", the first at (" << difference.firstX << ", " << difference.firstY
                          << ") from the bottom left; fixed function " << kept(label + " fixed", fixed, frame)
                          << ", program " << kept(label + " program", program, frame);
        }
    }

    Size frame{800, 600};
    BitmapFont* font = nullptr;
};

std::string sizeLabel(Size size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

TEST_F(Drawing2DTest, WholeFramesDrawTheirTextBoxesAndCrossOnTheSamePixels) {
    const struct Case {
        const char* name;
        View beneath;
        bool combine, help, inspector;
        int slot;
        float pointerX, pointerY;
        int framesBefore;  // at the same place, so the panel's copy is at hand
    } cases[] = {
        {"HUD", View::combinations, false, false, false, 0, 400.0f, 300.0f, 0},
        {"help, slot 2", View::combinations, false, true, false, 1, 123.0f, 77.0f, 0},
        {"grid", View::grid, false, false, false, 0, 611.0f, 432.0f, 0},
        {"combine labels", View::combinations, true, false, false, 0, 90.0f, 560.0f, 0},
        {"panel drawn", View::grid, false, false, true, 0, 240.0f, 170.0f, 0},
        {"panel from its copy", View::grid, false, false, true, 0, 240.0f, 170.0f, 1},
        {"split panel, combine", View::combinations, true, false, true, 0, 470.0f, 270.0f, 0},
        {"panel and help", View::combinations, false, true, true, 0, 640.0f, 470.0f, 1},
    };
    for (const Size size : sizes) {
        SCOPED_TRACE(sizeLabel(size));
        ASSERT_NO_FATAL_FAILURE(open(size));
        for (const Case& row : cases) {
            SceneState& state = SceneTestAccess::state(*shell().currentScene);
            state.viewBeneath = row.beneath;
            // Help is shown by the key being held, so the key's state is set directly and stays
            // for both drawings of the row.
            shell().keys['H'] = row.help ? 1 : 0;
            // Slots count from zero: the row called slot 2 holds 1.
            state.selectedSlot = row.slot;
            // Without the combine view the value is left empty, so that the view beneath is the
            // one shown.
            shell().settings.lasting.lastingView = row.combine ? std::optional<View>(View::combine) : std::nullopt;
            shell().settings.lasting.inspectorShown = row.inspector;
            // The callable runs once for each way of drawing, so it must bring about its own
            // starting state. The least lit count is a twentieth of the frame: 24000 pixels at 800
            // x 600.
            expectSamePixels(sizeLabel(size) + " " + row.name,
                             [&] {
                                 // Away first, so that the panel is drawn
                                 // afresh before any copy of it is shown.
                                 drawFrameAt(5.0f, 5.0f);
                                 // Runs once more than framesBefore: 0 draws the panel's first
                                 // frame at this place, 1 adds the frame that should use the copy.
                                 for (int before = 0; before <= row.framesBefore; ++before) {
                                     drawFrameAt(row.pointerX, row.pointerY);
                                 }
                                 if (row.framesBefore > 0) {
                                     EXPECT_TRUE(SceneTestAccess::panelCopyAtHand(*shell().currentScene))
                                         << row.name << ": the panel was drawn again, not shown from its copy";
                                 }
                             },
                             size.width * size.height / 20);
        }
        // Each size needs a window of its own, and the next open fetches the font of the new
        // scene.
        closeWindow();
    }
}

TEST_F(Drawing2DTest, PrintedTextAndTheNoticeLandOnTheSamePixels) {
    // The letter a is a hexadecimal digit and would be taken into the escape before it, so it is
    // written as \x61. The pairs \xC4\x8D are two-byte UTF-8 letters.
    const char* const longPath =
        "/home/someone/Pictures/a folder with a long name/and another one/\xC4\x8D\x61sti\xC4\x8D\x6Ay/layerfold.bmp";
    const struct Case {
        const char* name;
        std::function<void(BitmapFont&)> print;
        int leastLit;
    } cases[] = {
        {"printAt, bytes of set 0 without a glyph",
         [](BitmapFont& font) { font.printAt(3, 5, "A\xC8\xFF" "B high ~", 0); }, 40},
        {"printAt, bytes of set 1 from set 0", [](BitmapFont& font) { font.printAt(1, 1, "\xA0\xFFxy\x80z", 1); },
         40},
        {"printTransformed, turned and stretched",
         [](BitmapFont& font) { font.printTransformed(300, 200, "Turned text", 0, 37.0f, 0.8f); }, 100},
        {"printTransformed, upright and narrow",
         [](BitmapFont& font) { font.printTransformed(41, 333, "narrow", 1, 0.0f, 0.55f); }, 40},
        {"printScaled, small and large",
         [](BitmapFont& font) {
             font.setColour(0.3f, 0.9f, 0.6f, 0.8f);
             // Two colours, sizes and fractional or whole positions within one text block: a
             // colour applied to the block as a whole would show as a difference.
             font.printScaled(4.5f, 2.25f, "small 0.7", 0, 0.7f);
             font.setColour(1.0f, 0.5f, 0.5f);
             font.printScaled(100.0f, 300.0f, "Large", 1, 2.6f);
         },
         200},
    };
    for (const Size size : sizes) {
        SCOPED_TRACE(sizeLabel(size));
        ASSERT_NO_FATAL_FAILURE(open(size));
        for (const Case& row : cases) {
            // The least counts are meant for a width of 800 and grow with the width only: 40
            // becomes 51 at 1024 and 32 at 640.
            expectSamePixels(sizeLabel(size) + " " + row.name,
                             [&] {
                                 font->beginText();
                                 font->setColour(1.0f, 1.0f, 1.0f, 1.0f);
                                 row.print(*font);
                                 // A row may leave its own colour set, so white is put back before
                                 // the block ends.
                                 font->setColour(1.0f, 1.0f, 1.0f, 1.0f);
                                 font->endText();
                             },
                             row.leastLit * size.width / 800);
        }
        expectSamePixels(sizeLabel(size) + " notice with a long path",
                         [&] {
                             // Made anew in each run, so that both ways draw a notice that has
                             // just been shown.
                             Notice notice;
                             notice.show("Saved to %s", longPath);
                             notice.draw(*font);
                         },
                         1000 * size.width / 800);
        closeWindow();
    }
}

TEST_F(Drawing2DTest, BothLanguagesOfTheProgramDrawTheSamePixels) {
    ASSERT_NO_FATAL_FAILURE(open({800, 600}));
    // A glyph cell shown large, a box and a line, in the drawing space.
    const float colour[4] = {0.9f, 0.6f, 0.3f, 1.0f};
    // Room for 14 vertices in drawing order: 6 for the glyph, 6 for the box and 2 for the line.
    // The offsets 6 and 12 in the draw calls below depend on this order.
    float vertices[14 * flatVertexFloats] = {};
    FlatVertices shapes{vertices, 14};
    // The texture coordinates span 0.0625 each way, a sixteenth of the font texture, stretched
    // over 256 x 256 units.
    addRectangle(shapes, {100.0f, 100.0f, 356.0f, 356.0f, 0.0625f, 0.875f, 0.125f, 0.9375f}, colour);
    addRectangle(shapes, {400.0f, 50.0f, 700.0f, 90.0f, 0.0f, 0.0f, 0.0f, 0.0f}, colour);
    const float lineEnds[2][2] = {{410.0f, 500.0f}, {790.0f, 130.0f}};
    for (const auto& end : lineEnds) {
        // Continues after the 12 vertices of the two rectangles, and the increment moves on to the
        // next end of the line.
        float* vertex = vertices + shapes.count++ * flatVertexFloats;
        // Position, texture coordinates and a white colour, written by hand because addRectangle
        // makes only rectangles.
        const std::array<float, 8> made = {clipX(end[0]), clipY(end[1]), 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
        std::copy(made.begin(), made.end(), vertex);
    }
    Pixels drawnIn[2];
    const Drawing2D::Language languages[2] = {Drawing2D::Language::glsl110, Drawing2D::Language::essl100};
    for (int language = 0; language < 2; ++language) {
        // Lives for one pass of the loop, so each language is built and used without the other's
        // object.
        const std::unique_ptr<Drawing2D> drawing = Drawing2D::create(languages[language]);
        ASSERT_TRUE(drawing) << (language == 0 ? "GLSL 1.10" : "GLSL ES 1.00") << " did not build";
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The three shapes are flat and need no depth; the test is switched on again after the
        // last of them.
        glDisable(GL_DEPTH_TEST);
        drawing->drawTextured(font->fontTexture, vertices, 6);
        drawing->drawPlain(GL_TRIANGLES, vertices + 6 * flatVertexFloats, 6);
        drawing->drawPlain(GL_LINES, vertices + 12 * flatVertexFloats, 2);
        glEnable(GL_DEPTH_TEST);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        drawnIn[language] = readBack();
    }
    // The box alone is 300 x 40 pixels; the glyph and the line add theirs.
    EXPECT_GT(litPixels(drawnIn[0]), 300 * 40 + 1000);
    const Difference difference = differenceOf(drawnIn[0], drawnIn[1], frame.width);
    EXPECT_EQ(difference.pixels, 0) << "by up to " << difference.largest << ", the first at (" << difference.firstX
                                    << ", " << difference.firstY << "); GLSL 1.10 "
                                    << kept("GLSL 1.10", drawnIn[0], frame) << ", GLSL ES 1.00 "
                                    << kept("GLSL ES 1.00", drawnIn[1], frame);
}

TEST_F(Drawing2DTest, WithoutTheShadingLanguageTheTextStaysWithFixedFunction) {
    ASSERT_NO_FATAL_FAILURE(open({800, 600}));
    // Forget the entry points another test may have loaded in this process.
    platform_seam::failCall("wglGetProcAddress", -1);
    ASSERT_FALSE(loadShadingFunctions());
    EXPECT_FALSE(font->useProgram(true));
    EXPECT_EQ(font->programDrawing(), nullptr);
    platform_seam::clearFailures();
    // Not tried again each frame: the driver stays what it is.
    EXPECT_FALSE(font->useProgram(true));
    // Still null, which confirms that the second call did not load the entry points either.
    EXPECT_EQ(gl2::glCreateProgram, nullptr);
    // A whole frame must still come out without the program, free of OpenGL errors and with more
    // than 10000 lit pixels.
    drawFrameAt(400.0f, 300.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GT(litPixels(readBack()), 10000) << "the frame drew nothing";
}

}  // namespace
