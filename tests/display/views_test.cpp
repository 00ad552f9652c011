// The combination views as the real scene draws them in a real context: the
// squares and previews against the CPU model of the texture environment, their
// edges, the cursor cross, the stretched drawing space and the render state
// the views leave for the text phase.
#include "platform/opengl.h"
#include "scene/extension_probe.h"
#include "scene/scene.h"
#include "scene/equations/texture_env.h"
#include "shell/shell.h"
#include "support/shell_fixture.h"
#include "support/lighting_model.h"
#include "text/bitmap_font.h"
#include "support/scene_access.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Layout coordinates are in this fixed drawing space whatever the window's size. Frame::scaleX and
// scaleY turn them into window pixels by dividing the window's size by these two.
constexpr float drawingWidth = 800.0f;
constexpr float drawingHeight = 600.0f;
// The framebuffer keeps 8 bits a channel; the driver may round either way.
constexpr float channelTolerance = 2.0f / 255.0f;
// A lit square's colour changes by at most 0.7 along a side and 1.4 over both
// sides together, so a pixel centre half a pixel in from a corner, or from an
// edge's middle, is off the colour there by at most 1.4 * 0.5 / side.
constexpr float litDriftTimesSide = 0.7f;
// Probes stay this many window pixels away from the cursor cross.
constexpr int crossMargin = 3;

// uniformTexture reverses this division by rounding, so 51 becomes 0.2 for the model and goes into
// the texture as 51 again.
Texel texelFromBytes(int red, int green, int blue) {
    return {red / 255.0f, green / 255.0f, blue / 255.0f};
}

// A square in the 800 x 600 drawing space, from its lower-left corner.
struct Square {
    // In an 800 x 600 window the square covers pixels x to x + side - 1, and likewise upwards.
    int x, y, side;
};

// One square that a view draws, with what the model needs to predict its colour. The two modes are
// read for combined patches; previews leave them at GL_NONE.
struct Patch {
    enum class Kind { destinationPreview, sourcePreview, combined };
    std::string name;
    Square square;
    Kind kind;
    GLenum unit0Mode = GL_NONE;
    GLenum unit1Mode = GL_NONE;
};

// The row picks unit 0's mode and the column unit 1's. Row 0 is at the top, y = 420, and each
// further row lies 100 lower, so five rows end at y = 20. Neighbouring squares touch, which is why
// an inner edge has another patch beyond it and not the background.
std::vector<Patch> gridLayout() {
    std::vector<Patch> layout = {{"destination preview", {125, 450, 60}, Patch::Kind::destinationPreview},
                                 {"source preview", {190, 538, 60}, Patch::Kind::sourcePreview}};
    for (int row = 0; row < textureModeCount; ++row) {
        for (int column = 0; column < textureModeCount; ++column) {
            layout.push_back({"grid row " + std::to_string(row) + " column " + std::to_string(column),
                              {190 + 100 * column, 420 - 100 * row, 100}, Patch::Kind::combined,
                              static_cast<GLenum>(textureModeTable[row].value),
                              static_cast<GLenum>(textureModeTable[column].value)});
        }
    }
    return layout;
}

// The squares stand apart here: the first ends at 266 and the second starts at 275, so each of the
// 20 edges borders on the background. In the subtraction, GL_REPLACE on unit 0 passes the
// destination texture on without the fragment's colour.
std::vector<Patch> threeCombinationLayout() {
    return {{"destination preview", {300, 400, 160}, Patch::Kind::destinationPreview},
            {"source preview", {550, 400, 160}, Patch::Kind::sourcePreview},
            {"multiplication", {10, 50, 256}, Patch::Kind::combined, GL_MODULATE, GL_MODULATE},
            {"addition", {275, 50, 256}, Patch::Kind::combined, GL_MODULATE, GL_ADD},
            {"subtraction", {540, 50, 256}, Patch::Kind::combined, GL_REPLACE, GL_BLEND}};
}

// This type shares its name with the scene's enum. Inside this namespace a plain View means this
// struct, so the tests write ::View::grid and ::View::combinations to reach the enum.
struct View {
    const char* name;
    bool showAllCombinations;
    std::vector<Patch> layout;
};

// Built at the first call and then shared, so the references the tests hold stay valid. Tests also
// pick views by index: 0 is the three combinations, 1 the grid.
const std::vector<View>& views() {
    static const std::vector<View> all = {{"three combinations", false, threeCombinationLayout()},
                                          {"grid", true, gridLayout()}};
    return all;
}

// What the slots hold for one frame.
struct Inputs {
    const char* name;
    Texel destination;  // the texture of slot 0
    Texel source;       // the texture of slot 1
    Colour primary;     // slot 0's colour
    // Holding S exchanges the two textures, but the tint stays slot 0's colour.
    bool swapHeld = false;
};

// Defined before inputCases, which copies it: objects of one source file are initialised in the
// order they are written.
const Inputs warmOnCool{"warm on cool, tinted", texelFromBytes(51, 128, 230), texelFromBytes(179, 77, 26),
                        {0.8f, 0.6f, 0.4f, 1.0f}};

