/*
 * Works out the colour the texture units should give and compares it with the pixel read from the
 * frame. workEquations needs the square, the sampled colours and the tolerance filled in first; it
 * then sets the unit results and the verdict in the same readout. The two equation writers are
 * independent of it and produce the matching text from the mode and combine tables, leaving an
 * empty string for an index out of range.
 */
#include "scene/inspector_readout.h"

#include "scene/texture_combine.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Appends `part` to `text` as far as it fits.
void append(char* text, std::size_t capacity, std::size_t& length, const char* part) {
    // One byte is kept back for the terminator, which is written even when nothing fits. The
    // capacity must therefore be above 0, which writeUnitEquation checks before its first call.
    for (; *part != '\0' && length + 1 < capacity; ++part) {
        text[length++] = *part;
    }
    text[length] = '\0';
}

// The step must not be 0. With a step of 0.1, 0.52 and 0.64 round to 5 and 6 steps and agree,
// while 0.52 and 0.66 round to 5 and 7 and do not.
bool channelsAgree(float expected, float actual, float step) {
    // Both rounded to the frame's steps, so one step either way is the
    // precision of the frame buffer.
    const float expectedSteps = std::round(expected / step);
    const float actualSteps = std::round(actual / step);
    return std::fabs(expectedSteps - actualSteps) <= 1.0f;
}

}  // namespace

void writeCombineEquation(const ViewSquare& square, bool alpha, char* text, std::size_t capacity) {
    if (capacity == 0) {
        return;
    }
    text[0] = '\0';
    if (square.combineFunction < 0 || square.combineFunction >= combineFunctionCount || square.combineScale < 0 ||
        square.combineScale >= combineScaleCount) {
        return;
    }
    const CombineFunction& function = combineFunctionTable[square.combineFunction];
    const int scale = static_cast<int>(combineScales[square.combineScale]);
    const bool dotIntoAlpha = function.value == GL_DOT3_RGBA_ARB;
    // Only GL_DOT3_RGBA_ARB puts its result into alpha too; for the other functions the alpha
    // equation is this fixed product, whatever the scale.
    if (alpha && !dotIntoAlpha) {
        std::snprintf(text, capacity, "A = A0*At1");
    } else if (scale == 1) {
        std::snprintf(text, capacity, "%s = %s", alpha ? "A" : "C", function.equation);
    } else {
        // The brackets make the scale apply to the whole equation: a sum a+b at scale 2 reads
        // (a+b)*2, not a+b*2.
        std::snprintf(text, capacity, "%s = (%s)*%d", alpha ? "A" : "C", function.equation, scale);
    }
}

int channelByte(float value) {
    // Clamped before scaling, so 1.3 gives 255 and -0.2 gives 0; 0.5 becomes 127.5 and rounds up
    // to 128.
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<int>(std::lround(clamped * 255.0f));
}

void workEquations(InspectorReadout& readout) {
    const ViewSquare& square = readout.square;
    if (!readout.sampled) {
        readout.agrees = false;
        return;
    }
    // A preview is unit 0 alone, in GL_MODULATE.
    const int unit0Mode = square.kind == ViewSquare::Kind::preview ? textureModeIndex(GL_MODULATE) : square.unit0Mode;
    const GLenum unit0 = static_cast<GLenum>(textureModeTable[unit0Mode].value);
    readout.unit0Result = applyTextureMode(unit0, readout.fragment, readout.texel[0], readout.environment);
    // Stands as the final colour when there is no second unit; otherwise a branch below replaces
    // it, with unit0Result as its input.
    readout.result = readout.unit0Result;
    if (square.kind == ViewSquare::Kind::combineSquare) {
        const Colour constant{readout.environment.red, readout.environment.green, readout.environment.blue,
                              readout.environment.alpha};
        readout.result = applyCombine(square.combineFunction, combineScales[square.combineScale], readout.unit0Result,
                                      readout.texel[1], constant);
    } else if (hasSecondUnit(square)) {
        const GLenum unit1 = static_cast<GLenum>(textureModeTable[square.unit1Mode].value);
        readout.result = applyTextureMode(unit1, readout.unit0Result, readout.texel[1], readout.environment);
    }
    // Alpha takes no part in the verdict, and a pixel that was not read never agrees.
    readout.agrees = readout.pixelRead && channelsAgree(readout.result.red, readout.pixel.red, readout.tolerance) &&
                     channelsAgree(readout.result.green, readout.pixel.green, readout.tolerance) &&
                     channelsAgree(readout.result.blue, readout.pixel.blue, readout.tolerance);
}

void writeUnitEquation(int mode, bool alpha, bool rgbaTexture, const char* result, const char* input,
                       const char* texel, char* text, std::size_t capacity) {
    if (capacity == 0) {
        return;
    }
    std::size_t length = 0;
    text[0] = '\0';
    if (mode < 0 || mode >= textureModeCount) {
        return;
    }
    const TextureMode& row = textureModeTable[mode];
    const char* equation = rgbaTexture ? (alpha ? row.rgbaAlphaEquation : row.rgbaRgbEquation)
                                       : (alpha ? row.alphaEquation : row.rgbEquation);
    // The table names the result C (or A), the incoming colour Cf (Af), the
    // texel Ct (At) and the environment colour Cc; the alpha names follow the
    // colour names (C0 gives A0, Ct1 At1).
    char alphaResult[8] = "A";
    char alphaInput[8] = "A";
    char alphaTexel[8] = "A";
    // Skipping the first letter turns C0 into A0, so the names passed in must not be empty. The
    // limit of 6 leaves room in the 8 bytes for the A and the terminator.
    std::strncat(alphaResult, result + 1, sizeof alphaResult - 2);
    std::strncat(alphaInput, input + 1, sizeof alphaInput - 2);
    std::strncat(alphaTexel, texel + 1, sizeof alphaTexel - 2);
    bool leftSide = true;
    for (const char* at = equation; *at != '\0';) {
        // Only the first lone letter before a space is the result. With the names C0, Cf and Ct0,
        // a row reading "C = Cf*Ct" becomes "C0 = Cf*Ct0".
        if (leftSide && (at[0] == 'C' || at[0] == 'A') && at[1] == ' ') {
            append(text, capacity, length, alpha ? alphaResult : result);
            leftSide = false;
            ++at;
        } else if (at[0] == 'C' && at[1] == 'f') {
            append(text, capacity, length, input);
            at += 2;
        } else if (at[0] == 'A' && at[1] == 'f') {
            append(text, capacity, length, alphaInput);
            at += 2;
        } else if (at[0] == 'C' && at[1] == 't') {
            append(text, capacity, length, texel);
            at += 2;
        } else if (at[0] == 'A' && at[1] == 't') {
            append(text, capacity, length, alphaTexel);
            at += 2;
        } else {
            // Everything else is copied one character at a time, so Cc passes through unchanged.
            const char one[2] = {*at, '\0'};
            append(text, capacity, length, one);
            ++at;
        }
    }
}
