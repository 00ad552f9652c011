// The shader renderer against the fixed-function renderer on the same
// driver: every view's frame, the inspector's read-backs, a program that
// cannot be built, and the programs kept between frames.
#include "images/texture_upload.h"
#include "platform/opengl.h"
#include "platform/sdl/test_seam.h"
#include "platform/shading_functions.h"
#include "scene/equations/texture_env.h"
#include "scene/extension_probe.h"
#include "scene/render/fixed_function_renderer.h"
#include "scene/render/shader_renderer.h"
#include "shell/shell.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The window holds every viewport the frames are drawn in.
constexpr int windowWidth = 1024;
// Pixels read from outside the window are undefined in OpenGL, so a viewport larger than this in
// either direction would make the frame comparisons meaningless.
constexpr int windowHeight = 768;

struct Viewport {
    int width, height;
};
// The program's own size, the whole window, and an odd one that squeezes
// the drawing space unevenly.
constexpr Viewport viewports[] = {{800, 600}, {windowWidth, windowHeight}, {517, 389}};

// The textures the squares name, by row: the catalogue's own, and fixtures
// of ours whose alpha varies over them, with the catalogue's filtering or
// with GL_NEAREST.
enum TextureRow : std::uint32_t {
    catalogueFirst,
    catalogueSecond,
    // From this row on, the textures are made and deleted by TestTextures, whose destructor loops
    // from here to textureRowCount. A name borrowed from the scene has to stay above this line, or
    // it would be deleted with them.
    rgbaMipmapped,
    rgbMipmapped,
    rgbaNearest,
    rgbNearest,
    textureRowCount
};

// A picture whose colours and alpha change across it, and differently for
// each `seed`, so that every mode's use of the alpha shows.
std::vector<std::uint8_t> fixturePixels(int side, int channels, int seed) {
    // The pixels are packed without row padding. `side` must be at least 2, because the red and
    // alpha ramps divide by side - 1 and 2 * side - 2.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * channels);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * side + x) * channels];
            // Red ramps across the full range whatever the seed: with side 64, x = 0 gives 0 and x
            // = 63 gives 63 * 255 / 63 = 255.
            pixel[0] = static_cast<std::uint8_t>(x * 255 / (side - 1));
            // The seed shifts green and blue so that two fixtures never line up. For seed 1 and y
            // = 63, 441 + 40 = 481 wraps to 225.
            pixel[1] = static_cast<std::uint8_t>((y * 7 + seed * 40) % 256);
            pixel[2] = static_cast<std::uint8_t>(((x ^ y) * 5 + seed * 90) % 256);
            if (channels == 4) {
                // Alpha runs along the diagonal from 0 at the first texel to 255 at the opposite
                // corner: for side 64, (63 + 63) * 255 / 126. Every fixture with alpha therefore
                // covers transparent, partial and opaque texels.
                pixel[3] = static_cast<std::uint8_t>((x + y) * 255 / (2 * side - 2));
            }
        }
    }
    return pixels;
}

// Stands in for the scene's texture list, so both renderers look up the same names and alpha
// flags. It creates and deletes GL textures, so a context must be current both when it is made and
// when it is destroyed.
class TestTextures final : public TextureNames {
public:
    explicit TestTextures(const Scene& scene) {
        const GLuint* catalogue = SceneTestAccess::textures(scene);
        // The two catalogue names stay the scene's property and are only borrowed, so they are
        // usable only as long as the scene keeps them.
        rows[catalogueFirst] = {catalogue[2], false};
        rows[catalogueSecond] = {catalogue[24], false};
        rows[rgbaMipmapped] = {fixture(4, 1, false), true};
        rows[rgbMipmapped] = {fixture(3, 2, false), false};
        rows[rgbaNearest] = {fixture(4, 3, true), true};
        rows[rgbNearest] = {fixture(3, 4, true), false};
    }
    ~TestTextures() {
        // Skips the borrowed catalogue rows and deletes only what the constructor made through
        // fixture().
        for (std::uint32_t row = rgbaMipmapped; row < textureRowCount; ++row) {
            glDeleteTextures(1, &rows[row].name);
        }
    }
    GLuint textureName(std::uint32_t row) const override { return rows[row].name; }
    bool hasAlpha(std::uint32_t row) const override { return rows[row].alpha; }

private:
    struct Row {
        GLuint name;
        bool alpha;
    };
    // gluBuild2DMipmaps and glTexParameteri work on whatever is bound to GL_TEXTURE_2D, so this
    // relies on createCatalogueTexture leaving its new texture bound.
    static GLuint fixture(int channels, int seed, bool nearest) {
        constexpr int side = 64;
        const GLuint texture = createCatalogueTexture();
        const std::vector<std::uint8_t> pixels = fixturePixels(side, channels, seed);
        // A row here is 64 * 3 = 192 or 64 * 4 = 256 bytes, which already suits the default
        // alignment of 4. The setting matters once the side changes: 63 RGB texels take 189 bytes,
        // and GL would otherwise expect 192.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gluBuild2DMipmaps(GL_TEXTURE_2D, channels == 4 ? GL_RGBA8 : GL_RGB8, side, side,
                          channels == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        // Pixel store settings are context state that outlives this function, so GL's default goes
        // back for later uploads.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // With GL_NEAREST as the minifying filter only level 0 is sampled, so the smaller levels
        // built above play no part for these two rows.
        if (nearest) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        return texture;
    }
    Row rows[textureRowCount];
};

