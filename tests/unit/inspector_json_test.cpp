// What `--inspect X,Y` prints for readouts built by hand, one of every kind
// of square, a point between the squares and one outside the frame, each
// compared whole with the text written out here.
#include "scene/equations/texture_env.h"
#include "scene/inspector/inspector_json.h"
#include "support/square_values.h"
#include "support/view_square.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A channel of `byte` 0-255 steps, as the frame stores it.
constexpr float byteOf(int byte) { return static_cast<float>(byte) / 255.0f; }

// The values every sampled readout below shares; each case sets its square.
InspectorReadout sampledAt(ViewSquare::Kind kind) {
    // Starts from the default readout: what is not set here, such as the alpha of texel[0] and of
    // the pixel, keeps its default.
    InspectorReadout readout;
    readout.square.kind = kind;
    readout.pixelRead = readout.sampled = true;
    readout.textureName[0] = "povala.jpg";
    readout.textureName[1] = "alpha/sun1.jpg";
    readout.fragment = {byteOf(217), byteOf(140), byteOf(89), byteOf(179)};
    readout.texel[0] = {byteOf(10), byteOf(20), byteOf(30)};
    // The last value says that the texture has alpha, so 128 is printed; texel[0] has no such mark
    // and its alpha is printed as 255.
    readout.texel[1] = {byteOf(200), byteOf(150), byteOf(100), byteOf(128), true};
    readout.environment = Texel{0.0f, 0.0f, 0.0f, 0.0f};
    readout.unit0Result = {byteOf(1), byteOf(2), byteOf(3), byteOf(4)};
    readout.result = {byteOf(5), byteOf(6), byteOf(7), byteOf(8)};
    readout.pixel = {byteOf(9), byteOf(11), byteOf(12)};
    // Stored as fractions of the full range and printed in 255ths: 1.5f / 255.0f comes out as 1.5,
    // which a whole-number print would lose. The fourth, alpha, is printed when the frame keeps
    // alpha.
    readout.tolerance = {byteOf(2), byteOf(1), 1.5f / 255.0f, 0.0f};
    readout.agrees = true;
    return readout;
}

InspectorReadout gridRowTwoColumnFour() {
    InspectorReadout readout = sampledAt(ViewSquare::Kind::gridSquare);
    readout.square.unit0Mode = textureModeIndex(GL_ADD);
    readout.square.unit1Mode = textureModeIndex(GL_BLEND);
    // The first test replaces this value with the one from viewSquareLike, while
    // TheShadersSayTheyDrew prints with the value set here.
    readout.value = gridSquareValue(textureModeIndex(GL_ADD), textureModeIndex(GL_BLEND));
    return readout;
}

InspectorReadout litSubtraction() {
    InspectorReadout readout = sampledAt(ViewSquare::Kind::combination);
    // The combination is chosen by its index; 2 is the one expected to print as "subtraction".
    readout.square.combination = 2;
    readout.square.unit0Mode = textureModeIndex(GL_REPLACE);
    readout.square.unit1Mode = textureModeIndex(GL_BLEND);
    readout.value = combinationValue(2);
    readout.lit = true;
    // Takes alpha away from the texture while its 128 stays stored: the expected text has 255
    // there and the alpha equation becomes A = A0, without At1.
    readout.texel[1].hasAlpha = false;
    readout.agrees = false;
    return readout;
}

// A dot product at scale 4 on a picture the user named with a quote and a
// backslash; its constant is slot 2's colour.
InspectorReadout dotProductTimesFour() {
    InspectorReadout readout = sampledAt(ViewSquare::Kind::combineSquare);
    readout.square.unit0Mode = textureModeIndex(GL_MODULATE);
    readout.square.combineFunction = 6;
    // An index, not the scale itself: 2 is expected to print as a scale of 4, and function 6 as
    // GL_DOT3_RGB.
    readout.square.combineScale = 2;
    readout.textureName[1] = "my \"best\"\\pic.png";
    readout.environment = {1.0f, byteOf(51), 0.0f, byteOf(204), true};
    // The same colour as the environment above without its flag; change the two together, or the
    // readout's constant no longer matches its square's value.
    readout.value = combineSquareValue(6, 2, {1.0f, byteOf(51), 0.0f, byteOf(204)});
    return readout;
}

