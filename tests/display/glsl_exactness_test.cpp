// The generated GLSL draws what the fixed-function pipeline draws, pixel for
// pixel: for a table of square values, one square is drawn with the units set
// by glTexEnv and again with the program generated for its state, into a
// framebuffer object that keeps alpha, and the two readings must not differ
// at all for every state the views and the inspector draw (the general
// combiner beyond them: by one step at most, see caseGroups). Over both
// texture kinds, three filters, the catalogue's textures, three sets of
// colours, lit and unlit, at two framebuffer sizes.
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/extension_probe.h"
#include "scene/output/frame_capture.h"
#include "scene/shaders/glsl_program.h"
#include "shell/shell.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"
#include "text/drawing_space.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The OpenGL 2.0 calls the test makes itself.
struct ShaderCalls {
    // All entry points start null and may be called only after load() has returned true.
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLGETSHADERIVPROC getShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC getShaderInfoLog = nullptr;
    PFNGLDELETESHADERPROC deleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    PFNGLBINDATTRIBLOCATIONPROC bindAttribLocation = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC getProgramInfoLog = nullptr;
    PFNGLDELETEPROGRAMPROC deleteProgram = nullptr;
    PFNGLUSEPROGRAMPROC useProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
    PFNGLUNIFORM1IPROC uniform1i = nullptr;
    PFNGLUNIFORM4FVPROC uniform4fv = nullptr;
    PFNGLUNIFORMMATRIX4FVPROC uniformMatrix4fv = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC vertexAttribPointer = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC enableVertexAttribArray = nullptr;
    PFNGLDISABLEVERTEXATTRIBARRAYPROC disableVertexAttribArray = nullptr;

    // Needs the window's context to be current. The && chain stops at the first name the driver
    // does not deliver, so after a false return the later members are still null.
    bool load() {
        const auto take = [](auto& entry, const char* name) {
            // The function type is taken from the member itself, so a pointer and its cast cannot
            // disagree; only the name string has to be right.
            entry = glEntryPoint<std::remove_reference_t<decltype(entry)>>(name);
            return entry != nullptr;
        };
        return take(createShader, "glCreateShader") && take(shaderSource, "glShaderSource") &&
               take(compileShader, "glCompileShader") && take(getShaderiv, "glGetShaderiv") &&
               take(getShaderInfoLog, "glGetShaderInfoLog") && take(deleteShader, "glDeleteShader") &&
               take(createProgram, "glCreateProgram") && take(attachShader, "glAttachShader") &&
               take(bindAttribLocation, "glBindAttribLocation") && take(linkProgram, "glLinkProgram") &&
               take(getProgramiv, "glGetProgramiv") && take(getProgramInfoLog, "glGetProgramInfoLog") &&
               take(deleteProgram, "glDeleteProgram") && take(useProgram, "glUseProgram") &&
               take(getUniformLocation, "glGetUniformLocation") && take(uniform1i, "glUniform1i") &&
               take(uniform4fv, "glUniform4fv") && take(uniformMatrix4fv, "glUniformMatrix4fv") &&
               take(vertexAttribPointer, "glVertexAttribPointer") &&
               take(enableVertexAttribArray, "glEnableVertexAttribArray") &&
               take(disableVertexAttribArray, "glDisableVertexAttribArray");
    }
};

// A case of the table: a square's value and what kind of texture each unit
// has.
struct ExactCase {
    // The primary colour, the environment colours and the lit flag are left unset here;
    // differences() fills them in for each drawing.
    SquareValue value;
    bool rgbaTexture[2];
};

// Settings hold positions in the mode and function tables rather than OpenGL values, so the two
// helpers translate; setFixedFunctionUnit goes back through the same tables.
int mode(GLint value) { return textureModeIndex(value); }
int function(GLint value) { return combineFunctionIndex(value); }

UnitSetting modeUnit(int row) {
    UnitSetting unit;
    unit.on = true;
    unit.mode = row;
    return unit;
}

// With `combine` set, the unit's `mode` is not read, so it keeps its default.
UnitSetting combineUnit(const CombinerSetting& combiner) {
    UnitSetting unit;
    unit.on = true;
    unit.combine = true;
    unit.combiner = combiner;
    return unit;
}

// Which pairs of texture kinds a case is drawn with.
enum class Kinds { everyPair, sameOnBoth };

// The case with both kinds of texture on each unit (or the same kind on
// both); where unit 1 is off, the two of unit 0.
void addOverKinds(std::vector<ExactCase>& cases, const UnitSetting& unit0, const UnitSetting& unit1,
                  Kinds kinds = Kinds::everyPair) {
    // Bit 0: unit 0's texture has alpha; bit 1: unit 1's.
    const std::vector<int> pairs = !unit1.on ? std::vector<int>{0, 1}
                                   : kinds == Kinds::everyPair ? std::vector<int>{0, 1, 2, 3}
                                                               : std::vector<int>{0, 3};
    // Each number is a two-bit mask: 2 means unit 0 has an RGB texture and unit 1 one with alpha.
    // With unit 1 off its bit would change nothing drawn, so only 0 and 1 are listed.
    for (const int pair : pairs) {
        ExactCase exact{};
        exact.value.unit[0] = unit0;
        exact.value.unit[1] = unit1;
        exact.rgbaTexture[0] = (pair & 1) != 0;
        exact.rgbaTexture[1] = (pair & 2) != 0;
        cases.push_back(exact);
    }
}

