/*
 * Builds equation text in the caller's buffer and cuts whatever does not fit. The combiner's line
 * is one table string put into a format, while a mode row's equation is walked character by
 * character so that its generic names can be swapped for the caller's. Both writers give empty
 * text for a row outside their table and leave the buffer untouched when its capacity is 0.
 */
#include "scene/equations/equation_text.h"

#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>

namespace {

// Appends `part` to `text` as far as it fits.
void append(char* text, std::size_t capacity, std::size_t& length, const char* part) {
    // One byte is held back for the terminator, so a capacity of 8 takes seven characters. Once
    // full, later calls add nothing. The capacity must be above 0, since the terminator is written
    // regardless.
    for (; *part != '\0' && length + 1 < capacity; ++part) {
        text[length++] = *part;
    }
    text[length] = '\0';
}

}  // namespace

void writeCombineEquation(const CombinerSetting& combiner, bool alpha, char* text, std::size_t capacity) {
    if (capacity == 0) {
        return;
    }
    text[0] = '\0';
    if (combiner.rgbFunction < 0 || combiner.rgbFunction >= combineFunctionCount) {
        return;
    }
    const CombineFunction& function = combineFunctionTable[combiner.rgbFunction];
    // Printed as a whole number: 2.0 gives "*2", and a fraction would be dropped.
    const int scale = static_cast<int>(combiner.rgbScale);
    // Alpha is scaled by GL_ALPHA_SCALE, which the view leaves at 1.
    if (alpha && !function.colourIntoAlpha) {
        // The setting's alphaFunction is not consulted: the text relies on the GL_MODULATE that
        // combineViewSetting chooses.
        std::snprintf(text, capacity, "A = A0*At1");
    } else if (alpha || scale == 1) {
        std::snprintf(text, capacity, "%s = %s", alpha ? "A" : "C", function.equation);
    } else {
        std::snprintf(text, capacity, "%s = (%s)*%d", alpha ? "A" : "C", function.equation, scale);
    }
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
    const ModeEquations& equations = rgbaTexture ? row.rgbaTexture : row.rgbTexture;
    const char* equation = alpha ? equations.alphaText : equations.colourText;
    // The table names the result C (or A), the incoming colour Cf (Af), the
    // texel Ct (At) and the environment colour Cc; the alpha names follow the
    // colour names (C0 gives A0, Ct1 At1).
    char alphaResult[8] = "A";
    char alphaInput[8] = "A";
    char alphaTexel[8] = "A";
    // Skipping the first letter turns "Cf" into "Af" and "C" into "A", so no name may be empty. At
    // most six characters follow the "A", which with the terminator fills the eight bytes.
    std::strncat(alphaResult, result + 1, sizeof alphaResult - 2);
    std::strncat(alphaInput, input + 1, sizeof alphaInput - 2);
    std::strncat(alphaTexel, texel + 1, sizeof alphaTexel - 2);
    const struct {
        const char* name;
        const char* written;
    } names[] = {{"Cf", input}, {"Af", alphaInput}, {"Ct", texel}, {"At", alphaTexel}};
    bool leftSide = true;
    for (const char* at = equation; *at != '\0';) {
        // The result's name is a lone letter before a space, replaced once. With C, C0 and Ct1, "C
        // = Cf*Ct" becomes "C = C0*Ct1".
        if (leftSide && (at[0] == 'C' || at[0] == 'A') && at[1] == ' ') {
            append(text, capacity, length, alpha ? alphaResult : result);
            leftSide = false;
            ++at;
            continue;
        }
        // Names are two letters long; anything else, Cc included, is copied as it stands.
        // Replacements go straight to the output, so they are never matched again.
        const auto named = std::find_if(std::begin(names), std::end(names),
                                        [at](const auto& entry) { return std::strncmp(at, entry.name, 2) == 0; });
        if (named != std::end(names)) {
            append(text, capacity, length, named->written);
            at += 2;
        } else {
            const char one[2] = {*at, '\0'};
            append(text, capacity, length, one);
            ++at;
        }
    }
}