// One choice of textures and tints for the two slots. `texture` holds TextureRow values rather
// than GL names, and `name` goes into failure messages.
struct Slots {
    const char* name;
    std::uint32_t texture[2];
    Colour colour[2];
};
// Tests pick cases by index: [1], [2] and [3] are used alone below. Case 3 must keep two textures
// with alpha, because the read-back tests count on five frames from it. New cases belong at the
// end.
const Slots slotCases[] = {
    {"the catalogue's, white", {catalogueFirst, catalogueSecond}, {{1, 1, 1, 1}, {1, 1, 1, 0.8f}}},
    {"RGBA on RGB mipmapped, tinted", {rgbaMipmapped, rgbMipmapped}, {{0.8f, 0.6f, 0.4f, 1}, {0.2f, 0.5f, 0.9f, 0.8f}}},
    {"RGB on RGBA mipmapped, translucent", {rgbMipmapped, rgbaMipmapped}, {{0.3f, 0.9f, 0.7f, 0.4f}, {1, 0.1f, 0.4f, 0.3f}}},
    {"RGBA on RGBA nearest", {rgbaNearest, rgbaMipmapped}, {{0.55f, 0.25f, 1, 0.6f}, {0.9f, 0.9f, 0.2f, 1}}},
    {"RGB nearest on the catalogue's", {rgbNearest, catalogueSecond}, {{0.1f, 0.7f, 0.35f, 1}, {0.6f, 0.3f, 0.8f, 0.5f}}},
};

const char* viewName(View view) { return viewRow(view).name; }

// The viewport's pixels as bytes, rows from the bottom.
struct Frame {
    Viewport size{};
    std::vector<std::uint8_t> rgb;
};

Frame readFrame(const Viewport& size) {
    Frame frame{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size.width) * size.height * 3)};
    // Without this, GL pads each row to a multiple of 4 bytes. At width 517 a row is 1551 bytes,
    // so GL would write 1552 for each row, shift the rows and run past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());
    return frame;
}