std::vector<ExactCase> modePairCases() {
    std::vector<ExactCase> cases;
    // Every mode on unit 0 meets every mode on unit 1, and each pair is taken with all four
    // combinations of texture kinds.
    for (int row = 0; row < textureModeCount; ++row) {
        for (int column = 0; column < textureModeCount; ++column) {
            addOverKinds(cases, modeUnit(row), modeUnit(column));
        }
    }
    return cases;
}

std::vector<ExactCase> combineViewCases() {
    std::vector<ExactCase> cases;
    for (int column = 0; column < combineFunctionCount; ++column) {
        for (const float scale : combineScales) {
            // Unit 0 stays at GL_MODULATE, so the combiner on unit 1 receives a previous colour
            // that already mixes the primary colour with a texel.
            addOverKinds(cases, modeUnit(mode(GL_MODULATE)), combineUnit(combineViewSetting(column, scale)));
        }
    }
    return cases;
}

// Every source with every operand in every argument of GL_INTERPOLATE (which
// reads all three), for RGB and alpha; every alpha function at each alpha
// scale; GL_DOT3_RGBA's alpha at its alpha scale; each on unit 1 after
// GL_MODULATE and on unit 0 alone; and a combiner on unit 0 before a mode.
std::vector<ExactCase> generalCombinerCases() {
    std::vector<CombinerSetting> settings;
    // One argument is varied at a time and the other two keep their defaults, giving 3 * 4 * 4 =
    // 48 settings instead of every combination of three arguments.
    for (int argument = 0; argument < 3; ++argument) {
        for (int source = 0; source < 4; ++source) {
            for (int operand = 0; operand < 4; ++operand) {
                CombinerSetting setting;
                setting.rgbFunction = function(GL_INTERPOLATE_ARB);
                setting.alphaFunction = function(GL_INTERPOLATE_ARB);
                setting.rgbSource[argument] = static_cast<CombineSource>(source);
                setting.rgbOperand[argument] = static_cast<CombineOperand>(operand);
                setting.alphaSource[argument] = static_cast<CombineSource>(source);
                // An alpha argument takes only the alpha operands.
                setting.alphaOperand[argument] =
                    operand % 2 == 0 ? CombineOperand::alpha : CombineOperand::oneMinusAlpha;
                settings.push_back(setting);
            }
        }
    }
    for (int alphaFunction = 0; alphaFunction < combineFunctionCount; ++alphaFunction) {
        // A function without an alpha entry in the table cannot be given to GL_COMBINE_ALPHA_ARB,
        // so it is left out here; the dot products are covered by the next loop and by the combine
        // view's cases.
        if (combineFunctionTable[alphaFunction].alpha == nullptr) {
            continue;
        }
        for (const float scale : combineScales) {
            CombinerSetting setting;
            // The RGB half is held fixed while the alpha function and its scale change, so a
            // difference in this group points to the alpha half.
            setting.rgbFunction = function(GL_ADD_SIGNED_ARB);
            setting.alphaFunction = alphaFunction;
            setting.alphaSource[1] = CombineSource::constant;
            setting.alphaSource[2] = CombineSource::primaryColour;
            setting.alphaScale = scale;
            settings.push_back(setting);
        }
    }
    for (const float rgbScale : combineScales) {
        for (const float alphaScale : combineScales) {
            CombinerSetting setting = combineViewSetting(function(GL_DOT3_RGBA_ARB), rgbScale);
            // Overrides the alpha scale that combineViewSetting chose, so that the two scales also
            // occur with unequal values.
            setting.alphaScale = alphaScale;
            settings.push_back(setting);
        }
    }
    std::vector<ExactCase> cases;
    // Used as a unit that is switched off, which relies on the default setting having `on` false.
    UnitSetting off;
    for (const CombinerSetting& setting : settings) {
        // After GL_MODULATE only the pairs 0 and 3 are drawn, and alone the kinds 0 and 1, so each
        // setting adds four cases instead of six.
        addOverKinds(cases, modeUnit(mode(GL_MODULATE)), combineUnit(setting), Kinds::sameOnBoth);
        addOverKinds(cases, combineUnit(setting), off);
    }
    for (int rgbFunction = 0; rgbFunction < combineFunctionCount; ++rgbFunction) {
        // These run the other way round: the combiner's result becomes the incoming colour of a
        // plain mode on unit 1, so an error in the value passed between units would show.
        for (const GLint after : {GL_ADD, GL_BLEND, GL_DECAL}) {
            CombinerSetting setting = combineViewSetting(rgbFunction, 1.0f);
            setting.rgbSource[0] = CombineSource::primaryColour;
            addOverKinds(cases, combineUnit(setting), modeUnit(mode(after)), Kinds::sameOnBoth);
        }
    }
    return cases;
}