// The second case pushes sums past 1, such as red 255 + 128, so clamping is tested. The third has
// a tint alpha of 0.4, so blending with the black background would darken the frame away from the
// model. The last repeats the first with the textures exchanged.
const Inputs inputCases[] = {
    warmOnCool,
    {"saturating, untinted", texelFromBytes(255, 102, 0), texelFromBytes(128, 255, 191), {1.0f, 1.0f, 1.0f, 1.0f}},
    {"translucent tint", texelFromBytes(204, 204, 51), texelFromBytes(26, 153, 230), {0.3f, 0.9f, 0.7f, 0.4f}},
    {"S held", warmOnCool.destination, warmOnCool.source, warmOnCool.primary, true},
};

// The colour the model gives a patch, its fragment colour being `fragment`.
Colour modelColour(const Patch& patch, const Inputs& inputs, const Colour& fragment) {
    // The swap is modelled here because showInputs loads the textures unswapped and leaves the
    // exchange to the scene. With warmOnCool the destination preview's red is 0.8 * 51 = 40.8
    // normally and 0.8 * 179 = 143.2 with S held.
    const Texel& destination = inputs.swapHeld ? inputs.source : inputs.destination;
    const Texel& source = inputs.swapHeld ? inputs.destination : inputs.source;
    switch (patch.kind) {
        case Patch::Kind::destinationPreview:
            return applyTextureMode(GL_MODULATE, fragment, destination);
        case Patch::Kind::sourcePreview:
            return applyTextureMode(GL_MODULATE, fragment, source);
        case Patch::Kind::combined:
            break;
    }
    // Combined patches leave the switch and come here: unit 0 applies the destination texture to
    // the fragment, and unit 1 applies the source texture to that result.
    return combineUnits(fragment, patch.unit0Mode, destination, patch.unit1Mode, source);
}

const Colour background{0.0f, 0.0f, 0.0f, 1.0f};

// Two expected colours count as different when a channel differs by more than 4/255. Each may be
// off by 2/255 in the framebuffer, so at a smaller distance one pixel could match both. Alpha is
// left out because the frame is read back as RGB.
bool distinguishable(const Colour& a, const Colour& b) {
    const float margin = 2.0f * channelTolerance;
    return std::fabs(a.red - b.red) > margin || std::fabs(a.green - b.green) > margin ||
           std::fabs(a.blue - b.blue) > margin;
}

struct Point {
    int x, y;
};

// The back buffer after a frame, and where in it the cursor cross went.
struct Frame {
    int width = 0;
    int height = 0;
    // Three bytes a pixel without row padding, the bottom row first, as glReadPixels delivers
    // them. Window coordinates therefore index it without flipping y.
    std::vector<std::uint8_t> rgb;
    int crossLeft = 0, crossRight = 0, crossBottom = 0, crossTop = 0;  // window pixels, margin included

    // There is no bounds check, so callers must pass a pixel inside the window. In an 800-wide
    // frame, (10, 50) starts at byte (50 * 800 + 10) * 3 = 120030.
    std::array<int, 3> at(Point p) const {
        const std::size_t offset = (static_cast<std::size_t>(p.y) * width + p.x) * 3;
        return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
    }

    // Tests the whole box around the cross, borders included, not just its two lines, so some
    // untouched pixels are skipped as well.
    bool nearCross(Point p) const {
        return p.x >= crossLeft && p.x <= crossRight && p.y >= crossBottom && p.y <= crossTop;
    }

    // The two axes scale separately: a 300 x 600 window gives 0.375 across and 1 upwards, so a
    // square becomes a narrow rectangle there.
    float scaleX() const { return width / drawingWidth; }
    float scaleY() const { return height / drawingHeight; }
};

Frame readBackBuffer(int width, int height) {
    Frame frame;
    frame.width = width;
    frame.height = height;
    frame.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    glReadBuffer(GL_BACK);
    // With GL's default alignment of 4, a row whose length is not a multiple of 4 would be padded:
    // 801 pixels take 2403 bytes but would be written as 2404, past what the buffer allows for.
    // The setting stays in force after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());
    return frame;
}