// Where two frames differ: "" when they agree, else the largest difference,
// how many pixels differ, the first of them and the square it lies in.
std::string difference(const Frame& expected, const Frame& actual, const ViewSquares& squares) {
    int largest = 0;
    int differing = 0;
    std::size_t first = 0;
    // Both frames must have the same size, since `actual` is indexed by the length of `expected`.
    // The count goes up per channel byte, so a pixel that is off in red, green and blue adds 3.
    for (std::size_t byte = 0; byte < expected.rgb.size(); ++byte) {
        const int gap = std::abs(int{expected.rgb[byte]} - int{actual.rgb[byte]});
        // The increment happens only for a byte that differs, and the old value is 0 only for the
        // first of them. That byte's pixel is its index divided by 3: byte 7 belongs to pixel 2.
        if (gap > 0 && differing++ == 0) {
            first = byte / 3;
        }
        largest = gap > largest ? gap : largest;
    }
    if (differing == 0) {
        return "";
    }
    const int x = static_cast<int>(first % expected.size.width);
    const int y = static_cast<int>(first / expected.size.width);
    // Squares are placed in an 800 by 600 drawing space, so the pixel's centre is scaled back to
    // it. In the 517 wide viewport, pixel 258 gives 258.5 * 800 / 517 = 400, the middle.
    const float drawingX = (x + 0.5f) * 800.0f / expected.size.width;
    const float drawingY = (y + 0.5f) * 600.0f / expected.size.height;
    std::ostringstream out;
    out << "largest difference " << largest << "/255 in " << differing << " channel values; first at pixel (" << x
        << ", " << y << "): fixed " << int{expected.rgb[first * 3]} << "," << int{expected.rgb[first * 3 + 1]} << ","
        << int{expected.rgb[first * 3 + 2]} << ", shaders " << int{actual.rgb[first * 3]} << ","
        << int{actual.rgb[first * 3 + 1]} << "," << int{actual.rgb[first * 3 + 2]};
    // A null square means the pixel lies on the background, which usually points at an edge or at
    // something drawn outside its place.
    if (const Square* square = squareAt(squares, drawingX, drawingY)) {
        const SquareValue& value = square->value;
        out << ", in the square at (" << square->identity.place.x << ", " << square->identity.place.y
            << ") side " << square->identity.place.side << ": unit 0 "
            << (value.unit[0].on ? textureModeTable[value.unit[0].mode].name : "off") << ", unit 1 ";
        // The order of the tests matters: a unit that is off has no mode to name, and one that
        // combines is described by its combiner instead of by a row of textureModeTable.
        if (!value.unit[1].on) {
            out << "off";
        } else if (value.unit[1].combine) {
            out << "combine function row " << value.unit[1].combiner.rgbFunction << " scale "
                << value.unit[1].combiner.rgbScale;
        } else {
            out << textureModeTable[value.unit[1].mode].name;
        }
        out << (value.lit ? ", lit" : ", unlit");
    } else {
        out << ", outside every square";
    }
    return out.str();
}

// Holds both renderers over one set of textures in one context, so a test can draw the same
// squares with each and compare the frames byte for byte.
class ShaderRendererTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A fatal failure inside openWindow returns only from openWindow. The wrapper makes SetUp
        // stop too, before anything touches a scene or a context that may not be there.
        ASSERT_NO_FATAL_FAILURE(openWindow(false, windowWidth, windowHeight));
        scene = shell().currentScene.get();
        ASSERT_NE(scene, nullptr);
        // The order follows the dependencies: the textures need the open window's context, both
        // renderers are given the textures, and the shader renderer is also given the
        // fixed-function one to fall back on.
        textures = std::make_unique<TestTextures>(*scene);
        fixed = std::make_unique<FixedFunctionRenderer>(*textures);
        shaders = ShaderRenderer::create(*textures, *fixed);
        ASSERT_NE(shaders, nullptr) << "no shader renderer on " << glGetString(GL_VERSION);
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, while the context is still there, so neither
        // renderer outlives the textures it was given.
        shaders.reset();
        fixed.reset();
        textures.reset();
        // `scene` is still null when SetUp stopped early, and TearDown runs all the same.
        if (scene) {
            scene->resize(windowWidth, windowHeight);
        }
        ShellTest::TearDown();
    }

    // The frame of `squares` drawn by `renderer` alone, as the scene draws it.
    Frame drawnFrame(Renderer& renderer, const ViewSquares& squares, View view, const Viewport& size) {
        // Both renderers draw into the same buffer, so without the clear a renderer that drew
        // nothing would still show the other's frame and pass.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        renderer.drawSquares(squares, viewRow(view).placing);
        // Ends the drawing in the state the rest of the scene expects, so the next renderer to
        // draw does not inherit this one's modes.
        renderer.setPlainMode();
        return readFrame(size);
    }

    // Builds the squares once per case, so both renderers get the same list and a difference can
    // only come from how they draw it.
    static ViewSquares squaresOf(View view, const Slots& slots, bool lit) {
        ViewInputs inputs;
        for (int slot = 0; slot < 2; ++slot) {
            inputs.unitTexture[slot] = slots.texture[slot];
            inputs.slotColour[slot] = slots.colour[slot];
        }
        inputs.lit = lit;
        ViewSquares squares;
        makeViewSquares(view, inputs, squares);
        return squares;
    }

    // Owned by the shell and only borrowed here. It stays null until SetUp has opened the window.
    Scene* scene = nullptr;
    std::unique_ptr<TestTextures> textures;
    std::unique_ptr<FixedFunctionRenderer> fixed;
    std::unique_ptr<ShaderRenderer> shaders;
};