// The inspector's read-backs (primary colour alone, a texel alone, a texel's
// alpha as its colour) and the previews (unit 0 alone in GL_MODULATE).
std::vector<ExactCase> readBackAndPreviewCases() {
    std::vector<ExactCase> cases;
    UnitSetting off;
    addOverKinds(cases, off, off);
    addOverKinds(cases, modeUnit(mode(GL_REPLACE)), off);
    // GL_REPLACE with the alpha operand copies the first argument's alpha into red, green and
    // blue, so a texel with alpha 0.4 gives the colour (0.4, 0.4, 0.4).
    CombinerSetting alphaAsColour;
    alphaAsColour.rgbFunction = function(GL_REPLACE);
    alphaAsColour.alphaFunction = function(GL_MODULATE);
    alphaAsColour.rgbOperand[0] = CombineOperand::alpha;
    addOverKinds(cases, combineUnit(alphaAsColour), off);
    addOverKinds(cases, modeUnit(mode(GL_MODULATE)), off);
    return cases;
}

// The colours the square is drawn with: the primary colour and each unit's
// environment colour.
struct ColourSet {
    Colour primary;
    Colour environment[2];
};
// The first set is white with zero constants. In the other two, the four channels of each colour
// all differ, so reading the wrong channel changes the result.
const ColourSet colourSets[] = {
    {{1.0f, 1.0f, 1.0f, 1.0f}, {{0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}}},
    {{0.8f, 0.5f, 0.25f, 0.6f}, {{0.2f, 0.7f, 0.9f, 0.35f}, {0.6f, 0.3f, 0.8f, 0.75f}}},
    {{0.33f, 0.9f, 0.1f, 0.45f}, {{0.93f, 0.13f, 0.47f, 0.21f}, {0.1f, 0.55f, 0.4f, 0.9f}}},
};

// Where the textures come from and how they are sampled.
struct TextureChoice {
    const char* name;
    // The catalogue row's 0 is a placeholder: differences() sets filters only on the test's own
    // textures and leaves the scene's as they are.
    GLint minFilter;   // of the test's own textures
    bool catalogue;    // the scene's catalogue (RGB, mipmapped as the program does)
    bool always;       // also for the large tables, where the filters take too long
};
// The rows marked `always` are the first and third; they are the ones used when a case group does
// not ask for every choice.
const TextureChoice textureChoices[] = {
    {"own, GL_NEAREST", GL_NEAREST, false, true},
    {"own, GL_LINEAR_MIPMAP_NEAREST", GL_LINEAR_MIPMAP_NEAREST, false, false},
    {"own, GL_LINEAR_MIPMAP_LINEAR", GL_LINEAR_MIPMAP_LINEAR, false, true},
    {"catalogue", 0, true, false},
};

// A texture of the test's own: every channel changing across it at its own
// rate, through 0 and 255; with alpha of its own when asked.
GLuint ownTexture(int seed, bool alpha) {
    constexpr int side = 64;
    const int channels = alpha ? 4 : 3;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side * side * channels));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint8_t* texel = pixels.data() + (y * side + x) * channels;
            // The remainder runs to 299 and is capped at 255, which leaves flat stretches at full
            // value: in row 0, x = 30 gives 270 and is stored as 255.
            texel[0] = static_cast<std::uint8_t>(std::min(255, (x * 9 + y * seed) % 300));
            texel[1] = static_cast<std::uint8_t>((x * x * (seed + 1) + y * 3) & 255);
            // The remainder reaches 269, so the value can fall to -14; the conversion to a byte
            // then wraps it, and -14 is stored as 242.
            texel[2] = static_cast<std::uint8_t>(std::min(255, 255 - (y * 7 + x * 2 * seed) % 270));
            if (alpha) {
                texel[3] = static_cast<std::uint8_t>(std::min(255, (x * 5 + y * 13 + seed * 17) % 280));
            }
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The whole chain of levels is built because a texture without it is incomplete under the
    // mipmap filters and would not be applied. The sized formats ask for eight bits per channel,
    // and OpenGL copies the pixels, so the vector may go out of scope.
    gluBuild2DMipmaps(GL_TEXTURE_2D, alpha ? GL_RGBA8 : GL_RGB8, side, side, alpha ? GL_RGBA : GL_RGB,
                      GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return texture;
}

