// The calls the inspector's panel shows (and Ctrl+C copies) are the calls the
// square was drawn with: the frame is drawn again with the inspector off, the
// GL state taken at the square's glBegin, and every call line held against it.
#include "platform/opengl.h"
#include "scene/extension_probe.h"
#include "scene/inspector/inspector_json.h"
#include "scene/scene.h"
#include "shell/shell.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

// What a square is drawn with on each unit, as the driver holds it.
struct UnitState {
    bool enabled = false;
    GLint texture = 0;
    GLint mode = 0, combineRgb = 0, source[3] = {}, operand[3] = {};
    // Red, green, blue, alpha; the alpha at index 3 is what the panel prints as Ac.
    GLfloat environment[4] = {};
    GLfloat rgbScale = 0.0f;
};
// Texture state is kept once per unit, while lighting and the current colour are shared by both.
struct DrawState {
    UnitState unit[2];
    bool lighting = false;
    GLfloat colour[4] = {};
};

// The glBegin to take the state at: its number in the frame, from 0.
int beginsToSkip = -1;
// Stays empty when the frame ends before the chosen glBegin, which tells a frame with too few
// squares from one whose state was read.
std::optional<DrawState> taken;

// Reads the state back from the driver instead of from the scene's own variables, so a call the
// scene skipped or made on the wrong unit shows up. It has to run outside glBegin and glEnd, where
// GL allows no such queries.
DrawState currentDrawState() {
    DrawState state;
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
    const GLenum sources[3] = {GL_SOURCE0_RGB_ARB, GL_SOURCE1_RGB_ARB, GL_SOURCE2_RGB_ARB};
    const GLenum operands[3] = {GL_OPERAND0_RGB_ARB, GL_OPERAND1_RGB_ARB, GL_OPERAND2_RGB_ARB};
    for (int unit = 0; unit < 2; ++unit) {
        UnitState& held = state.unit[unit];
        // The enable flag, the binding and the whole texture environment belong to the active
        // unit, so each unit must be selected before it is read.
        arb::glActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
        held.enabled = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &held.texture);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &held.mode);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, &held.combineRgb);
        for (int argument = 0; argument < 3; ++argument) {
            glGetTexEnviv(GL_TEXTURE_ENV, sources[argument], &held.source[argument]);
            glGetTexEnviv(GL_TEXTURE_ENV, operands[argument], &held.operand[argument]);
        }
        glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, held.environment);
        glGetTexEnvfv(GL_TEXTURE_ENV, GL_RGB_SCALE_ARB, &held.rgbScale);
    }
    // The program goes on drawing right after this, so the unit it had selected is put back;
    // otherwise its next texture calls would land on unit 1.
    arb::glActiveTextureARB(static_cast<GLenum>(active));
    state.lighting = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    glGetFloatv(GL_CURRENT_COLOR, state.colour);
    return state;
}

}  // namespace

// The program's glBegin passes through here: the state is taken at the
// chosen one, before the driver starts the primitive.
extern "C" void glBegin(GLenum mode) {
    using Begin = void (*)(GLenum);
    // RTLD_NEXT looks up the definition after this one in the search order, which is the driver's;
    // calling glBegin by name would come straight back here. The lookup is done once, on the first
    // call.
    static const auto driverBegin = reinterpret_cast<Begin>(dlsym(RTLD_NEXT, "glBegin"));
    if (beginsToSkip == 0) {
        taken = currentDrawState();
    }
    // Counts down to the chosen primitive and then rests at -1. Starting from 2, the first two
    // calls lower it to 1 and 0, the third takes the state and lowers it to -1, and later calls
    // leave both alone.
    if (beginsToSkip >= 0) {
        --beginsToSkip;
    }
    driverBegin(mode);
}