::testing::AssertionResult colourMatches(const Frame& frame, Point p, const Colour& expected, float tolerance) {
    const std::array<int, 3> actual = frame.at(p);
    const std::array<float, 3> wanted = {expected.red, expected.green, expected.blue};
    for (int channel = 0; channel < 3; ++channel) {
        if (std::fabs(actual[channel] / 255.0f - wanted[channel]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << p.x << ", " << p.y << ") is " << actual[0] << " " << actual[1] << " " << actual[2]
                   << ", the model gives " << wanted[0] * 255 << " " << wanted[1] * 255 << " " << wanted[2] * 255;
        }
    }
    return ::testing::AssertionSuccess();
}

// A pixel well inside the square, away from the cross: the centre, or a quarter point.
Point probeInside(const Frame& frame, const Square& square) {
    // In the smallest square, 60 wide, neighbouring candidates are 15 apart in both directions and
    // the outer two 30. At 800 x 600 the cross's box spans 16 pixels each way, so it can cover two
    // of them but not all three.
    const int quarter = square.side / 4;
    const Point candidates[] = {{square.x + 2 * quarter, square.y + 2 * quarter},
                                {square.x + quarter, square.y + quarter},
                                {square.x + 3 * quarter, square.y + 3 * quarter}};
    for (const Point& candidate : candidates) {
        const Point scaled{static_cast<int>(candidate.x * frame.scaleX()),
                           static_cast<int>(candidate.y * frame.scaleY())};
        if (!frame.nearCross(scaled)) {
            return scaled;
        }
    }
    ADD_FAILURE() << "the cross covers every probe of the square at " << square.x << ", " << square.y;
    // The failure is already recorded; (0, 0) is a pixel any frame here has, so the caller can
    // still read it without leaving the buffer.
    return {0, 0};
}

// The pixels on both sides of an edge at window coordinate `edge`, each with its
// centre at least a quarter pixel from it, so neither depends on the rounding rule.
struct EdgePixels {
    int below;  // the last pixel before the edge
    int above;  // the first pixel after it
};

// Pixel n has its centre at n + 0.5. An edge at 71.25 gives pixels 70 and 71, centred 0.75 before
// it and 0.25 after it. An edge at 112.5 gives 111 and 113 and skips 112, whose centre lies
// exactly on the edge and could go to either side.
EdgePixels pixelsAround(float edge) {
    return {static_cast<int>(std::floor(edge - 0.75f)), static_cast<int>(std::ceil(edge - 0.25f))};
}

// Puts known colours into a real scene and reads the result back. openScene comes first;
// silenceText and showInputs then change the open scene, drawAndRead draws and captures it, and
// closeScene undoes the changes before the window goes. The private members remember what has to
// be put back.
class ViewTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Eight bits a channel, so the model's colours survive the framebuffer.
        shell().settings.colorBits = 24;
    }

    void TearDown() override {
        // Comes before the base class's TearDown, since the scene's tables must be restored and
        // the fixture's GL objects deleted while the context exists. It does nothing when the test
        // has closed the scene itself.
        closeScene();
        ShellTest::TearDown();
    }

    void openScene(int width = 800, int height = 600) {
        openWindow(false, width, height);
        windowWidth = width;
        windowHeight = height;
        GLint redBits = 0;
        glGetIntegerv(GL_RED_BITS, &redBits);
        // A 5-bit channel moves in steps of about 8/255, far beyond channelTolerance, so shallower
        // framebuffers end the test. The assertion leaves just this function, which is why callers
        // wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_GE(redBits, 8);
    }

    // Puts uniform textures of these colours into the scene's two slots.
    void useTextures(const Texel& destination, const Texel& source) {
        Scene& scene = *shell().currentScene;
        for (int slot = 0; slot < 2; ++slot) {
            // A reference into the scene's texture table, so assigning to it changes what the slot
            // draws with. The slots must point at two different entries and keep them until
            // closeScene, which finds the entries again through slotTexture.
            GLuint& entry = SceneTestAccess::textures(scene)[SceneTestAccess::state(scene).slotTexture[slot]];
            // The scene's own texture name is saved the first time only. On later calls the entry
            // holds the fixture's texture, which is deleted; saving it would lose the name that
            // closeScene has to restore.
            if (fixtureTextures[slot] == 0) {
                replacedTextures[slot] = entry;
            } else {
                glDeleteTextures(1, &fixtureTextures[slot]);
            }
            fixtureTextures[slot] = uniformTexture(slot == 0 ? destination : source);
            entry = fixtureTextures[slot];
        }
    }

    // Points the font at empty display lists, so the text phase still runs but
    // covers no pixel.
    void silenceText() {
        ASSERT_TRUE(SceneTestAccess::font(*shell().currentScene));
        // glGenLists reserves 256 lists that are empty until compiled, so calling one draws
        // nothing.
        emptyLists = glGenLists(256);
        // After the swap, emptyLists holds the font's real first list, and closeScene swaps it
        // back. Call this once per open scene: a second call would overwrite that saved value.
        std::swap(SceneTestAccess::font(*shell().currentScene)->firstList, emptyLists);
    }

    void setSlotColours(const Colour& slot0, const Colour& slot1) {
        Scene& scene = *shell().currentScene;
        SceneTestAccess::state(scene).slotRed[0] = slot0.red;
        SceneTestAccess::state(scene).slotGreen[0] = slot0.green;
        SceneTestAccess::state(scene).slotBlue[0] = slot0.blue;
        SceneTestAccess::state(scene).slotAlpha[0] = slot0.alpha;
        SceneTestAccess::state(scene).slotRed[1] = slot1.red;
        SceneTestAccess::state(scene).slotGreen[1] = slot1.green;
        SceneTestAccess::state(scene).slotBlue[1] = slot1.blue;
        SceneTestAccess::state(scene).slotAlpha[1] = slot1.alpha;
    }

    void showInputs(const Inputs& inputs) {
        useTextures(inputs.destination, inputs.source);
        // Slot 1 gets a fixed colour that Inputs does not carry, because the model gives it no
        // part in any patch.
        setSlotColours(inputs.primary, {1.0f, 1.0f, 1.0f, 0.8f});
        // Written in both cases, because the key would otherwise stay held from an earlier set of
        // inputs.
        shell().keys['S'] = inputs.swapHeld ? 1 : 0;
    }

    Frame drawAndRead() {
        drawFrameAsTheLoopDoes(*shell().currentScene);
        Frame frame = readBackBuffer(windowWidth, windowHeight);
        // The cross reaches from 4 left of the cursor to 6 right and 5 down to 5 up.
        const int x = SceneTestAccess::state(*shell().currentScene).cursorX;
        const int y = SceneTestAccess::state(*shell().currentScene).cursorY;
        // At 800 x 600 a cursor at (100, 200) gives a box from 93 to 109 across and 192 to 208
        // upwards. The margin is added after scaling, so it stays 3 window pixels in a narrow
        // window too.
        frame.crossLeft = static_cast<int>((x - 4) * frame.scaleX()) - crossMargin;
        frame.crossRight = static_cast<int>((x + 6) * frame.scaleX()) + crossMargin;
        frame.crossBottom = static_cast<int>((y - 5) * frame.scaleY()) - crossMargin;
        frame.crossTop = static_cast<int>((y + 5) * frame.scaleY()) + crossMargin;
        return frame;
    }

    // Puts the scene back as it was and closes the window. A second call returns at once, which
    // lets a test close its scene early although TearDown calls this again.
    void closeScene() {
        if (!shell().currentScene) {
            return;
        }
        Scene& scene = *shell().currentScene;
        for (int slot = 0; slot < 2; ++slot) {
            if (fixtureTextures[slot] != 0) {
                // The scene's own texture goes back into the table before the fixture's is
                // deleted, so the scene does not close holding a deleted name. The slot must still
                // point at the entry that useTextures changed.
                SceneTestAccess::textures(scene)[SceneTestAccess::state(scene).slotTexture[slot]] = replacedTextures[slot];
                glDeleteTextures(1, &fixtureTextures[slot]);
                fixtureTextures[slot] = 0;
            }
        }
        if (emptyLists != 0) {
            // This second swap gives the font its real lists back and leaves the 256 empty ones in
            // emptyLists, so the deletion below removes those and not the font's glyphs.
            std::swap(SceneTestAccess::font(scene)->firstList, emptyLists);
            glDeleteLists(emptyLists, 256);
            emptyLists = 0;
        }
        closeWindow();
    }

    int windowWidth = 0;
    int windowHeight = 0;