// The square drawn: its place in the drawing space and its corners, as the
// fixed-function renderer gives them.
constexpr int squareX = 37;
// In a drawing space 800 wide, a 1024-pixel framebuffer puts the left edge at 37 * 1.28 = 47.36,
// between pixel borders, so both ways of drawing must also agree on which edge pixels they cover.
constexpr int squareY = 53;
constexpr int squareSide = 150;
struct Corner {
    float x, y, s, t, nx, ny;
};
// Corners run anticlockwise from the bottom left. The normals point outwards along the diagonals
// and are not of unit length; both ways of drawing read them from this table, so lighting starts
// from the same input.
const Corner corners[4] = {{0, 0, 0.0f, 0.0f, -1.0f, -1.0f},
                           {squareSide, 0, 1.0f, 0.0f, 1.0f, -1.0f},
                           {squareSide, squareSide, 1.0f, 1.0f, 1.0f, 1.0f},
                           {0, squareSide, 0.0f, 1.0f, -1.0f, 1.0f}};

void setFixedFunctionUnit(int unit, const UnitSetting& setting, GLuint texture) {
    arb::glActiveTextureARB(GL_TEXTURE0_ARB + unit);
    // A unit that is off keeps its old environment and binding, which is harmless because a
    // disabled unit does not read them.
    if (!setting.on) {
        glDisable(GL_TEXTURE_2D);
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLfloat environment[4] = {setting.environment.red, setting.environment.green, setting.environment.blue,
                                    setting.environment.alpha};
    // Set for each unit that is on, whether or not its mode reads the constant, so no colour is
    // left over from the square before.
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, environment);
    if (!setting.combine) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureModeTable[setting.mode].value);
        return;
    }
    // From here on everything a combiner can read is written, because texture environment state
    // persists from one square to the next.
    const CombinerSetting& combiner = setting.combiner;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, combineFunctionTable[combiner.rgbFunction].value);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA_ARB, combineFunctionTable[combiner.alphaFunction].value);
    const GLenum rgbSources[3] = {GL_SOURCE0_RGB_ARB, GL_SOURCE1_RGB_ARB, GL_SOURCE2_RGB_ARB};
    const GLenum rgbOperands[3] = {GL_OPERAND0_RGB_ARB, GL_OPERAND1_RGB_ARB, GL_OPERAND2_RGB_ARB};
    const GLenum alphaSources[3] = {GL_SOURCE0_ALPHA_ARB, GL_SOURCE1_ALPHA_ARB, GL_SOURCE2_ALPHA_ARB};
    const GLenum alphaOperands[3] = {GL_OPERAND0_ALPHA_ARB, GL_OPERAND1_ALPHA_ARB, GL_OPERAND2_ALPHA_ARB};
    // All three arguments are set even where the function reads fewer; the extra ones have no
    // effect, and no table of argument counts is needed.
    for (int argument = 0; argument < 3; ++argument) {
        glTexEnvi(GL_TEXTURE_ENV, rgbSources[argument], argumentName(combiner.rgbSource[argument]).value);
        glTexEnvi(GL_TEXTURE_ENV, rgbOperands[argument], argumentName(combiner.rgbOperand[argument]).value);
        glTexEnvi(GL_TEXTURE_ENV, alphaSources[argument], argumentName(combiner.alphaSource[argument]).value);
        glTexEnvi(GL_TEXTURE_ENV, alphaOperands[argument], argumentName(combiner.alphaOperand[argument]).value);
    }
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE_ARB, combiner.rgbScale);
    glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, combiner.alphaScale);
}

void drawFixedFunction(const SquareValue& value, const GLuint (&textures)[2]) {
    for (int unit = 0; unit < 2; ++unit) {
        setFixedFunctionUnit(unit, value.unit[unit], textures[unit]);
    }
    // With lighting off this is the square's colour; vertices pick up the current colour, so it
    // has to be set before glBegin.
    glColor4f(value.primary.red, value.primary.green, value.primary.blue, value.primary.alpha);
    if (value.lit) {
        glEnable(GL_LIGHTING);
    }
    glBegin(GL_QUADS);
    for (const Corner& corner : corners) {
        // Texture coordinates and normal come before glVertex2i, since that call completes the
        // vertex with whatever is current. Both units get the same coordinates, as they do on the
        // shader side.
        arb::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, corner.s, corner.t);
        arb::glMultiTexCoord2fARB(GL_TEXTURE1_ARB, corner.s, corner.t);
        glNormal3f(corner.nx, corner.ny, 0.0f);
        glVertex2i(static_cast<int>(corner.x), static_cast<int>(corner.y));
    }
    glEnd();
    glDisable(GL_LIGHTING);
    // Counting down leaves unit 0 active, and with texturing and lighting off the next drawing
    // starts from the same state whichever case came before.
    for (int unit = 1; unit >= 0; --unit) {
        arb::glActiveTextureARB(GL_TEXTURE0_ARB + unit);
        glDisable(GL_TEXTURE_2D);
    }
}