TEST_F(ShaderRendererTest, EveryViewsFrameIsTheFixedFunctionFrame) {
    for (const Viewport& size : viewports) {
        // drawnFrame reads back a size but does not set one, so the viewport has to be changed
        // here first.
        scene->resize(size.width, size.height);
        for (int row = 0; row < viewCount; ++row) {
            const View view = viewTable[row].view;
            for (const Slots& slots : slotCases) {
                for (const bool lit : {false, true}) {
                    const ViewSquares squares = squaresOf(view, slots, lit);
                    const Frame expected = drawnFrame(*fixed, squares, view, size);
                    const Frame actual = drawnFrame(*shaders, squares, view, size);
                    // The comparison has no tolerance: a single channel off by 1/255 gives a
                    // non-empty text, which the failure then prints beside the view, slots and
                    // lighting.
                    EXPECT_EQ(difference(expected, actual, squares), "")
                        << viewName(view) << ", " << slots.name << (lit ? ", lit" : ", unlit") << ", at "
                        << size.width << " x " << size.height;
                }
            }
        }
    }
}

// The inspector's read-backs of one square as the inspector makes them,
// each frame read after its draw.
std::vector<Frame> readBackFrames(Renderer& renderer, const Square& square, const TextureNames& textures,
                                  const Viewport& size) {
    std::vector<Frame> frames;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The primary colour comes first and outside the texel bracket: beginTexelsAlone is called
    // once after it, and setPlainMode ends the whole run.
    renderer.drawPrimaryAlone(square, square.value.lit);
    frames.push_back(readFrame(size));
    renderer.beginTexelsAlone();
    // Unit 1 is skipped when it is off, so the number of frames depends on the square: one for the
    // primary colour, one for each unit that is on, and one more for each of those units whose
    // texture has alpha. That is 5 at most and 2 at least.
    for (int unit = 0; unit < (square.value.unit[1].on ? 2 : 1); ++unit) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer.drawTexelAlone(square, unit);
        frames.push_back(readFrame(size));
        if (textures.hasAlpha(square.value.unit[unit].texture)) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // This call takes no unit, so it has to come straight after drawTexelAlone for the
            // unit whose alpha is wanted. The frame is read before endTexelAlphaAlone, which must
            // run before the next texel is drawn.
            renderer.drawTexelAlphaAlone(square);
            frames.push_back(readFrame(size));
            renderer.endTexelAlphaAlone();
        }
    }
    renderer.setPlainMode();
    return frames;
}

// Indexed by the position in readBackFrames' result. The names line up only when unit 0's texture
// has alpha; otherwise the third frame would already be unit 1's texel.
const char* const readBackNames[] = {"primary alone", "unit 0's texel", "unit 0's texel alpha", "unit 1's texel",
                                     "unit 1's texel alpha"};

TEST_F(ShaderRendererTest, ASquareWithOneUnitIsDrawnUnlitAsTheFixedFunctionRendererDrawsIt) {
    ViewSquares squares = squaresOf(View::combinations, slotCases[1], true);
    for (int index = 0; index < squares.count; ++index) {
        Square& square = squares.squares[index];
        if (!square.value.unit[1].on) {
            // Sets the flag on the squares whose unit 1 is off, whatever makeViewSquares chose for
            // them, so both renderers have to deal with a lit square of one unit.
            square.value.lit = true;
        }
    }
    const Frame expected = drawnFrame(*fixed, squares, View::combinations, viewports[0]);
    EXPECT_EQ(difference(expected, drawnFrame(*shaders, squares, View::combinations, viewports[0]), squares), "");
    const std::vector<Frame> expectedAlone = readBackFrames(*fixed, squares.squares[0], *textures, viewports[0]);
    EXPECT_EQ(difference(expectedAlone[0], readBackFrames(*shaders, squares.squares[0], *textures, viewports[0])[0],
                         squares),
              "");
}

