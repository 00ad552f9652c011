/*
 * Builds the readout's JSON object by appending text in a fixed key order, keeping no state
 * between calls. The small helpers return finished pieces, such as a bracketed array or a whole
 * unit object, and the main function joins them. The object closes early in two cases: after the
 * square when the cross is on none, and after the units when nothing was sampled. A reader must
 * therefore expect the later keys to be absent.
 */
#include "scene/inspector/inspector_json.h"

#include "scene/json_text.h"
#include "scene/equations/equation_text.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/render/renderer_table.h"

#include <cstdio>

namespace {

// The array has four entries or three: without alpha the fourth is left out, not written as zero.
std::string channels(const Colour& colour, bool withAlpha = true) {
    std::string out = "[" + std::to_string(channelByte(colour.red)) + ", " + std::to_string(channelByte(colour.green)) +
                      ", " + std::to_string(channelByte(colour.blue));
    if (withAlpha) {
        out += ", " + std::to_string(channelByte(colour.alpha));
    }
    return out + "]";
}

// RGB, and alpha when asked, in 0-255 steps, to a tenth: [13.9, 13.9, 13.9].
std::string steps(const Colour& colour, bool withAlpha) {
    char text[64];
    // Scaled before rounding, so fractions of a step survive: 0.02 prints as 5.1.
    std::snprintf(text, sizeof text, "[%.1f, %.1f, %.1f", static_cast<double>(colour.red * 255.0f),
                  static_cast<double>(colour.green * 255.0f), static_cast<double>(colour.blue * 255.0f));
    // Copied out here because the alpha below reuses the buffer.
    std::string out = text;
    if (withAlpha) {
        std::snprintf(text, sizeof text, ", %.1f", static_cast<double>(colour.alpha * 255.0f));
        out += text;
    }
    return out + "]";
}

// A texel without alpha is reported with alpha 1.0, whatever its alpha field holds.
std::string texelChannels(const Texel& texel) {
    return channels({texel.red, texel.green, texel.blue, texel.hasAlpha ? texel.alpha : 1.0f});
}

const char* kindName(ViewSquare::Kind kind) {
    switch (kind) {
    case ViewSquare::Kind::preview: return "preview";
    case ViewSquare::Kind::gridSquare: return "grid";
    case ViewSquare::Kind::combination: return "combination";
    case ViewSquare::Kind::combineSquare: return "combine";
    case ViewSquare::Kind::none: break;
    }
    return "none";
}

// `mode` indexes the mode table unchecked, so it must be a valid row. The caller picks the
// symbols, which lets one unit's result be named as the next one's input.
std::string unitJson(int mode, bool rgbaTexture, const char* result, const char* input, const char* texel,
                     const char* textureName) {
    char rgb[equationCapacity];
    char alpha[equationCapacity];
    writeUnitEquation(mode, false, rgbaTexture, result, input, texel, rgb, sizeof rgb);
    writeUnitEquation(mode, true, rgbaTexture, result, input, texel, alpha, sizeof alpha);
    return "{\"mode\": " + jsonString(textureModeTable[mode].name) + ", \"texture\": " + jsonString(textureName) +
           ", \"rgb\": " + jsonString(rgb) + ", \"alpha\": " + jsonString(alpha) + "}";
}

}  // namespace