private:
    // Every texel has the same colour, so neither texture coordinates nor sampling position affect
    // a patch, and the model needs one texel per texture. The new texture stays bound on the
    // active unit.
    static GLuint uniformTexture(const Texel& colour) {
        constexpr int side = 8;
        // Rounds instead of truncating, since a value such as 77 / 255.0f may come back slightly
        // below 77.
        const auto byte = [](float channel) { return static_cast<std::uint8_t>(std::lround(channel * 255.0f)); };
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < side * side; ++i) {
            pixels.insert(pixels.end(), {byte(colour.red), byte(colour.green), byte(colour.blue)});
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter uses mipmaps. With level 0 alone the texture would be
        // incomplete, and GL would draw as if texturing were off.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // A row is 8 * 3 = 24 bytes, a multiple of 4, so GL's default unpack alignment reads it
        // correctly.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, side, side, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return texture;
    }

    GLuint replacedTextures[2] = {};
    // Zero means the slot still has the scene's own texture; glGenTextures does not hand out the
    // name 0.
    GLuint fixtureTextures[2] = {};
    GLuint emptyLists = 0;
};

using ViewPixels = ViewTest;
using ViewGeometry = ViewTest;
using ViewRenderState = ViewTest;

// Draws the two views with all four inputs and probes one pixel per patch: 4 * 5 + 4 * 27 = 128
// comparisons. Lighting is not set here, so the test relies on the scene starting unlit, with the
// tint as the fragment's colour.
TEST_F(ViewPixels, EverySquareAndPreviewMatchesTheModel) {
    ASSERT_NO_FATAL_FAILURE(openScene());
    // Text drawn over a probed pixel would hide the patch's colour, so the font is silenced before
    // the first frame.
    ASSERT_NO_FATAL_FAILURE(silenceText());
    for (const View& view : views()) {
        for (const Inputs& inputs : inputCases) {
            SCOPED_TRACE(::testing::Message() << view.name << ", " << inputs.name);
            showInputs(inputs);
            SceneTestAccess::state(*shell().currentScene).viewBeneath = view.showAllCombinations ? ::View::grid : ::View::combinations;
            const Frame frame = drawAndRead();
            for (const Patch& patch : view.layout) {
                EXPECT_TRUE(colourMatches(frame, probeInside(frame, patch.square),
                                          modelColour(patch, inputs, inputs.primary), channelTolerance))
                    << patch.name;
            }
        }
    }
}

// The patch whose square holds the drawing-space point, or none.
const Patch* patchAt(const std::vector<Patch>& layout, float x, float y) {
    for (const Patch& patch : layout) {
        const Square& square = patch.square;
        // The comparisons are strict, so a point exactly on a border belongs to no patch. The
        // patches of a layout do not overlap, so the first match is the only one.
        if (x > square.x && x < square.x + square.side && y > square.y && y < square.y + square.side) {
            return &patch;
        }
    }
    return nullptr;
}