TEST_F(ShaderRendererTest, TheInspectorsReadBacksAreTheFixedFunctionOnes) {
    // Both textures with alpha of their own, so every read-back is drawn.
    const Slots& slots = slotCases[3];
    for (const Viewport& size : {viewports[0], viewports[2]}) {
        scene->resize(size.width, size.height);
        for (int row = 0; row < viewCount; ++row) {
            const View view = viewTable[row].view;
            for (const bool lit : {false, true}) {
                const ViewSquares squares = squaresOf(view, slots, lit);
                for (int index = 0; index < squares.count; ++index) {
                    const Square& square = squares.squares[index];
                    const std::vector<Frame> expected = readBackFrames(*fixed, square, *textures, size);
                    const std::vector<Frame> actual = readBackFrames(*shaders, square, *textures, size);
                    // Asserted rather than expected, because the loop below indexes both lists by
                    // the same step.
                    ASSERT_EQ(actual.size(), expected.size());
                    // One primary frame and two for each unit: 1 + 2 * 2 = 5, or 3 when unit 1 is
                    // off. It also keeps `step` within readBackNames.
                    ASSERT_EQ(expected.size(), square.value.unit[1].on ? 5u : 3u);
                    for (std::size_t step = 0; step < expected.size(); ++step) {
                        EXPECT_EQ(difference(expected[step], actual[step], squares), "")
                            << readBackNames[step] << " of square " << index << " of " << viewName(view)
                            << (lit ? ", lit" : ", unlit") << ", at " << size.width << " x " << size.height;
                    }
                }
            }
        }
    }
}

// What the fixed pipeline holds that the text and the cross are drawn with.
struct PipelineState {
    // A new field has to be added in three places: here with its query in pipelineState(), in
    // operator==, and in the printer. One left out of operator== would never fail a test.
    GLint activeUnit, unit0Mode, unit0Texturing, unit1Texturing, lighting, program, arrayBuffer;
    GLint positionArray;

    bool operator==(const PipelineState& other) const {
        return activeUnit == other.activeUnit && unit0Mode == other.unit0Mode &&
               unit0Texturing == other.unit0Texturing && unit1Texturing == other.unit1Texturing &&
               lighting == other.lighting && program == other.program && arrayBuffer == other.arrayBuffer &&
               positionArray == other.positionArray;
    }
};

// gtest prints both states through this when they differ. std::hex stays in force on the stream,
// so std::dec is needed before the plain numbers.
std::ostream& operator<<(std::ostream& out, const PipelineState& state) {
    return out << "active unit " << std::hex << state.activeUnit << ", unit 0 mode " << state.unit0Mode << std::dec
               << ", unit 0 texturing " << state.unit0Texturing << ", unit 1 texturing " << state.unit1Texturing
               << ", lighting " << state.lighting << ", program " << state.program << ", array buffer "
               << state.arrayBuffer << ", attribute 0's array " << state.positionArray;
}

PipelineState pipelineState() {
    PipelineState state{};
    // The active unit is noted before anything else, because the next step changes it to look at
    // unit 1.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &state.activeUnit);
    arb::glActiveTextureARB(GL_TEXTURE1_ARB);
    state.unit1Texturing = glIsEnabled(GL_TEXTURE_2D);
    // glIsEnabled and glGetTexEnviv answer for the active unit, so the unit that was found active
    // goes back before the next queries. Their results describe unit 0 as long as unit 0 was
    // active, and activeUnit is compared as well. Restoring it also keeps the query from
    // disturbing what it measures.
    arb::glActiveTextureARB(static_cast<GLenum>(state.activeUnit));
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &state.unit0Mode);
    state.unit0Texturing = glIsEnabled(GL_TEXTURE_2D);
    state.lighting = glIsEnabled(GL_LIGHTING);
    glGetIntegerv(GL_CURRENT_PROGRAM, &state.program);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &state.arrayBuffer);
    // The gl2 names are function pointers that stay empty until the shading functions are loaded,
    // so pipelineState() must not be called before that.
    gl2::glGetVertexAttribiv(positionAttribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &state.positionArray);
    return state;
}

