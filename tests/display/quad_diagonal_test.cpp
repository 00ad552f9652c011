// The quad diagonal's probe on the driver the test runs on (llvmpipe, or
// softpipe or zink when the environment chooses them): it finds the cut this
// driver is known to make, a row of that cut draws its probe exactly, the
// squares then drawn by the shaders are fixed function's to the bit, lit, at
// more than one frame size; and the probe leaves OpenGL as it found it, its
// frame clear again.
#include "platform/opengl.h"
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
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The cut each driver here makes, measured with the quad of two corner
// colours; a driver not listed is held to none.
const struct {
    const char* renderer;  // the start of its GL_RENDERER
    QuadCut cut;
} knownCuts[] = {
    {"llvmpipe", QuadCut::corners02},
    {"softpipe", QuadCut::corners13},
    {"zink", QuadCut::corners13},
};

// Needs a current OpenGL context: without one glGetString returns null, and building a std::string
// from null is undefined. The tests call it only after SetUp has opened the window.
std::string rendererString() { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }

// Reads RGBA bytes from the lower-left corner, rows packed end to end. At width 517 a row is 2068
// bytes; a pack alignment of 8 would pad it to 2072 and overrun the vector, hence the alignment of
// 1.
std::vector<std::uint8_t> readFrame(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// What the probe could change, as glGet answers it.
struct GlState {
    // The values carry no names, only their order in now(): seven single values, the viewport, the
    // scissor box, then binding and environment mode for each of two units, 19 in all.
    std::vector<GLint> integers;
    std::vector<GLfloat> floats;
    std::vector<GLboolean> enabled;

    // Takes the snapshot by queries alone, apart from switching the active texture unit, which it
    // puts back. Both snapshots must come from here, since operator== matches values by position.
    static GlState now() {
        GlState state;
        GLint activeTexture = 0;
        // Kept aside because the loop over the units below changes it.
        glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &activeTexture);
        for (const GLenum name : {GL_CURRENT_PROGRAM, GL_ARRAY_BUFFER_BINDING, GL_ACTIVE_TEXTURE_ARB,
                                  GL_CLIENT_ACTIVE_TEXTURE_ARB, GL_MATRIX_MODE, GL_SHADE_MODEL, GL_DEPTH_FUNC}) {
            // A name the driver rejects leaves the value untouched, so it reads as 0 in both
            // snapshots and not as stack garbage.
            GLint value = 0;
            glGetIntegerv(name, &value);
            state.integers.push_back(value);
        }
        GLint box[4] = {};
        glGetIntegerv(GL_VIEWPORT, box);
        state.integers.insert(state.integers.end(), box, box + 4);
        glGetIntegerv(GL_SCISSOR_BOX, box);
        state.integers.insert(state.integers.end(), box, box + 4);
        // Binding, environment mode and the 2D enable belong to the active unit, so each unit is
        // made active before it is asked.
        for (const GLenum unit : {GL_TEXTURE0_ARB, GL_TEXTURE1_ARB}) {
            arb::glActiveTextureARB(unit);
            GLint value = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
            state.integers.push_back(value);
            glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
            state.integers.push_back(value);
            state.enabled.push_back(glIsEnabled(GL_TEXTURE_2D));
        }
        arb::glActiveTextureARB(static_cast<GLenum>(activeTexture));
        for (const GLenum name : {GL_CURRENT_COLOR, GL_CURRENT_NORMAL, GL_COLOR_CLEAR_VALUE}) {
            // GL_CURRENT_NORMAL fills only three of the four; the zeros keep the fourth the same
            // in each snapshot.
            GLfloat values[4] = {};
            glGetFloatv(name, values);
            state.floats.insert(state.floats.end(), values, values + 4);
        }
        for (const GLenum name : {GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX}) {
            GLfloat matrix[16] = {};
            glGetFloatv(name, matrix);
            state.floats.insert(state.floats.end(), matrix, matrix + 16);
        }
        for (const GLenum name : {GL_LIGHTING, GL_DEPTH_TEST, GL_BLEND, GL_SCISSOR_TEST, GL_LIGHT0}) {
            state.enabled.push_back(glIsEnabled(name));
        }
        return state;
    }
    // Floats are compared exactly, with no tolerance: state that is saved and restored should come
    // back bit for bit.
    bool operator==(const GlState& other) const {
        return integers == other.integers && floats == other.floats && enabled == other.enabled;
    }
};