namespace {

// The panel writes names without the ARB suffix, so each is paired with the constant the driver
// reports.
struct GlName {
    const char* name;
    GLint value;
};
// The names the panel writes, as the driver's values.
const GlName glNames[] = {
    {"GL_TEXTURE_ENV_MODE", GL_TEXTURE_ENV_MODE},
    {"GL_COMBINE_RGB", GL_COMBINE_RGB_ARB},
    {"GL_SOURCE0_RGB", GL_SOURCE0_RGB_ARB},
    {"GL_SOURCE1_RGB", GL_SOURCE1_RGB_ARB},
    {"GL_SOURCE2_RGB", GL_SOURCE2_RGB_ARB},
    {"GL_OPERAND0_RGB", GL_OPERAND0_RGB_ARB},
    {"GL_OPERAND1_RGB", GL_OPERAND1_RGB_ARB},
    {"GL_OPERAND2_RGB", GL_OPERAND2_RGB_ARB},
    {"GL_MODULATE", GL_MODULATE},
    {"GL_ADD", GL_ADD},
    {"GL_DECAL", GL_DECAL},
    {"GL_BLEND", GL_BLEND},
    {"GL_REPLACE", GL_REPLACE},
    {"GL_COMBINE", GL_COMBINE_ARB},
    {"GL_ADD_SIGNED", GL_ADD_SIGNED_ARB},
    {"GL_INTERPOLATE", GL_INTERPOLATE_ARB},
    {"GL_SUBTRACT", GL_SUBTRACT_ARB},
    {"GL_DOT3_RGB", GL_DOT3_RGB_ARB},
    {"GL_DOT3_RGBA", GL_DOT3_RGBA_ARB},
    {"GL_PREVIOUS", GL_PREVIOUS_ARB},
    {"GL_TEXTURE", GL_TEXTURE},
    {"GL_CONSTANT", GL_CONSTANT_ARB},
    {"GL_PRIMARY_COLOR", GL_PRIMARY_COLOR_ARB},
    {"GL_SRC_COLOR", GL_SRC_COLOR},
    {"GL_SRC_ALPHA", GL_SRC_ALPHA},
};

// An unknown name gives nothing rather than a default, so the caller reports the line instead of
// passing it.
std::optional<GLint> glValue(const std::string& name) {
    for (const GlName& known : glNames) {
        if (name == known.name) {
            return known.value;
        }
    }
    return std::nullopt;
}

// Only words the failure messages; a value outside the table is given as its number.
std::string glName(GLint value) {
    for (const GlName& known : glNames) {
        if (known.value == value) {
            return known.name;
        }
    }
    return std::to_string(value);
}

// A name that is no environment parameter, such as GL_MODULATE in first place, gives -1. No value
// in the table is -1, so such a line is reported as different.
GLint heldTexEnv(const UnitState& unit, GLint name) {
    switch (name) {
    case GL_TEXTURE_ENV_MODE: return unit.mode;
    case GL_COMBINE_RGB_ARB: return unit.combineRgb;
    case GL_SOURCE0_RGB_ARB: return unit.source[0];
    case GL_SOURCE1_RGB_ARB: return unit.source[1];
    case GL_SOURCE2_RGB_ARB: return unit.source[2];
    case GL_OPERAND0_RGB_ARB: return unit.operand[0];
    case GL_OPERAND1_RGB_ARB: return unit.operand[1];
    case GL_OPERAND2_RGB_ARB: return unit.operand[2];
    default: return -1;
    }
}

// A float with every digit it takes to tell it apart, for the messages.
std::string allDigits(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// What is wrong with one call line against the state the square was drawn
// with; empty when the state agrees. `unit` follows glActiveTextureARB.
std::string lineDiffers(const std::string& line, const DrawState& drawn, int& unit, bool (&unitNamed)[2],
                        const GLuint (&unitTexture)[2]) {
    int number = 0;
    char first[40] = {};
    char second[40] = {};
    float values[4] = {};
    // Bound to the unit in force before this line. The branch that changes the unit returns at
    // once, so the new unit counts from the next line on.
    const UnitState& held = drawn.unit[unit];
    if (std::sscanf(line.c_str(), "glActiveTextureARB(GL_TEXTURE%d_ARB);", &number) == 1) {
        unit = number;
        unitNamed[unit] = true;
        return {};
    }
    if (line == "glEnable(GL_TEXTURE_2D);") {
        return held.enabled ? "" : "unit " + std::to_string(unit) + " was drawn with GL_TEXTURE_2D disabled";
    }
    // The number picks the texture the label stands for, while held belongs to the current unit,
    // so a label bound on the wrong unit is noticed when the two textures differ.
    if (std::sscanf(line.c_str(), "glBindTexture(GL_TEXTURE_2D, texture%d);", &number) == 1) {
        const auto expected = static_cast<GLint>(unitTexture[number]);
        return held.texture == expected ? ""
                                        : "unit " + std::to_string(unit) + " was drawn with texture " +
                                              std::to_string(held.texture) + ", texture" + std::to_string(number) +
                                              " is " + std::to_string(expected);
    }
    // Each name is read up to the first character that is no capital, digit or underscore; 39
    // characters and the closing zero fill the 40-byte buffers.
    if (std::sscanf(line.c_str(), "glTexEnvi(GL_TEXTURE_ENV, %39[A-Z0-9_], %39[A-Z0-9_]);", first, second) == 2) {
        const std::optional<GLint> name = glValue(first);
        const std::optional<GLint> value = glValue(second);
        if (!name || !value) {
            return "a name the test does not know";
        }
        const GLint was = heldTexEnv(held, *name);
        return was == *value ? "" : "unit " + std::to_string(unit) + " was drawn with " + first + " = " +
                                        glName(was) + ", not " + second;
    }
    if (std::sscanf(line.c_str(), "glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, %ff);", &values[0]) == 1) {
        return held.rgbScale == values[0] ? "" : "unit " + std::to_string(unit) + " was drawn at scale " +
                                                         allDigits(held.rgbScale);
    }
    // slot2 is only a name, so the value to check stands in the line's comment. The comparison is
    // exact: the panel must print enough digits to give the same float back.
    if (std::sscanf(line.c_str(), "glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, slot2); // Ac = %f",
                    &values[0]) == 1) {
        return held.environment[3] == values[0] ? "" : "unit " + std::to_string(unit) +
                                                               " was drawn with constant alpha " +
                                                               allDigits(held.environment[3]);
    }
    // This line is a claim, not a call. It speaks of unit 1 whichever unit is current, and all
    // four channels must be exactly 0.
    if (line == "// GL_TEXTURE_ENV_COLOR stays (0, 0, 0, 0)") {
        for (const float channel : drawn.unit[1].environment) {
            if (channel != 0.0f) {
                return "unit 1 was drawn with an environment colour other than black";
            }
        }
        return {};
    }
    if (line == "glEnable(GL_LIGHTING);") {
        return drawn.lighting ? "" : "the square was drawn unlit";
    }
    // Matching channels are not enough: on a lit square the line is wrong in any case, because the
    // colour would then come from the lighting.
    if (std::sscanf(line.c_str(), "glColor4f(%ff, %ff, %ff, %ff);", &values[0], &values[1], &values[2], &values[3]) ==
        4) {
        for (int channel = 0; channel < 4; ++channel) {
            if (drawn.colour[channel] != values[channel]) {
                return "the square was drawn in colour channel " + std::to_string(channel) + " = " +
                       allDigits(drawn.colour[channel]);
            }
        }
        return drawn.lighting ? "the square was drawn lit" : "";
    }
    // A new kind of line in the panel fails here until it gets a branch of its own above.
    return "a call line the test does not know";
}

class PanelCalls : public ShellTest {};

// Draws two frames for each case and colouring, 20 pairs in all. The first has the inspector on
// and yields the panel's lines and the square under the cross; the second has it off and yields
// the state that square was drawn with.
TEST_F(PanelCalls, AreTheCallsTheSquareWasDrawnWith) {
    const struct {
        const char* name;
        View view;
        bool lit;
        // y counts from the bottom, as GL does: row 1 of the grid, at the top, has the larger y.
        int x, y;  // the cross, in the pixels of an 800 x 600 frame
    } cases[] = {
        {"preview of slot 2", View::combinations, false, 630, 480},
        {"preview of slot 1, lit", View::combinations, true, 380, 480},
        {"grid: preview of slot 2, lit", View::grid, true, 220, 568},
        {"combine: preview of slot 1, lit", View::combine, true, 372, 550},
        {"addition", View::combinations, false, 403, 178},
        {"subtraction, lit", View::combinations, true, 668, 178},
        {"grid row 4, column 2", View::grid, false, 340, 170},
        {"grid row 1, column 4, lit", View::grid, true, 540, 470},
        {"combine: GL_INTERPOLATE at scale 2", View::combine, false, 470, 268},
        {"combine: GL_DOT3_RGB at scale 4, lit", View::combine, true, 654, 164},
    };
    // A fatal failure inside openWindow returns only from openWindow; without this check the test
    // would go on to use a scene that may not exist.
    ASSERT_NO_FATAL_FAILURE(openWindow(false, 800, 600));
    Scene& scene = *shell().currentScene;
    SceneState& state = SceneTestAccess::state(scene);
    // The slots' colours as the program starts, and as the keys leave them
    // after some presses: floats that two decimals do not give back.
    const struct {
        const char* name;
        Colour slot[2];
    } colourings[] = {
        {"the start's colours",
         {{state.slotRed[0], state.slotGreen[0], state.slotBlue[0], state.slotAlpha[0]},
          {state.slotRed[1], state.slotGreen[1], state.slotBlue[1], state.slotAlpha[1]}}},
        {"colours of more digits", {{0.5957f, 0.3333f, 26.0f / 255.0f, 0.70710677f}, {0.1f, 0.9f, 0.45f, 0.5957f}}},
    };
    // The first colouring was copied out of the scene above, before this loop starts to overwrite
    // the slots.
    for (const auto& colouring : colourings) {
        for (const auto& row : cases) {
            SCOPED_TRACE(std::string(colouring.name) + ", " + row.name);
            for (int slot = 0; slot < 2; ++slot) {
                state.slotRed[slot] = colouring.slot[slot].red;
                state.slotGreen[slot] = colouring.slot[slot].green;
                state.slotBlue[slot] = colouring.slot[slot].blue;
                state.slotAlpha[slot] = colouring.slot[slot].alpha;
            }
            ASSERT_TRUE(scene.showView(row.view, shell().settings.lasting));
            if (row.view != View::combine) {
                shell().settings.lasting.lastingView.reset();
            }
            state.lightingOn = row.lit;
            shell().settings.lasting.inspectorShown = true;
            drawFrameWithPointerOver(scene, row.x, row.y, 600);
            // The readout and the text are used again after the second frame and must still
            // describe the first one.
            const InspectorReadout& readout = SceneTestAccess::inspected(scene);
            const InspectorText& text = SceneTestAccess::inspectorText(scene);
            ASSERT_NE(readout.square.kind, ViewSquare::Kind::none) << "no square under the cross";
            ASSERT_GT(text.callLineCount, 0);
            const ViewSquares& squares = SceneTestAccess::viewSquares(scene);
            // The index found here also serves as the number of glBegin calls to skip. That holds
            // only while the frame draws its squares in the list's order, one glBegin each and
            // none before them.
            int index = 0;
            while (index < squares.count && !(squares.squares[index].identity.place.x == readout.square.place.x &&
                                              squares.squares[index].identity.place.y == readout.square.place.y)) {
                ++index;
            }
            ASSERT_LT(index, squares.count) << "the inspected square is not among the view's";

            shell().settings.lasting.inspectorShown = false;
            // Without this, the state of the case before could pass for this one's when the frame
            // draws too few squares.
            taken.reset();
            beginsToSkip = index;
            drawFrameWithPointerOver(scene, row.x, row.y, 600);
            // Stops a count that was not used up from running on into the next case's first frame.
            beginsToSkip = -1;
            ASSERT_TRUE(taken.has_value()) << "the frame drew fewer squares than the view has";

            // The readout holds places in the scene's texture list; these are the GL names that
            // texture0 and texture1 stand for in the panel.
            const GLuint unitTexture[2] = {SceneTestAccess::textures(scene)[readout.texture[0]],
                                           SceneTestAccess::textures(scene)[readout.texture[1]]};
            // Lines before the first glActiveTextureARB count for unit 0. The unit and the named
            // flags carry over from line to line, so the lines must be checked in the panel's
            // order.
            int unit = 0;
            bool unitNamed[2] = {};
            for (int line = text.firstCallLine; line < text.firstCallLine + text.callLineCount; ++line) {
                const std::string call = text.lines[line].text;
                const std::string::size_type comment = call.find("); //");
                // Cuts a trailing remark, since some lines are compared whole. The + 2 keeps the
                // bracket and semicolon: in "glEnable(GL_TEXTURE_2D); // ..." the match is at 22,
                // and the first 24 characters remain. Lines that are all comment, or that carry Ac
                // in their remark, stay whole because the remark is what gets checked.
                const std::string statement = call.rfind("//", 0) == 0 || call.find("Ac =") != std::string::npos ||
                                                      comment == std::string::npos
                                                  ? call
                                                  : call.substr(0, comment + 2);
                const std::string differs = lineDiffers(statement, *taken, unit, unitNamed, unitTexture);
                EXPECT_EQ(differs, "") << "the panel's \"" << call << "\" is not how the square was drawn";
            }
            // The lines can only vouch for units they mention, so a unit the panel passes over
            // must have been off.
            for (int other = 0; other < 2; ++other) {
                if (!unitNamed[other]) {
                    EXPECT_FALSE(taken->unit[other].enabled)
                        << "unit " << other << " was drawn enabled, and the panel sets it up nowhere";
                }
            }
            if (!row.lit) {
                EXPECT_FALSE(taken->lighting) << "the square was drawn lit, and the panel gives it a colour";
            }
            // Follows the lighting found at the draw and not row.lit, so the JSON is held to the
            // frame itself.
            const std::string litInJson = std::string("\"lit\": ") + (taken->lighting ? "true" : "false");
            EXPECT_NE(inspectorJson(readout).find(litInJson), std::string::npos)
                << "the square was drawn " << (taken->lighting ? "lit" : "unlit") << ", and the JSON does not say "
                << litInJson;
        }
    }
}

}  // namespace