Colour unlitColourAt(const std::vector<Patch>& layout, const Inputs& inputs, const Frame& frame, Point p) {
    // Converts the pixel's centre, not its corner, back to drawing space. In a 300-wide window
    // pixel 71 maps to 71.5 / 0.375 = 190.7, just inside the grid, while pixel 70 maps to 188,
    // just outside it.
    const Patch* patch = patchAt(layout, (p.x + 0.5f) / frame.scaleX(), (p.y + 0.5f) / frame.scaleY());
    return patch ? modelColour(*patch, inputs, inputs.primary) : background;
}

// Checks the pixels on both sides of every edge of every patch against the
// model of what lies there: the patch itself, a neighbour or the background.
// Returns how many edges could be told apart from what lies beyond them.
int checkEdges(const Frame& frame, const View& view, const Inputs& inputs) {
    int visibleEdges = 0;
    for (const Patch& patch : view.layout) {
        const Square& square = patch.square;
        const float left = square.x * frame.scaleX();
        const float right = (square.x + square.side) * frame.scaleX();
        const float bottom = square.y * frame.scaleY();
        const float top = (square.y + square.side) * frame.scaleY();
        const EdgePixels columns[] = {pixelsAround(left), pixelsAround(right)};
        const EdgePixels rows[] = {pixelsAround(bottom), pixelsAround(top)};
        // Along each edge at its middle, or a quarter further when the cross is there.
        const auto along = [&](float from, float to, int candidate) {
            // Candidate 0 is halfway along the edge, candidate 1 three quarters. For a 100-pixel
            // edge these are 50 and 75 pixels from its start.
            return static_cast<int>(from + (to - from) * (0.5f + 0.25f * candidate));
        };
        struct Crossing {
            const char* edge;
            bool vertical;
            // Coordinates grow to the right and upwards, so the inside pixel comes after a left or
            // bottom edge but before a right or top one.
            int inside, outside;
        } crossings[] = {{"left", true, columns[0].above, columns[0].below},
                         {"right", true, columns[1].below, columns[1].above},
                         {"bottom", false, rows[0].above, rows[0].below},
                         {"top", false, rows[1].below, rows[1].above}};
        for (const Crossing& crossing : crossings) {
            SCOPED_TRACE(::testing::Message() << patch.name << ", " << crossing.edge << " edge");
            for (int candidate = 0; candidate < 2; ++candidate) {
                const int position = crossing.vertical ? along(bottom, top, candidate) : along(left, right, candidate);
                const Point inside =
                    crossing.vertical ? Point{crossing.inside, position} : Point{position, crossing.inside};
                const Point outside =
                    crossing.vertical ? Point{crossing.outside, position} : Point{position, crossing.outside};
                // If both candidates are near the cross, the edge is neither checked nor counted,
                // and the returned total is one lower for it.
                if (frame.nearCross(inside) || frame.nearCross(outside)) {
                    continue;
                }
                const Colour expectedInside = unlitColourAt(view.layout, inputs, frame, inside);
                const Colour expectedOutside = unlitColourAt(view.layout, inputs, frame, outside);
                EXPECT_TRUE(colourMatches(frame, inside, expectedInside, channelTolerance)) << "inside";
                EXPECT_TRUE(colourMatches(frame, outside, expectedOutside, channelTolerance)) << "outside";
                // Both pixels are checked in any case; the count tells how many edges the check
                // could locate. Where both sides have the same colour, a shifted edge would pass
                // unnoticed, so it is not counted.
                if (distinguishable(expectedInside, expectedOutside)) {
                    ++visibleEdges;
                }
                // One usable position settles the edge; going on would count it twice. A border
                // shared by two grid squares still counts once from each of them.
                break;
            }
        }
    }
    return visibleEdges;
}

TEST_F(ViewGeometry, EdgesSitWhereTheLayoutPutsThemInAnyWindowSize) {
    // Unit 1 in DECAL or REPLACE shows the source texture alone, so the grid's
    // third and fifth columns are one colour from top to bottom and the 16 edges
    // between their rows cannot be seen; every other of the 27 patches' 108 edges can.
    struct Row {
        int width, height;
        std::size_t view;
        // Three combinations: 5 patches with 4 edges each. Grid: 27 * 4 = 108, less 2 columns * 4
        // inner borders * 2 squares per border = 16, leaves 92.
        int visibleEdges;
    } rows[] = {{800, 600, 0, 20}, {800, 600, 1, 92},  {1024, 768, 0, 20},
                {1024, 768, 1, 92}, {300, 600, 0, 20}, {300, 600, 1, 92}};
    for (const Row& row : rows) {
        const View& view = views()[row.view];
        SCOPED_TRACE(::testing::Message() << view.name << " in " << row.width << " x " << row.height);
        // Each size needs its own window, and the scene comes with it, so the text is silenced and
        // the inputs are set again for every row.
        ASSERT_NO_FATAL_FAILURE(openScene(row.width, row.height));
        ASSERT_NO_FATAL_FAILURE(silenceText());
        showInputs(warmOnCool);
        SceneTestAccess::state(*shell().currentScene).viewBeneath = view.showAllCombinations ? ::View::grid : ::View::combinations;
        EXPECT_EQ(checkEdges(drawAndRead(), view, warmOnCool), row.visibleEdges);
        closeScene();
    }
}