// Counts slots from 0 while the text counts from 1, so previewOfSlot(1) prints "slot": 2.
InspectorReadout previewOfSlot(int slot) {
    InspectorReadout readout = sampledAt(ViewSquare::Kind::preview);
    readout.square.slot = slot;
    readout.value = previewValue();
    if (slot == 1) {
        readout.textureName[0] = "alpha/sun1.jpg";
        // A preview draws with one unit, and its texture is read from index 0, so slot 2's name
        // and texel have to be moved there for Ct to print as 200, 150, 100, 128.
        readout.texel[0] = readout.texel[1];
    }
    return readout;
}

// The same square read from a frame that keeps alpha: the pixel's alpha
// and its tolerance beside the others.
InspectorReadout gridInAFrameWithAlpha() {
    InspectorReadout readout = gridRowTwoColumnFour();
    // Adds a fourth number to both lists: the 13 below to the pixel and 3.0 to the tolerance.
    readout.frameSteps.keepsAlpha = true;
    readout.pixel.alpha = byteOf(13);
    readout.tolerance.alpha = byteOf(3);
    return readout;
}

InspectorReadout betweenTheSquares() {
    // Neither `sampled` nor a square kind is set, so the text stops after "kind": "none", and the
    // pixel that was read is not printed.
    InspectorReadout readout;
    readout.pixelRead = true;
    readout.pixel = {byteOf(3), byteOf(3), byteOf(3)};
    return readout;
}

// A default readout has read no pixel, and its text says "inFrame": false.
InspectorReadout outsideTheFrame() { return InspectorReadout{}; }