// The projection times the modelview, multiplied in the order the driver
// multiplies them.
void modelViewProjection(GLfloat (&product)[16]) {
    GLfloat projection[16];
    GLfloat modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Matrices are stored by column, so an element sits at column * 4 + row. The order of
            // the four terms matters because float addition rounds after each step: another order
            // could move a corner by the last bit, and with it an edge pixel or an interpolated
            // colour.
            product[column * 4 + row] = projection[row] * modelView[column * 4] +
                                        projection[4 + row] * modelView[column * 4 + 1] +
                                        projection[8 + row] * modelView[column * 4 + 2] +
                                        projection[12 + row] * modelView[column * 4 + 3];
        }
    }
}

// The state as its program's comment names it, with each combiner's
// arguments.
std::string described(const ShaderState& state) {
    // The label is the first comment line of the generated vertex shader. If the generator wrote
    // no comment, `find` would return npos and substr would throw, so the generator must keep that
    // line.
    const std::string vertex = generateGlsl(state, GlslDialect::desktop110).vertex;
    const std::size_t comment = vertex.find("//");
    std::string text = vertex.substr(comment, vertex.find('\n', comment) - comment);
    for (int unit = 0; unit < 2; ++unit) {
        const UnitSetting& setting = state.value.unit[unit];
        // Plain modes are skipped, as they have no arguments to list.
        if (!setting.on || !setting.combine) {
            continue;
        }
        text += " (unit " + std::to_string(unit) + " arguments";
        for (int argument = 0; argument < 3; ++argument) {
            const CombinerSetting& combiner = setting.combiner;
            text += std::string(" ") + argumentName(combiner.rgbSource[argument]).name + " " +
                    argumentName(combiner.rgbOperand[argument]).name + " / " +
                    argumentName(combiner.alphaSource[argument]).name + " " +
                    argumentName(combiner.alphaOperand[argument]).name + (argument < 2 ? "," : ")");
        }
    }
    return text;
}