// Smooth shading is linear along a side of the quad, so its middle has the average of the two
// corner colours.
Colour midway(const Colour& a, const Colour& b) {
    return {(a.red + b.red) / 2, (a.green + b.green) / 2, (a.blue + b.blue) / 2, (a.alpha + b.alpha) / 2};
}

// Checks a lit square at its corners and the middles of its edges, where the
// smoothly shaded colour is the vertex colours' mix whichever diagonal the
// driver splits the quad along.
void expectLitSquare(const Frame& frame, const Patch& patch, const Inputs& inputs) {
    const Square& square = patch.square;
    const Colour lowerLeft = litVertexColour(-1.0f, -1.0f, 0.0f);
    const Colour lowerRight = litVertexColour(1.0f, -1.0f, 0.0f);
    const Colour upperRight = litVertexColour(1.0f, 1.0f, 0.0f);
    const Colour upperLeft = litVertexColour(-1.0f, 1.0f, 0.0f);
    // The square's coordinates serve directly as pixel positions here, without scaling, so this
    // check needs an 800 x 600 window. The - 1 picks the last column or row inside: a square at 10
    // with side 256 ends at pixel 265.
    const int left = square.x;
    const int right = square.x + square.side - 1;
    const int bottom = square.y;
    const int top = square.y + square.side - 1;
    const int middleX = square.x + square.side / 2;
    const int middleY = square.y + square.side / 2;
    const struct {
        const char* where;
        Point pixel;
        Colour lit;
    } probes[] = {{"lower left", {left, bottom}, lowerLeft},
                  {"lower right", {right, bottom}, lowerRight},
                  {"upper right", {right, top}, upperRight},
                  {"upper left", {left, top}, upperLeft},
                  {"bottom middle", {middleX, bottom}, midway(lowerLeft, lowerRight)},
                  {"right middle", {right, middleY}, midway(lowerRight, upperRight)},
                  {"top middle", {middleX, top}, midway(upperRight, upperLeft)},
                  {"left middle", {left, middleY}, midway(upperLeft, lowerLeft)}};
    // A pixel's centre is slightly off the ideal corner, and the colour changes faster across a
    // small square. Side 100 allows about 3.8 levels of 255, side 256 about 2.7.
    const float tolerance = channelTolerance + litDriftTimesSide / square.side;
    for (const auto& probe : probes) {
        if (!frame.nearCross(probe.pixel)) {
            // The lit colour takes the tint's place as the fragment's colour. A square that still
            // used the slot's colour would therefore miss the model.
            EXPECT_TRUE(colourMatches(frame, probe.pixel, modelColour(patch, inputs, probe.lit), tolerance))
                << patch.name << ", " << probe.where;
        }
    }
}