TEST(InspectorJson, EveryKindOfSquareBetweenThemAndOutsideTheFrame) {
    const struct {
        const char* name;
        // A function, not a readout, so a row is built when its turn comes. A lambda without
        // captures converts to this type, which lets the preview rows pass a slot.
        InspectorReadout (*readout)();
        const char* expected;
    } cases[] = {
        {"grid row 2 column 4", gridRowTwoColumnFour, R"({
  "inFrame": true,
  "square": {"kind": "grid", "row": 2, "column": 4},
  "lit": false,
  "units": [{"mode": "GL_ADD", "texture": "povala.jpg", "rgb": "C0 = Cf + Ct0", "alpha": "A0 = Af"}, {"mode": "GL_BLEND", "texture": "alpha/sun1.jpg", "rgb": "C = C0*(1 - Ct1) + Cc*Ct1", "alpha": "A = A0*At1"}],
  "values": {"Cf": [217, 140, 89, 179], "Ct0": [10, 20, 30, 255], "Ct1": [200, 150, 100, 128], "Cc": [0, 0, 0, 0], "C0": [1, 2, 3, 4], "C": [5, 6, 7, 8]},
  "pixel": [9, 11, 12],
  "alphaInFrame": false,
  "tolerance": [2.0, 1.0, 1.5],
  "agrees": true
}
)"},
        {"lit subtraction", litSubtraction, R"({
  "inFrame": true,
  "square": {"kind": "combination", "name": "subtraction"},
  "lit": true,
  "units": [{"mode": "GL_REPLACE", "texture": "povala.jpg", "rgb": "C0 = Ct0", "alpha": "A0 = Af"}, {"mode": "GL_BLEND", "texture": "alpha/sun1.jpg", "rgb": "C = C0*(1 - Ct1) + Cc*Ct1", "alpha": "A = A0"}],
  "values": {"Cf": [217, 140, 89, 179], "Ct0": [10, 20, 30, 255], "Ct1": [200, 150, 100, 255], "Cc": [0, 0, 0, 0], "C0": [1, 2, 3, 4], "C": [5, 6, 7, 8]},
  "pixel": [9, 11, 12],
  "alphaInFrame": false,
  "tolerance": [2.0, 1.0, 1.5],
  "agrees": false
}
)"},
        {"GL_DOT3_RGB at scale 4", dotProductTimesFour, R"({
  "inFrame": true,
  "square": {"kind": "combine", "function": "GL_DOT3_RGB", "scale": 4},
  "lit": false,
  "units": [{"mode": "GL_MODULATE", "texture": "povala.jpg", "rgb": "C0 = Cf*Ct0", "alpha": "A0 = Af"}, {"mode": "GL_COMBINE", "texture": "my \"best\"\\pic.png", "rgb": "C = (4*dot(C0 - 0.5, Ct1 - 0.5))*4", "alpha": "A = A0*At1"}],
  "values": {"Cf": [217, 140, 89, 179], "Ct0": [10, 20, 30, 255], "Ct1": [200, 150, 100, 128], "Cc": [255, 51, 0, 204], "C0": [1, 2, 3, 4], "C": [5, 6, 7, 8]},
  "pixel": [9, 11, 12],
  "alphaInFrame": false,
  "tolerance": [2.0, 1.0, 1.5],
  "agrees": true
}
)"},
        {"preview of slot 1", [] { return previewOfSlot(0); }, R"({
  "inFrame": true,
  "square": {"kind": "preview", "slot": 1},
  "lit": false,
  "units": [{"mode": "GL_MODULATE", "texture": "povala.jpg", "rgb": "C = Cf*Ct", "alpha": "A = Af"}],
  "values": {"Cf": [217, 140, 89, 179], "Ct": [10, 20, 30, 255], "C": [5, 6, 7, 8]},
  "pixel": [9, 11, 12],
  "alphaInFrame": false,
  "tolerance": [2.0, 1.0, 1.5],
  "agrees": true
}
)"},
        {"preview of slot 2, an RGBA texture", [] { return previewOfSlot(1); }, R"({
  "inFrame": true,
  "square": {"kind": "preview", "slot": 2},
  "lit": false,
  "units": [{"mode": "GL_MODULATE", "texture": "alpha/sun1.jpg", "rgb": "C = Cf*Ct", "alpha": "A = Af*At"}],
  "values": {"Cf": [217, 140, 89, 179], "Ct": [200, 150, 100, 128], "C": [5, 6, 7, 8]},
  "pixel": [9, 11, 12],
  "alphaInFrame": false,
  "tolerance": [2.0, 1.0, 1.5],
  "agrees": true
}
)"},
        {"a grid square in a frame that keeps alpha", gridInAFrameWithAlpha, R"({
  "inFrame": true,
  "square": {"kind": "grid", "row": 2, "column": 4},
  "lit": false,
  "units": [{"mode": "GL_ADD", "texture": "povala.jpg", "rgb": "C0 = Cf + Ct0", "alpha": "A0 = Af"}, {"mode": "GL_BLEND", "texture": "alpha/sun1.jpg", "rgb": "C = C0*(1 - Ct1) + Cc*Ct1", "alpha": "A = A0*At1"}],
  "values": {"Cf": [217, 140, 89, 179], "Ct0": [10, 20, 30, 255], "Ct1": [200, 150, 100, 128], "Cc": [0, 0, 0, 0], "C0": [1, 2, 3, 4], "C": [5, 6, 7, 8]},
  "pixel": [9, 11, 12, 13],
  "alphaInFrame": true,
  "tolerance": [2.0, 1.0, 1.5, 3.0],
  "agrees": true
}
)"},
        {"between the squares", betweenTheSquares, R"({
  "inFrame": true,
  "square": {"kind": "none"}
}
)"},
        {"outside the frame", outsideTheFrame, R"({
  "inFrame": false,
  "square": {"kind": "none"}
}
)"},
    };
    for (const auto& row : cases) {
        InspectorReadout readout = row.readout();
        // Replaces the value the builder gave with one looked up from the square alone, so
        // `square` has to carry the modes, function, scale or slot that the expected text shows.
        readout.value = viewSquareLike(readout.square).value;
        EXPECT_EQ(inspectorJson(readout), row.expected) << row.name;
    }
}

// A frame the shaders drew says so, right after inFrame; the rest is the
// readout as fixed function gives it, so a frame it drew prints as before.
TEST(InspectorJson, TheShadersSayTheyDrew) {
    for (InspectorReadout (*made)() : {gridRowTwoColumnFour, dotProductTimesFour, betweenTheSquares, outsideTheFrame}) {
        InspectorReadout readout = made();
        // Printed before the renderer is set, so the default one gives the baseline.
        const std::string fixed = inspectorJson(readout);
        readout.renderer = RendererKind::shaders;
        std::string expected = fixed;
        // The first comma and newline close the inFrame line. Inserting before them puts the
        // renderer on the next line, and the comma that was there then ends the new line.
        expected.insert(expected.find(",\n"), ",\n  \"renderer\": \"shaders\"");
        EXPECT_EQ(inspectorJson(readout), expected);
        // The baseline must not mention a renderer at all, or the insertion above would be checked
        // against a text that already had one.
        EXPECT_EQ(fixed.find("renderer"), std::string::npos) << fixed;
    }
}

}  // namespace