// The parameters are an index into framebufferSizes, an index into caseGroups, and whether the
// square is lit.
class GlslExactness : public ShellTest, public ::testing::WithParamInterface<std::tuple<int, int, bool>> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Has to come before openWindow so that the window is opened with the changed setting.
        shell().settings.colorBits = 24;
        openWindow(false);
        // Entry points are fetched through the current context, so this comes after the window has
        // opened.
        ASSERT_TRUE(calls.load()) << "the driver does not deliver the OpenGL 2.0 entry points";
        // The seeds are 2 and 3 without alpha and 5 and 6 with it, so all four textures differ and
        // mixing up the two units changes the picture.
        for (int seed = 0; seed < 2; ++seed) {
            own[0][seed] = ownTexture(seed + 2, false);
            own[1][seed] = ownTexture(seed + 5, true);
        }
        // These names belong to the scene; they are neither changed nor deleted here.
        catalogue[0] = SceneTestAccess::textures(*shell().currentScene)[0];
        catalogue[1] = SceneTestAccess::textures(*shell().currentScene)[1];
    }

    void TearDown() override {
        // The programs, framebuffer object and textures are released before ShellTest::TearDown
        // because these calls need the context that openWindow made.
        for (const auto& built : programs) {
            calls.deleteProgram(built.second);
        }
        target.reset();
        // Passes the 2 by 2 array as four names in a row. Names still 0, when SetUp stopped early,
        // are ignored by OpenGL.
        glDeleteTextures(4, &own[0][0]);
        ShellTest::TearDown();
    }

    // Draws into a framebuffer object of this size, viewed as the program
    // views its drawing space.
    void useFramebuffer(int width, int height) {
        target = OffscreenTarget::create(width, height);
        ASSERT_TRUE(target) << "no framebuffer object of " << width << "x" << height;
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        loadDrawingSpaceProjection();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // The corner table starts at (0, 0), so the square's place comes from the modelview, which
        // modelViewProjection later reads back for the shader.
        glTranslatef(static_cast<float>(squareX), static_cast<float>(squareY), 0.0f);
        glDisable(GL_DEPTH_TEST);
        // Without blending the computed alpha is stored as it is instead of being mixed with the
        // background, so all four channels can be compared.
        glDisable(GL_BLEND);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        const double across = width / drawingWidth;
        const double up = height / drawingHeight;
        // The rectangle leaves a margin around the square so that a pixel drawn outside it is
        // compared too. At 1024 x 768 with a drawing space of 800 x 600, x starts at 47 - 2 = 45
        // and spans 192 + 5 = 197 pixels, up to 241, past the right edge at 239.36.
        readX = static_cast<int>(squareX * across) - 2;
        readY = static_cast<int>(squareY * up) - 2;
        readWidth = static_cast<int>(squareSide * across) + 5;
        readHeight = static_cast<int>(squareSide * up) + 5;
    }

    // The program of the state, built once; 0 with the reason in `failure`.
    GLuint program(const ShaderState& state, std::string& failure) {
        // `failure` must be empty on entry, because any text in it is taken below as a failed
        // build.
        const GlslProgram source = generateGlsl(state, GlslDialect::desktop110);
        // Keyed by the full source text, so states that generate the same shaders share one
        // program, and drawings that differ only in colours or filters do not build again.
        const std::string key = source.vertex + source.fragment;
        const auto found = programs.find(key);
        if (found != programs.end()) {
            return found->second;
        }
        const GLuint built = calls.createProgram();
        const std::string* texts[2] = {&source.vertex, &source.fragment};
        const GLenum stages[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
        for (int stage = 0; stage < 2; ++stage) {
            const GLuint shader = calls.createShader(stages[stage]);
            const char* text = texts[stage]->c_str();
            calls.shaderSource(shader, 1, &text, nullptr);
            calls.compileShader(shader);
            GLint compiled = GL_FALSE;
            calls.getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
            if (compiled != GL_TRUE) {
                char log[2048] = "";
                calls.getShaderInfoLog(shader, sizeof log, nullptr, log);
                // The loop carries on after a compile error so that both shaders are attached and
                // released in the same way; the link error that follows is not recorded over this
                // more useful message.
                failure = std::string("does not compile: ") + log + "\n" + *texts[stage];
            }
            calls.attachShader(built, shader);
            // A shader that is still attached is only marked for deletion and goes when its
            // program is deleted, so nothing else has to remember it.
            calls.deleteShader(shader);
        }
        for (int attribute = 0; attribute < glslAttributeCount; ++attribute) {
            // Fixed locations take effect at the next link, so this has to precede linkProgram;
            // drawWithProgram then uses the same numbers for its arrays.
            calls.bindAttribLocation(built, static_cast<GLuint>(attribute), glslAttributeNames[attribute]);
        }
        calls.linkProgram(built);
        GLint linked = GL_FALSE;
        calls.getProgramiv(built, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE && failure.empty()) {
            char log[2048] = "";
            calls.getProgramInfoLog(built, sizeof log, nullptr, log);
            failure = std::string("does not link: ") + log + "\n" + source.vertex + source.fragment;
        }
        if (!failure.empty()) {
            // A failed program is not stored in the map, so a later state with the same source is
            // built again and reported again.
            calls.deleteProgram(built);
            return 0;
        }
        programs[key] = built;
        return built;
    }

    void drawWithProgram(GLuint built, const ShaderState& state, const GLuint (&textures)[2]) {
        // The uniform calls below write to the program in use, so it must be selected first.
        calls.useProgram(built);
        GLfloat matrix[16];
        modelViewProjection(matrix);
        // GL_FALSE means no transposing, since the matrix is already stored by column.
        calls.uniformMatrix4fv(calls.getUniformLocation(built, modelViewProjectionUniform), 1, GL_FALSE, matrix);
        const Colour& primary = state.value.primary;
        const GLfloat primaryColour[4] = {primary.red, primary.green, primary.blue, primary.alpha};
        calls.uniform4fv(calls.getUniformLocation(built, primaryColourUniform), 1, primaryColour);
        for (int unit = 0; unit < 2; ++unit) {
            arb::glActiveTextureARB(GL_TEXTURE0_ARB + unit);
            glBindTexture(GL_TEXTURE_2D, textures[unit]);
            // Where a state does not use a texture, the location is -1 and OpenGL ignores the
            // call, so units that are off need no special case.
            calls.uniform1i(calls.getUniformLocation(built, textureUniforms[unit]), unit);
            // A null name means that this state's program has no environment colour for the unit,
            // so there is nothing to set.
            if (const char* name = environmentUniform(state, unit)) {
                const Colour& colour = state.value.unit[unit].environment;
                const GLfloat environment[4] = {colour.red, colour.green, colour.blue, colour.alpha};
                calls.uniform4fv(calls.getUniformLocation(built, name), 1, environment);
            }
        }
        arb::glActiveTextureARB(GL_TEXTURE0_ARB);
        float positions[8];
        float coordinates[8];
        float normals[12];
        for (int index = 0; index < 4; ++index) {
            positions[index * 2] = corners[index].x;
            positions[index * 2 + 1] = corners[index].y;
            coordinates[index * 2] = corners[index].s;
            coordinates[index * 2 + 1] = corners[index].t;
            normals[index * 3] = corners[index].nx;
            normals[index * 3 + 1] = corners[index].ny;
            normals[index * 3 + 2] = 0.0f;
        }
        // The arrays are plain memory on the stack and are read when glDrawArrays runs, so they
        // must stay alive until then. This also relies on no vertex buffer being bound, as the
        // pointers would then be taken as offsets.
        calls.vertexAttribPointer(positionAttribute, 2, GL_FLOAT, GL_FALSE, 0, positions);
        calls.vertexAttribPointer(texCoord0Attribute, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
        calls.vertexAttribPointer(texCoord1Attribute, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
        calls.vertexAttribPointer(normalAttribute, 3, GL_FLOAT, GL_FALSE, 0, normals);
        for (int attribute = 0; attribute < glslAttributeCount; ++attribute) {
            calls.enableVertexAttribArray(static_cast<GLuint>(attribute));
        }
        glDrawArrays(GL_QUADS, 0, 4);
        // Switched off again so that no enabled array keeps pointing at locals that end with this
        // method.
        for (int attribute = 0; attribute < glslAttributeCount; ++attribute) {
            calls.disableVertexAttribArray(static_cast<GLuint>(attribute));
        }
        // Returns to the fixed-function pipeline; a program left in use would override the texture
        // environment in the next reference drawing.
        calls.useProgram(0);
    }

    std::vector<std::uint8_t> readSquare() {
        // Four bytes per pixel in rows from the bottom up, which drawnDifference relies on when it
        // turns a byte index back into a position.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(readWidth * readHeight * 4));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(readX, readY, readWidth, readHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // The largest difference between the square drawn by fixed function and
    // by the program; where they differ, `lastDifference` says how and where.
    int drawnDifference(GLuint built, const ShaderState& state, const GLuint (&textures)[2]) {
        // Each drawing starts from a cleared buffer, so a square that was not drawn at all shows
        // up as a difference instead of matching the earlier one.
        glClear(GL_COLOR_BUFFER_BIT);
        drawFixedFunction(state.value, textures);
        const std::vector<std::uint8_t> fixed = readSquare();
        glClear(GL_COLOR_BUFFER_BIT);
        drawWithProgram(built, state, textures);
        const std::vector<std::uint8_t> shaded = readSquare();
        int largest = 0;
        // The size of the picture serves as the mark for no difference found yet.
        std::size_t first = fixed.size();
        int differing = 0;
        for (std::size_t index = 0; index < fixed.size(); ++index) {
            // Both bytes are widened to int before subtracting, so the difference can be negative
            // and does not wrap.
            const int difference = std::abs(fixed[index] - shaded[index]);
            if (difference != 0 && first == fixed.size()) {
                first = index;
            }
            differing += difference != 0 ? 1 : 0;
            largest = std::max(largest, difference);
        }
        if (largest != 0) {
            // Rounds the byte index down to the start of its pixel. With a read width of 155, byte
            // 6211 belongs to the pixel starting at 6208, which is number 1552, so it lies 2
            // across and 10 up from the corner of the rectangle.
            const std::size_t pixel = first / 4 * 4;
            const int x = readX + static_cast<int>(pixel / 4) % readWidth;
            const int y = readY + static_cast<int>(pixel / 4) / readWidth;
            std::ostringstream text;
            text << "largest difference " << largest << " in " << differing << " channels; first at (" << x << ", "
                 << y << "): fixed function ";
            for (int channel = 0; channel < 4; ++channel) {
                text << int(fixed[pixel + channel]) << (channel < 3 ? " " : ", shader ");
            }
            for (int channel = 0; channel < 4; ++channel) {
                text << int(shaded[pixel + channel]) << (channel < 3 ? " " : "");
            }
            // Written only when the pictures differ, so it is meaningful just after a result other
            // than 0.
            lastDifference = text.str();
        }
        return largest;
    }

    // The squares that differ beyond `allowed`, one line each; `within`
    // counts those that differ inside it.
    std::vector<std::string> differences(const std::vector<ExactCase>& cases, bool lit, bool everyTextureChoice,
                                         int allowed, int& compared, int& within) {
        // `compared` and `within` are added to and not reset here, so the caller passes them in as
        // zero.
        std::vector<std::string> found;
        for (const TextureChoice& choice : textureChoices) {
            if (!everyTextureChoice && !choice.always) {
                continue;
            }
            for (GLuint texture : {own[0][0], own[0][1], own[1][0], own[1][1]}) {
                if (!choice.catalogue) {
                    // Magnification accepts only GL_NEAREST or GL_LINEAR, so each mipmapping
                    // choice is paired with GL_LINEAR. The filters are stored in the texture
                    // object, so setting them once per choice serves all the squares that follow.
                    const GLint magFilter = choice.minFilter == GL_NEAREST ? GL_NEAREST : GL_LINEAR;
                    glBindTexture(GL_TEXTURE_2D, texture);
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, choice.minFilter);
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
                }
            }
            for (const ColourSet& colours : colourSets) {
                for (const ExactCase& exact : cases) {
                    // The catalogue's textures have no alpha, so drawing them under a state that
                    // claims alpha would compare the wrong program.
                    if (choice.catalogue && (exact.rgbaTexture[0] || exact.rgbaTexture[1])) {
                        continue;
                    }
                    ShaderState state;
                    state.value = exact.value;
                    state.value.primary = colours.primary;
                    state.value.lit = lit;
                    GLuint textures[2];
                    for (int unit = 0; unit < 2; ++unit) {
                        state.value.unit[unit].environment = colours.environment[unit];
                        state.rgbaTexture[unit] = exact.rgbaTexture[unit];
                        // The first index picks the kind of texture and the second is the unit, so
                        // two units with the same kind still sample different pictures.
                        const GLuint mine = own[exact.rgbaTexture[unit] ? 1 : 0][unit];
                        textures[unit] = choice.catalogue ? catalogue[unit] : mine;
                    }
                    std::string failure;
                    const GLuint built = program(state, failure);
                    const std::string stateName = described(state);
                    if (built == 0) {
                        // A state whose program cannot be built counts as a finding and so fails
                        // the test, but it is not added to `compared`.
                        found.push_back(stateName + ": " + failure);
                        continue;
                    }
                    const int largest = drawnDifference(built, state, textures);
                    ++compared;
                    // Three outcomes: equal pictures add nothing more, a difference up to
                    // `allowed` is only counted, and a larger one is reported. With `allowed` at 0
                    // the first branch cannot be taken, so any difference is reported.
                    if (largest != 0 && largest <= allowed) {
                        ++within;
                    } else if (largest != 0) {
                        const Colour& primary = colours.primary;
                        std::ostringstream line;
                        line << stateName << " [" << choice.name << ", primary " << primary.red << " " << primary.green
                             << " " << primary.blue << " " << primary.alpha << "]: " << lastDifference;
                        found.push_back(line.str());
                    }
                }
            }
        }
        return found;
    }

    ShaderCalls calls;
    GLuint own[2][2] = {};  // [has alpha][which]
    GLuint catalogue[2] = {};
    std::unique_ptr<OffscreenTarget> target;  // RGBA8, so alpha is compared too
    // Set by useFramebuffer, which must therefore run before any square is read.
    int readX = 0, readY = 0, readWidth = 0, readHeight = 0;
    // Holds successfully linked programs by their source text; TearDown deletes them.
    std::map<std::string, GLuint> programs;
    std::string lastDifference;
};

struct FramebufferSize {
    int width, height;
};
const FramebufferSize framebufferSizes[] = {{800, 600}, {1024, 768}};

using CaseMaker = std::vector<ExactCase> (*)();
struct CaseGroup {
    const char* name;
    CaseMaker make;
    // When false, only the texture choices marked `always` are drawn, which keeps the largest
    // table's running time down.
    bool everyTextureChoice;
    // The largest difference allowed, in steps of 1/255. Every state the
    // views and the inspector draw is exact. Beyond them, where unit 0's
    // combiner takes the interpolated colour straight into a dot product, or
    // into GL_INTERPOLATE as two arguments, the driver's compiler rounds its
    // own fixed-function program and ours apart by one step in a few pixels
    // (the lit colour itself is exact to the bit in a float framebuffer).
    int largestDifference;
};
const CaseGroup caseGroups[] = {
    {"ModePairs", modePairCases, true, 0},
    {"CombineView", combineViewCases, true, 0},
    {"GeneralCombiner", generalCombinerCases, false, 1},
    {"ReadBacksAndPreviews", readBackAndPreviewCases, true, 0},
};

TEST_P(GlslExactness, TheProgramDrawsWhatTheFixedPipelineDraws) {
    const FramebufferSize size = framebufferSizes[std::get<0>(GetParam())];
    const CaseGroup& group = caseGroups[std::get<1>(GetParam())];
    useFramebuffer(size.width, size.height);
    int compared = 0;
    int within = 0;
    const bool lit = std::get<2>(GetParam());
    const std::vector<std::string> found =
        differences(group.make(), lit, group.everyTextureChoice, group.largestDifference, compared, within);
    // Tolerated differences are printed and do not fail the test, so a change in their number can
    // still be noticed.
    if (within > 0) {
        std::printf("%d of %d squares differ by at most %d\n", within, compared, group.largestDifference);
    }
    std::ostringstream report;
    // At most 25 findings are written out, since one wrong rule in the generator can affect a
    // great many squares; the message still gives the full count.
    for (std::size_t index = 0; index < std::min<std::size_t>(found.size(), 25); ++index) {
        report << found[index] << "\n";
    }
    EXPECT_TRUE(found.empty()) << found.size() << " of " << compared << " squares differ by more than "
                               << group.largestDifference << " at " << size.width << "x"
                               << size.height << ", the first:\n"
                               << report.str();
    // An empty list of findings would also come from a run that drew nothing, so at least one
    // square must have been compared.
    EXPECT_GT(compared, 0);
}

// Two sizes, four groups and lit or unlit make 16 tests. The ranges are written as numbers, so
// they must be changed together with framebufferSizes and caseGroups.
INSTANTIATE_TEST_SUITE_P(AllStates, GlslExactness,
                         ::testing::Combine(::testing::Range(0, 2), ::testing::Range(0, 4), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, int, bool>>& info) {
                             const FramebufferSize size = framebufferSizes[std::get<0>(info.param)];
                             // Gives names such as ModePairsLitAt800x600. GoogleTest requires them
                             // to be unique and to contain only letters, digits and underscores,
                             // so a new group's name must have no spaces or punctuation.
                             return std::string(caseGroups[std::get<1>(info.param)].name) +
                                    (std::get<2>(info.param) ? "Lit" : "Unlit") + "At" +
                                    std::to_string(size.width) + "x" + std::to_string(size.height);
                         });

}  // namespace