// True when both frames agree on every pixel of the rectangle that neither cross covers.
::testing::AssertionResult sameInside(const Frame& a, const Frame& b, int left, int bottom, int width, int height) {
    for (int y = bottom; y < bottom + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const Point p{x, y};
            // Pixels must be equal to the bit: both frames come from the same driver, and the
            // callers change one input between them. Both crosses are excluded because the pointer
            // may have moved between the frames.
            if (!a.nearCross(p) && !b.nearCross(p) && a.at(p) != b.at(p)) {
                return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Two proofs for lit squares: they match the lighting model under both tints, and they do not
// change by a single level between the tints. The previews are compared with the tint's colour, so
// they also show that the change of tint reached the scene.
TEST_F(ViewPixels, LitSquaresIgnoreTheSlotColourWhilePreviewsStayTinted) {
    ASSERT_NO_FATAL_FAILURE(openScene());
    ASSERT_NO_FATAL_FAILURE(silenceText());
    SceneTestAccess::state(*shell().currentScene).lightingOn = true;
    // The two inputs share their textures and differ in the tint alone, so a difference between
    // the frames can come from nothing else in Inputs.
    const Inputs tintedTwice[] = {warmOnCool, {"another tint", warmOnCool.destination, warmOnCool.source,
                                               {0.2f, 1.0f, 0.5f, 0.6f}}};
    for (const View& view : views()) {
        SCOPED_TRACE(view.name);
        SceneTestAccess::state(*shell().currentScene).viewBeneath = view.showAllCombinations ? ::View::grid : ::View::combinations;
        std::vector<Frame> frames;
        for (const Inputs& inputs : tintedTwice) {
            SCOPED_TRACE(inputs.name);
            showInputs(inputs);
            frames.push_back(drawAndRead());
            for (const Patch& patch : view.layout) {
                if (patch.kind == Patch::Kind::combined) {
                    expectLitSquare(frames.back(), patch, inputs);
                } else {
                    EXPECT_TRUE(colourMatches(frames.back(), probeInside(frames.back(), patch.square),
                                              modelColour(patch, inputs, inputs.primary), channelTolerance))
                        << patch.name;
                }
            }
        }
        for (const Patch& patch : view.layout) {
            if (patch.kind == Patch::Kind::combined) {
                const Square& square = patch.square;
                // Looks at the whole square, whereas expectLitSquare probes its border, so a tint
                // leaking into the interior would show here.
                EXPECT_TRUE(sameInside(frames[0], frames[1], square.x, square.y, square.side, square.side))
                    << patch.name;
            }
        }
    }
}

TEST_F(ViewPixels, SlotOnesColourFeedsNoDrawing) {
    ASSERT_NO_FATAL_FAILURE(openScene());
    ASSERT_NO_FATAL_FAILURE(silenceText());
    const Colour slotOneColours[] = {{1.0f, 1.0f, 1.0f, 0.8f}, {0.1f, 0.9f, 0.3f, 0.2f}};
    for (const View& view : views()) {
        for (const bool lighting : {false, true}) {
            SCOPED_TRACE(::testing::Message() << view.name << (lighting ? ", lit" : ", unlit"));
            SceneTestAccess::state(*shell().currentScene).viewBeneath = view.showAllCombinations ? ::View::grid : ::View::combinations;
            SceneTestAccess::state(*shell().currentScene).lightingOn = lighting;
            // Loads the textures and the first slot's tint. It also sets slot 1's colour, but
            // setSlotColours replaces that before either frame is drawn.
            showInputs(warmOnCool);
            std::vector<Frame> frames;
            for (const Colour& slotOne : slotOneColours) {
                setSlotColours(warmOnCool.primary, slotOne);
                frames.push_back(drawAndRead());
            }
            // Compares the whole window, previews and background included. The silenced font
            // matters here: text that printed slot 1's colour would count as a difference.
            EXPECT_TRUE(sameInside(frames[0], frames[1], 0, 0, windowWidth, windowHeight));
        }
    }
}

// A line along a pixel boundary lights the pixels on one side of it, the
// driver chooses which: 0 when they are those at `onOneSide`, 1 when those at
// `onTheOther`, -1 when neither is lit.
int litLineOf(const Frame& frame, Point onOneSide, Point onTheOther) {
    // Looking at red is enough, because the line is drawn in white on black.
    return frame.at(onOneSide)[0] != 0 ? 0 : (frame.at(onTheOther)[0] != 0 ? 1 : -1);
}

TEST_F(ViewGeometry, CursorCrossIsTwoTenPixelLinesAroundThePointer) {
    ASSERT_NO_FATAL_FAILURE(openScene());
    const Point cursors[] = {{100, 200}, {700, 550}, {400, 20}};
    for (const Point& cursor : cursors) {
        SCOPED_TRACE(::testing::Message() << "cursor " << cursor.x << ", " << cursor.y);
        // drawCursorCross is called by itself here, outside a frame, so the test prepares what it
        // draws with: a black buffer, white as the colour and no offset in the matrix. With
        // texturing left on, the bound texture would colour the lines.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_TEXTURE_2D);
        glColor3f(1.0f, 1.0f, 1.0f);
        glLoadIdentity();
        SceneTestAccess::state(*shell().currentScene).cursorX = cursor.x;
        SceneTestAccess::state(*shell().currentScene).cursorY = cursor.y;
        SceneTestAccess::drawCursorCross(*shell().currentScene);
        glEnable(GL_TEXTURE_2D);
        const Frame frame = readBackBuffer(windowWidth, windowHeight);

        // From (x + 6, y) to (x - 4, y), and from (x + 1, y + 5) to (x + 1, y - 5):
        // the horizontal line lies between rows y - 1 and y, the vertical one
        // between columns x and x + 1.
        const int rowSide = litLineOf(frame, {cursor.x - 3, cursor.y - 1}, {cursor.x - 3, cursor.y});
        const int columnSide = litLineOf(frame, {cursor.x, cursor.y + 3}, {cursor.x + 1, cursor.y + 3});
        // Fatal, because a side of -1 would give a row or column where no line was found, and the
        // scan would then report misleading pixels.
        ASSERT_GE(rowSide, 0) << "no horizontal line";
        ASSERT_GE(columnSide, 0) << "no vertical line";
        // Side 0 means row y - 1 and side 1 row y; for the column, side 0 is x and side 1 is x +
        // 1.
        const int row = cursor.y - 1 + rowSide;
        const int column = cursor.x + columnSide;
        // Ten pixels each: those whose centres lie on the segment.
        const auto onCross = [&](Point p) {
            // From x - 4 to x + 6 the centres run from x - 3.5 to x + 5.5, which are pixels x - 4
            // to x + 5. The vertical line covers y - 5 to y + 4 in the same way.
            return (p.y == row && p.x >= cursor.x - 4 && p.x <= cursor.x + 5) ||
                   (p.x == column && p.y >= cursor.y - 5 && p.y <= cursor.y + 4);
        };
        int litPixels = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const std::array<int, 3> pixel = frame.at({x, y});
                const bool lit = pixel != std::array<int, 3>{0, 0, 0};
                litPixels += lit ? 1 : 0;
                // Goes over the whole window, so it catches a missing pixel, a stray one outside
                // the cross, and a cross pixel that is lit but not fully white.
                if (lit != onCross({x, y}) || (lit && pixel != std::array<int, 3>{255, 255, 255})) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << pixel[0] << " " << pixel[1] << " "
                                  << pixel[2];
                }
            }
        }
        EXPECT_EQ(litPixels, 19) << "ten on each line, one shared";
    }
}