// Prints the values in the order now() gathered them. Floats show six significant digits, so two
// states that differ further down can print alike and still compare unequal.
std::string described(const GlState& state) {
    std::ostringstream text;
    text << "integers";
    for (const GLint value : state.integers) {
        text << " " << value;
    }
    text << "; floats";
    for (const GLfloat value : state.floats) {
        text << " " << value;
    }
    text << "; enabled";
    for (const GLboolean value : state.enabled) {
        // GLboolean is a character type; without the int the stream would write an unprintable
        // character.
        text << " " << int{value};
    }
    return text.str();
}

// Opens an 800 by 600 window and holds the fixed function renderer, which serves both as the
// reference picture and as an argument to ShaderRenderer::create.
class QuadDiagonalProbe : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(openWindow(false, 800, 600));
        fixed = std::make_unique<FixedFunctionRenderer>(SceneTestAccess::textureNames(*shell().currentScene));
    }
    void TearDown() override {
        // Released before the base teardown, the reverse of SetUp's order. If SetUp stopped before
        // making the renderer, the reset does nothing.
        fixed.reset();
        ShellTest::TearDown();
    }

    // Sets the size first, so that create runs at the size under test. Sizes must fit in the 800
    // by 600 window, as pixels read from outside it are undefined. The result can be null, so
    // callers assert it.
    std::unique_ptr<ShaderRenderer> shadersFor(int width, int height) {
        shell().currentScene->resize(width, height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return ShaderRenderer::create(SceneTestAccess::textureNames(*shell().currentScene), *fixed);
    }

    std::unique_ptr<FixedFunctionRenderer> fixed;
};

TEST_F(QuadDiagonalProbe, FindsTheDriversCutAndARowThatDrawsItExactly) {
    const std::string driver = rendererString();
    // tests/with_driver.sh names the driver it chose.
    if (const char* asked = std::getenv("LAYERFOLD_TEST_DRIVER")) {
        // Compares only the beginning, so whatever follows the driver's name is ignored. It is
        // fatal because the checks below would otherwise be about another driver.
        ASSERT_EQ(driver.compare(0, std::strlen(asked), asked), 0) << "asked for " << asked << ", drawn by " << driver;
    }
    for (const auto& size : {std::pair<int, int>{800, 600}, {517, 389}}) {
        SCOPED_TRACE(driver + " at " + std::to_string(size.first) + "x" + std::to_string(size.second));
        const std::unique_ptr<ShaderRenderer> shaders = shadersFor(size.first, size.second);
        ASSERT_TRUE(shaders);
        const QuadDiagonal& diagonal = shaders->quadDiagonal();
        EXPECT_TRUE(diagonal.probed);
        EXPECT_TRUE(diagonal.reproduced) << "no row of the cut draws the probe as fixed function does; the nearest, "
                                         << quadTrianglesTable[diagonal.row].name << ", by "
                                         << diagonal.largestDifference;
        // The row that draws the probe must also belong to the cut that was read, so the two
        // findings are checked against each other.
        EXPECT_EQ(quadTrianglesTable[diagonal.row].cut, diagonal.cut);
        for (const auto& known : knownCuts) {
            if (driver.compare(0, std::strlen(known.renderer), known.renderer) == 0) {
                EXPECT_EQ(diagonal.cut, known.cut) << "the probe read another cut than this driver makes";
            }
        }
    }
}