std::string inspectorJson(const InspectorReadout& readout) {
    const ViewSquare& square = readout.square;
    std::string json = "{\n  \"inFrame\": " + std::string(readout.pixelRead ? "true" : "false");
    // Said only of a renderer other than fixed function, whose readout stays as it was.
    if (readout.renderer != RendererKind::fixedFunction) {
        json += ",\n  \"renderer\": " + jsonString(rendererRow(readout.renderer).name);
    }
    // The square's object stays open so that the branches below can add the keys of its kind.
    json += ",\n  \"square\": {\"kind\": " + jsonString(kindName(square.kind));
    if (square.kind == ViewSquare::Kind::gridSquare) {
        // Modes count from zero, rows and columns from one: modes 2 and 0 give row 3, column 1.
        json += ", \"row\": " + std::to_string(square.unit0Mode + 1) +
                ", \"column\": " + std::to_string(square.unit1Mode + 1);
    } else if (square.kind == ViewSquare::Kind::combination) {
        // English whatever language the panel shows, so the output stays the same for its readers.
        json += ", \"name\": " + jsonString(chosenCombinations[square.combination].name[Language::english]);
    } else if (square.kind == ViewSquare::Kind::combineSquare) {
        const CombinerSetting& combiner = readout.value.unit[1].combiner;
        // The function is the RGB one alone. OpenGL allows scales of 1, 2 and 4, so the cast loses
        // nothing.
        json += ", \"function\": " + jsonString(combineFunctionTable[combiner.rgbFunction].name) +
                ", \"scale\": " + std::to_string(static_cast<int>(combiner.rgbScale));
    } else if (square.kind == ViewSquare::Kind::preview) {
        json += ", \"slot\": " + std::to_string(square.slot + 1);
    }
    json += "}";
    if (square.kind == ViewSquare::Kind::none) {
        return json + "\n}\n";
    }
    const bool twoUnits = hasSecondUnit(square);
    const UnitSetting* unit = readout.value.unit;
    json += ",\n  \"lit\": " + std::string(readout.lit ? "true" : "false");
    json += ",\n  \"units\": [";
    // Tested before `twoUnits`, since unit 1 here is described by its combiner and not by a row of
    // the mode table.
    if (square.kind == ViewSquare::Kind::combineSquare) {
        char rgb[equationCapacity];
        char alpha[equationCapacity];
        writeCombineEquation(unit[1].combiner, false, rgb, sizeof rgb);
        writeCombineEquation(unit[1].combiner, true, alpha, sizeof alpha);
        json += unitJson(unit[0].mode, readout.texel[0].hasAlpha, "C0", "Cf", "Ct0", readout.textureName[0]) +
                ", {\"mode\": \"GL_COMBINE\", \"texture\": " + jsonString(readout.textureName[1]) +
                ", \"rgb\": " + jsonString(rgb) + ", \"alpha\": " + jsonString(alpha) + "}";
    } else if (twoUnits) {
        // Unit 0 writes C0 and unit 1 reads it, so the two equations chain from Cf to C.
        json += unitJson(unit[0].mode, readout.texel[0].hasAlpha, "C0", "Cf", "Ct0", readout.textureName[0]) +
                ", " + unitJson(unit[1].mode, readout.texel[1].hasAlpha, "C", "C0", "Ct1", readout.textureName[1]);
    } else {
        // A lone unit goes straight from Cf to C, and its texel is Ct without a number.
        json += unitJson(unit[0].mode, readout.texel[0].hasAlpha, "C", "Cf", "Ct", readout.textureName[0]);
    }
    json += "]";
    // The modes and equations hold without a sample; values, pixel and verdict do not, so they are
    // omitted.
    if (!readout.sampled) {
        return json + "\n}\n";
    }
    json += ",\n  \"values\": {\"Cf\": " + channels(readout.fragment);
    // The conditional covers both whole chains of additions, so Cc and C0 appear only with two
    // units.
    json += twoUnits ? ", \"Ct0\": " + texelChannels(readout.texel[0]) + ", \"Ct1\": " + texelChannels(readout.texel[1]) +
                           ", \"Cc\": " + channels({readout.environment.red, readout.environment.green,
                                                   readout.environment.blue, readout.environment.alpha}) +
                           ", \"C0\": " + channels(readout.unit0Result)
                     : ", \"Ct\": " + texelChannels(readout.texel[0]);
    json += ", \"C\": " + channels(readout.result) + "}";
    // The pixel's alpha, and its tolerance, where the frame keeps alpha.
    const bool withAlpha = readout.frameSteps.keepsAlpha;
    json += ",\n  \"pixel\": " + channels({readout.pixel.red, readout.pixel.green, readout.pixel.blue,
                                            readout.pixel.alpha}, withAlpha);
    json += ",\n  \"alphaInFrame\": " + std::string(withAlpha ? "true" : "false");
    // In tenths, unlike the pixel's whole steps, but with the same number of entries.
    json += ",\n  \"tolerance\": " + steps(readout.tolerance, withAlpha);
    json += ",\n  \"agrees\": " + std::string(readout.agrees ? "true" : "false") + "\n}\n";
    return json;
}