// The drawing of the cross alone is tested above; this one checks that a complete frame draws it
// last enough to stay visible, and that neither lighting nor the views' textures tint it.
TEST_F(ViewGeometry, FramesDrawTheCrossWhiteOverTheViews) {
    ASSERT_NO_FATAL_FAILURE(openScene());
    ASSERT_NO_FATAL_FAILURE(silenceText());
    showInputs(warmOnCool);
    struct Row {
        std::size_t view;
        bool lighting;
    } rows[] = {{0, false}, {0, true}, {1, false}, {1, true}};
    for (const Row& row : rows) {
        const View& view = views()[row.view];
        SCOPED_TRACE(::testing::Message() << view.name << (row.lighting ? ", lit" : ", unlit"));
        SceneTestAccess::state(*shell().currentScene).viewBeneath = view.showAllCombinations ? ::View::grid : ::View::combinations;
        SceneTestAccess::state(*shell().currentScene).lightingOn = row.lighting;
        const Frame frame = drawAndRead();
        const int x = SceneTestAccess::state(*shell().currentScene).cursorX;
        const int y = SceneTestAccess::state(*shell().currentScene).cursorY;
        // The probes below read columns x - 2 to x + 3 and rows y - 3 to y + 2, and Frame::at does
        // not check its bounds. GTEST_SKIP leaves the whole test, not just this row.
        if (x < 2 || x + 3 >= windowWidth || y < 3 || y + 2 >= windowHeight) {
            GTEST_SKIP() << "the pointer is outside the window, at " << x << ", " << y;
        }
        const auto white = [&](Point p) { return frame.at(p) == std::array<int, 3>{255, 255, 255}; };
        // One of the two pixels a line runs between is white, and the pixels two
        // further out on both sides are not, so the white is the line's.
        const auto whiteLine = [&](Point low, Point high, Point step) {
            // The step points across the line. For a horizontal line at y = 300, row 299 or 300
            // must be white and rows 297 and 302 must not. The rows directly next to the line are
            // not asked about, since the driver may have chosen either.
            return (white(low) || white(high)) && !white({low.x - 2 * step.x, low.y - 2 * step.y}) &&
                   !white({high.x + 2 * step.x, high.y + 2 * step.y});
        };
        EXPECT_TRUE(whiteLine({x + 3, y - 1}, {x + 3, y}, {0, 1})) << "horizontal line";
        EXPECT_TRUE(whiteLine({x, y - 3}, {x + 1, y - 3}, {1, 0})) << "vertical line";
    }
}

// The text phase inherits whatever state the views leave, so each row draws a complete frame and
// then asks GL for it. No pixels are compared, and the text is not silenced.
TEST_F(ViewRenderState, FramesLeaveUnitZeroPlainAndUnitOneOff) {
    struct Row {
        const char* name;
        bool showAllCombinations;
        bool lighting;
        bool swapHeld;
        bool helpHeld;
        // Unit 1 keeps its mode after it is switched off, so the value tells which square was
        // drawn last: the subtraction with GL_BLEND, or the grid's last column with GL_REPLACE.
        GLint unit1Mode;  // the last square's
    } rows[] = {
        {"three combinations", false, false, false, false, GL_BLEND},
        {"grid", true, false, false, false, GL_REPLACE},
        {"three combinations, lit, swapped", false, true, true, false, GL_BLEND},
        {"grid, lit, help shown", true, true, false, true, GL_REPLACE},
    };
    ASSERT_NO_FATAL_FAILURE(openScene());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SceneTestAccess::state(*shell().currentScene).viewBeneath = row.showAllCombinations ? ::View::grid : ::View::combinations;
        SceneTestAccess::state(*shell().currentScene).lightingOn = row.lighting;
        // Both keys are written for every row, so a key held in one row is released in the next.
        shell().keys['S'] = row.swapHeld ? 1 : 0;
        shell().keys['H'] = row.helpHeld ? 1 : 0;
        drawFrameAsTheLoopDoes(*shell().currentScene);

        GLint value = 0;
        // Checked first, because the texturing and environment queries that follow answer for the
        // active unit; with unit 1 active they would describe the wrong one.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
        EXPECT_EQ(value, GL_TEXTURE0);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
        EXPECT_EQ(value, GL_MODULATE);
        arb::glActiveTextureARB(GL_TEXTURE1_ARB);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
        EXPECT_EQ(value, row.unit1Mode);
        // Back to unit 0, or the next row's frame would start with unit 1 active, a state this
        // test itself had caused.
        arb::glActiveTextureARB(GL_TEXTURE0_ARB);

        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        // This is framebuffer blending, a separate switch from the texture environment mode of the
        // same name that unit 1 may still hold.
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        std::array<GLfloat, 4> colour{};
        glGetFloatv(GL_CURRENT_COLOR, colour.data());
        EXPECT_EQ(colour, (std::array<GLfloat, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
        glGetIntegerv(GL_MATRIX_MODE, &value);
        EXPECT_EQ(value, GL_MODELVIEW);
        std::array<GLfloat, 16> modelview{};
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
        // Compared exactly, which works because 0 and 1 have exact float values. A leftover
        // translation or scale would move whatever is drawn next.
        EXPECT_EQ(modelview, (std::array<GLfloat, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    }
}

}  // namespace