TEST_F(ShaderRendererTest, LeavesTheFixedPipelineAsTheFixedFunctionRendererDoes) {
    const Slots& slots = slotCases[3];
    for (int row = 0; row < viewCount; ++row) {
        const View view = viewTable[row].view;
        const ViewSquares squares = squaresOf(view, slots, true);
        // Lambdas without captures convert to plain function pointers, so everything they use is
        // passed in as a parameter.
        const struct {
            const char* after;
            void (*draw)(Renderer& renderer, const ViewSquares& squares, const TextureNames& textures, View view);
        } steps[] = {
            {"the view's squares and the plain mode",
             [](Renderer& renderer, const ViewSquares& list, const TextureNames&, View shown) {
                 renderer.drawSquares(list, viewRow(shown).placing);
                 renderer.setPlainMode();
             }},
            {"the read-backs of the last square",
             [](Renderer& renderer, const ViewSquares& list, const TextureNames& names, View) {
                 readBackFrames(renderer, list.squares[list.count - 1], names, viewports[0]);
             }},
        };
        for (const auto& step : steps) {
            // The fixed-function renderer goes first, and the state it leaves is the expectation.
            // The shader renderer then does the same work and has to end in the same state.
            step.draw(*fixed, squares, *textures, view);
            const PipelineState expected = pipelineState();
            step.draw(*shaders, squares, *textures, view);
            EXPECT_EQ(pipelineState(), expected) << "after " << step.after << " of " << viewName(view);
        }
    }
}

// The states of `squares` not among `seen`, each once, added to `seen`.
int newStates(const ViewSquares& squares, const TextureNames& textures, std::vector<ShaderState>& seen) {
    int added = 0;
    for (int index = 0; index < squares.count; ++index) {
        // Derives the state as the tests expect the renderer to see it, which gives a count of
        // programs independent of programsBuilt().
        const ShaderState state = shaderStateOf(squares.squares[index].value, textures);
        bool known = false;
        for (const ShaderState& other : seen) {
            known = known || sameProgram(state, other);
        }
        if (!known) {
            // Added at once, so repeats within the same view count once too. With A already seen,
            // squares in states A, B, C, B return 2.
            seen.push_back(state);
            ++added;
        }
    }
    return added;
}

TEST_F(ShaderRendererTest, BuildsEachStatesProgramOnceAtItsFirstFrame) {
    std::vector<ShaderState> seen;
    for (int row = 0; row < viewCount; ++row) {
        const View view = viewTable[row].view;
        for (const bool lit : {false, true}) {
            const ViewSquares squares = squaresOf(view, slotCases[1], lit);
            // Read before the draw, so the check is on the growth alone and programs built earlier
            // do not matter.
            const int before = shaders->programsBuilt();
            const int added = newStates(squares, *textures, seen);
            drawnFrame(*shaders, squares, view, viewports[0]);
            EXPECT_EQ(shaders->programsBuilt(), before + added)
                << "the first frame of " << viewName(view) << (lit ? ", lit" : ", unlit");
            drawnFrame(*shaders, squares, view, viewports[0]);
            EXPECT_EQ(shaders->programsBuilt(), before + added)
                << "the second frame of " << viewName(view) << (lit ? ", lit" : ", unlit");
        }
    }
    // Two lightings for every pair of modes in the grid. This shows that the loop really met many
    // states and did not pass by expecting 0 new programs each time.
    EXPECT_GT(shaders->programsBuilt(), 2 * textureModeCount * textureModeCount);
}

TEST_F(ShaderRendererTest, CyclingEveryViewLitAndUnlitLinksNoProgramAgain) {
    std::vector<ViewSquares> cycle;
    std::vector<ShaderState> seen;
    // The quad diagonal's probe has drawn with programs of its own.
    const int probed = shaders->programsBuilt();
    int states = 0;
    for (int row = 0; row < viewCount; ++row) {
        for (const bool lit : {false, true}) {
            // Each view puts two entries in the list, unlit and then lit, which is why the drawing
            // loop finds the view at index / 2: entry 5 is row 2, lit.
            cycle.push_back(squaresOf(viewTable[row].view, slotCases[1], lit));
            states += newStates(cycle.back(), *textures, seen);
        }
    }
    for (const char* round : {"first", "second", "third"}) {
        for (std::size_t index = 0; index < cycle.size(); ++index) {
            drawnFrame(*shaders, cycle[index], viewTable[index / 2].view, viewports[0]);
        }
        // The total is the same after each round: the first builds every state once and the later
        // two add nothing. This holds only while the default cache has room for all of them.
        EXPECT_EQ(shaders->programsBuilt(), probed + states) << "after the " << round << " round of every view, lit and unlit";
    }
}