// A lit grid square and a lit combine square, each drawn by both renderers:
// the colour lit at the corners is interpolated across the cut, so the
// wrong diagonal shows at once.
TEST_F(QuadDiagonalProbe, TheShadersLitSquaresAreFixedFunctionsToTheBit) {
    for (const auto& size : {std::pair<int, int>{800, 600}, {517, 389}}) {
        SCOPED_TRACE(rendererString() + " at " + std::to_string(size.first) + "x" + std::to_string(size.second));
        const std::unique_ptr<ShaderRenderer> shaders = shadersFor(size.first, size.second);
        ASSERT_TRUE(shaders);
        ViewSquares squares;
        squares.count = 1;
        Square& square = squares.squares[0];
        square.identity.place = {120, 80, 300};
        square.value.unit[0].on = square.value.unit[1].on = true;
        square.value.unit[0].texture = 2;
        square.value.unit[1].texture = 24;
        square.value.unit[0].mode = square.value.unit[1].mode = textureModeIndex(GL_MODULATE);
        square.value.primary = {1.0f, 1.0f, 1.0f, 1.0f};
        square.value.lit = true;
        std::vector<std::uint8_t> frames[2];
        // In the order of frames: 0 is fixed function, 1 the shaders. The pointers own nothing.
        Renderer* const renderers[2] = {fixed.get(), shaders.get()};
        for (int which = 0; which < 2; ++which) {
            // Cleared for each renderer, or the second would draw over the first one's colour and
            // depth.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glLoadIdentity();
            renderers[which]->drawSquares(squares, SquarePlacing::eachFromOrigin);
            renderers[which]->setPlainMode();
            frames[which] = readFrame(size.first, size.second);
        }
        int differing = 0;
        int lit = 0;
        for (std::size_t at = 0; at < frames[0].size(); at += 4) {
            // All four bytes count, alpha included; one unit of difference in one channel makes
            // the pixel differ.
            differing += std::memcmp(&frames[0][at], &frames[1][at], 4) != 0 ? 1 : 0;
            lit += frames[0][at] + frames[0][at + 1] + frames[0][at + 2] > 0 ? 1 : 0;
        }
        // Two black frames would also be equal, so over a tenth of fixed function's frame must
        // have colour: more than 48000 pixels at 800 by 600, 20111 at 517 by 389.
        EXPECT_GT(lit, size.first * size.second / 10) << "the square was not drawn";
        EXPECT_EQ(differing, 0) << "pixels apart, the shaders cut on "
                                << quadTrianglesTable[shaders->quadDiagonal().row].name;
    }
}

TEST_F(QuadDiagonalProbe, LeavesOpenGLAsItFoundItAndItsFrameClear) {
    shell().currentScene->resize(800, 600);
    // A state unlike the one the probe draws in.
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The reference is read back, not computed, so the driver's own rounding of the clear colour
    // is already in it.
    const std::vector<std::uint8_t> clear = readFrame(800, 600);
    arb::glActiveTextureARB(GL_TEXTURE1_ARB);
    glEnable(GL_TEXTURE_2D);
    // Each unit gets its own texture and mode, so a restore that mixes up the units shows in the
    // comparison.
    glBindTexture(GL_TEXTURE_2D, SceneTestAccess::textures(*shell().currentScene)[5]);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
    glBindTexture(GL_TEXTURE_2D, SceneTestAccess::textures(*shell().currentScene)[7]);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_BLEND);
    // Moves the current matrix off its present value, so a probe that loaded its own matrix and
    // did not restore it would be seen.
    glTranslatef(13.0f, 17.0f, 0.0f);
    const GlState before = GlState::now();

    // Called directly and not through shadersFor, whose resize and clear would fall between the
    // first snapshot and the probe.
    const std::unique_ptr<ShaderRenderer> shaders =
        ShaderRenderer::create(SceneTestAccess::textureNames(*shell().currentScene), *fixed);
    ASSERT_TRUE(shaders);
    // If no probe had run, unchanged state and a clear frame would prove nothing.
    ASSERT_TRUE(shaders->quadDiagonal().probed);

    const GlState after = GlState::now();
    EXPECT_TRUE(before == after) << "before: " << described(before) << "\nafter:  " << described(after);
    EXPECT_TRUE(readFrame(800, 600) == clear) << "the probe left its squares in the frame";
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
}

}  // namespace