TEST_F(ShaderRendererTest, KeepsTheMostRecentProgramsWhenStatesOutnumberTheCache) {
    // Fewer than three grids' states.
    constexpr int programsKept = 64;
    // Replaces the fixture's renderer with one that keeps at most 64 programs. Its build count is
    // its own, so the probe's share is read again below.
    shaders = ShaderRenderer::create(*textures, *fixed, programsKept);
    ASSERT_NE(shaders, nullptr);
    const View grid = View::grid;
    // Three grids of different states: more than the cache holds.
    const ViewSquares grids[] = {squaresOf(grid, slotCases[1], false), squaresOf(grid, slotCases[1], true),
                                 squaresOf(grid, slotCases[2], false)};
    std::vector<ShaderState> seen;
    // The quad diagonal's probe has drawn with programs of its own.
    const int probed = shaders->programsBuilt();
    int states = 0;
    for (const ViewSquares& squares : grids) {
        states += newStates(squares, *textures, seen);
        const Frame expected = drawnFrame(*fixed, squares, grid, viewports[0]);
        EXPECT_EQ(difference(expected, drawnFrame(*shaders, squares, grid, viewports[0]), squares), "");
    }
    // Without more states than places nothing would be evicted, and the checks below would prove
    // nothing.
    ASSERT_GT(states, programsKept);
    ASSERT_EQ(shaders->programsBuilt(), probed + states);
    // The last grid's programs are the most recent: all still there.
    drawnFrame(*shaders, grids[2], grid, viewports[0]);
    // No new builds means eviction took the older grids' programs. Throwing out recent ones would
    // show here as a higher count.
    EXPECT_EQ(shaders->programsBuilt(), probed + states);
    // The first grid's oldest went; they are built again, and draw as before.
    const Frame expected = drawnFrame(*fixed, grids[0], grid, viewports[0]);
    const Frame again = drawnFrame(*shaders, grids[0], grid, viewports[0]);
    // Only a lower bound, since the test does not fix how many of the first grid's programs were
    // evicted.
    EXPECT_GT(shaders->programsBuilt(), probed + states);
    EXPECT_EQ(difference(expected, again, grids[0]), "");
}

// A unit 1 in GL_ADD gets a fragment shader no compiler takes.
bool addsOnUnit1(const ShaderState& state) {
    // The mode counts only for a unit that is on and does not combine, so both are checked before
    // it indexes textureModeTable.
    const UnitSetting& unit = state.value.unit[1];
    return unit.on && !unit.combine && textureModeTable[unit.mode].value == GL_ADD;
}
void breakAddOnUnit1(const ShaderState& state, GlslProgram& program) {
    // Replaces the fragment source and leaves the vertex source alone. The condition is the same
    // predicate the test uses to predict failures, so the two cannot drift apart.
    if (addsOnUnit1(state)) {
        program.fragment = "this is no shader;\n";
    }
}
// Appends to the vertex source whatever the state, so the programs for read-backs fail as well.
void breakEveryProgram(const ShaderState&, GlslProgram& program) { program.vertex += "not a statement\n"; }

// Has to match the wording the renderer logs. If that changes, the count drops to 0 and the
// first-frame checks fail.
constexpr const char* failureLine = "A shader program could not be built";

int occurrences(const std::string& text, const char* line) {
    int count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(ShaderRendererTest, AProgramThatCannotBeBuiltIsDrawnByFixedFunctionAndLoggedOnce) {
    // `fails` must pick exactly the states whose source `rewrite` breaks, since the expected
    // number of log lines is computed from it.
    const struct {
        const char* name;
        SourceRewrite rewrite;
        bool (*fails)(const ShaderState& state);
        bool readBacksFail;
    } cases[] = {
        {"GL_ADD on unit 1 broken", breakAddOnUnit1, addsOnUnit1, false},
        {"every program broken", breakEveryProgram, [](const ShaderState&) { return true; }, true},
    };
    for (const auto& broken : cases) {
        // A fresh renderer for each case, so no program built and no failure logged in the
        // previous case carries over.
        shaders = ShaderRenderer::create(*textures, *fixed);
        ASSERT_NE(shaders, nullptr);
        // Set after create(), so whatever the renderer draws while it is being made uses intact
        // sources.
        shaders->setSourceRewrite(broken.rewrite);
        // A state logged in one view is not logged again in the next.
        std::vector<ShaderState> failing;
        for (int row = 0; row < viewCount; ++row) {
            const View view = viewTable[row].view;
            const ViewSquares squares = squaresOf(view, slotCases[1], true);
            const std::size_t failedBefore = failing.size();
            for (int index = 0; index < squares.count; ++index) {
                const ShaderState state = shaderStateOf(squares.squares[index].value, *textures);
                bool known = false;
                for (const ShaderState& other : failing) {
                    known = known || sameProgram(state, other);
                }
                // A state is listed once across all views. The growth of the list during one view
                // is the number of log lines its first frame should give.
                if (broken.fails(state) && !known) {
                    failing.push_back(state);
                }
            }
            const Frame expected = drawnFrame(*fixed, squares, view, viewports[0]);
            for (const int frame : {1, 2}) {
                // The capture surrounds only the shader renderer's draw, so nothing else written
                // to stderr is counted.
                testing::internal::CaptureStderr();
                const Frame actual = drawnFrame(*shaders, squares, view, viewports[0]);
                const std::string log = testing::internal::GetCapturedStderr();
                EXPECT_EQ(difference(expected, actual, squares), "")
                    << broken.name << ", frame " << frame << " of " << viewName(view);
                // If `failing` grows from 3 to 5 in this view, frame 1 must log 2 lines and frame
                // 2 none. The picture has to match in both, because the fixed-function renderer
                // draws the failed squares each time.
                EXPECT_EQ(occurrences(log, failureLine), frame == 1 ? static_cast<int>(failing.size() - failedBefore) : 0)
                    << broken.name << ", frame " << frame << " of " << viewName(view) << ", its log:\n" << log;
            }
        }
        // The read-backs of a square whose own program fails.
        const ViewSquares squares = squaresOf(View::combinations, slotCases[3], true);
        const Square& addition = squares.squares[3];
        // The square is picked by position, so this stops the test if the combinations are
        // reordered and the fourth no longer adds on unit 1.
        ASSERT_TRUE(addsOnUnit1(shaderStateOf(addition.value, *textures)));
        const std::vector<Frame> expected = readBackFrames(*fixed, addition, *textures, viewports[0]);
        for (const int round : {1, 2}) {
            testing::internal::CaptureStderr();
            const std::vector<Frame> actual = readBackFrames(*shaders, addition, *textures, viewports[0]);
            const std::string log = testing::internal::GetCapturedStderr();
            ASSERT_EQ(actual.size(), expected.size());
            for (std::size_t step = 0; step < expected.size(); ++step) {
                EXPECT_EQ(difference(expected[step], actual[step], squares), "")
                    << broken.name << ", " << readBackNames[step] << ", round " << round;
            }
            // Its read-backs are states of their own: logged at their first round only.
            EXPECT_EQ(occurrences(log, failureLine) > 0, broken.readBacksFail && round == 1)
                << broken.name << ", read-backs round " << round << ", their log:\n" << log;
        }
    }
}

TEST_F(ShaderRendererTest, IsNotMadeWhereTheEntryPointsAreNotDelivered) {
    shaders.reset();
    // The count -1 refuses every call until clearFailures, so none of the entry points can be
    // loaded.
    platform_seam::failCall("wglGetProcAddress", -1);
    // An EXPECT, so the test goes on to clearFailures even when this fails. This fixture's own
    // TearDown does not lift the refusal.
    EXPECT_EQ(ShaderRenderer::create(*textures, *fixed), nullptr);
    platform_seam::clearFailures();
    // A second try has to succeed, which shows that the failed one left nothing behind that blocks
    // loading.
    shaders = ShaderRenderer::create(*textures, *fixed);
    EXPECT_NE(shaders, nullptr);
}

}  // namespace
