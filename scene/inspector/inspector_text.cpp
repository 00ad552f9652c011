/*
 * Turns one readout into the panel's lines, and the call lines among them into text for copying. A
 * Writer refills the same line storage from the top at each writing: heading, equations, values or
 * a notice that the pixel is outside, calls, any shader lines, and a closing hint. With no square
 * under the cross, the writing stops after the heading. The calls are remembered as a range of
 * line indices, and writeCallsText copies just that range.
 */
#include "scene/inspector/inspector_text.h"

#include "scene/equations/equation_text.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "text/float_literal.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Many rows are printf formats picked by language at run time. The translations of a row must
// therefore take the same arguments in the same order.
struct Labels {
    Translations gridSquare;  // row, its mode, column, its mode
    Translations combination;
    Translations preview;
    Translations noSquare;
    Translations outsideFrame;
    Translations unit;
    Translations lit;
    Translations agrees;
    Translations differs;
    Translations pixelOutside;
    Translations copyHint;
    Translations copyShadersHint;
    Translations fragmentShader;
    Translations combineSquare;  // the function, the scale
    Translations alphaTolerance;  // alpha's tolerance
    Translations alphaNotInFrame;
};

// Filled by position: the rows must follow the order of the fields in Labels. The fields share one
// type, so two swapped rows would still compile.
const Labels labels = {
    {"grid: row %d (%s), column %d (%s)", "mriezka: riadok %d (%s), stlpec %d (%s)"},
    {"combination: %s", "kombinacia: %s"},
    {"preview of slot %d: %s", "nahlad slotu %d: %s"},
    {"no square under the cross", "pod krizikom nie je ziadny stvorec"},
    {"the cross is outside the frame", "krizik je mimo obrazu"},
    {"unit", "jednotka"},
    {"lit", "osvetlene"},
    {"agrees within %s of 255", "zhoda do %s z 255"},
    {"differs by more than %s of 255", "rozdiel vacsi ako %s z 255"},
    {"pixel: outside the frame", "pixel: mimo obrazu"},
    {"Ctrl+C copies these calls", "Ctrl+C skopiruje tieto volania"},
    {"Ctrl+C copies these calls and the shaders", "Ctrl+C skopiruje tieto volania a shadery"},
    {"fragment shader:", "fragmentovy shader:"},
    {"combiner: %s, scale %d", "kombinator: %s, mierka %d"},
    {"alpha compared within %.1f of 255", "alfa porovnana do %.1f z 255"},
    {"alpha not in this frame", "alfa nie je v tomto obraze"},
};

// The room a line keeps from its first writing: more than any line but a
// long texture name or shader line needs, so colours changing frame by
// frame never make a line grow.
constexpr std::size_t lineRoom = 128;

// Appends lines by reusing the Line objects already in the target. Constructing a Writer starts a
// new text: it resets the counts but leaves the vector and its strings alone, so their capacity
// carries over.
class Writer {
public:
    explicit Writer(InspectorText& target) : text(target) {
        text.lineCount = 0;
        text.firstCallLine = 0;
        text.callLineCount = 0;
    }

    // The implicit this counts as argument 1 in the attribute, so the format is argument 3 and its
    // values start at 4.
    void line(InspectorText::Tone tone, const char* format, ...) __attribute__((format(printf, 3, 4))) {
        // A new Line is made only when every stored one is in use, and it gets its room at once.
        if (text.lineCount == static_cast<int>(text.lines.size())) {
            text.lines.emplace_back();
            text.lines.back().text.reserve(lineRoom);
        }
        InspectorText::Line& next = text.lines[static_cast<std::size_t>(text.lineCount++)];
        next.tone = tone;
        va_list arguments;
        va_start(arguments, format);
        va_list measuring;
        // A va_list can't be read twice: the measuring call uses up the copy, and the original is
        // left for the real writing.
        va_copy(measuring, arguments);
        const int length = std::vsnprintf(nullptr, 0, format, measuring);
        va_end(measuring);
        // vsnprintf returns a negative length on an error, which becomes an empty line here.
        next.text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        // The extra 1 is the string's own terminator, which vsnprintf overwrites with the same
        // zero. Given size() alone, it would drop the last character.
        std::vsnprintf(next.text.data(), next.text.size() + 1, format, arguments);
        va_end(arguments);
    }

    void startCalls() { text.firstCallLine = text.lineCount; }
    // Needs startCalls before it, with nothing but call lines written in between, since the count
    // is just the difference of two line numbers.
    void endCalls() { text.callLineCount = text.lineCount - text.firstCallLine; }

private:
    InspectorText& text;
};

// The tolerance the verdict used, per RGB channel in 0-255 steps: "13.9 13.9 13.9".
void writeTolerance(const Colour& tolerance, char* text, std::size_t capacity) {
    // A channel tolerance of 0.0545 is 13.8975 steps of 255 and prints as 13.9.
    std::snprintf(text, capacity, "%.1f %.1f %.1f", static_cast<double>(tolerance.red * 255.0f),
                  static_cast<double>(tolerance.green * 255.0f), static_cast<double>(tolerance.blue * 255.0f));
}

void colourLine(Writer& out, const char* name, const Colour& colour, const char* note) {
    out.line(InspectorText::Tone::plain, "%-5s %3d %3d %3d %3d  %s", name, channelByte(colour.red),
             channelByte(colour.green), channelByte(colour.blue), channelByte(colour.alpha), note);
}

// A texel of an RGB texture shows alpha 1, the At its equations take.
void texelLine(Writer& out, const char* name, const Texel& texel) {
    colourLine(out, name, {texel.red, texel.green, texel.blue, texel.hasAlpha ? texel.alpha : 1.0f}, "");
}

// Writes the mode's equation twice, for RGB and for alpha, with the same symbols. `result`,
// `input` and `texel` are the names to print, not values; `mode` indexes textureModeTable and must
// be a valid row.
void unitLine(Writer& out, Language language, int unit, int mode, bool rgbaTexture, const char* result,
              const char* input, const char* texel) {
    char rgb[equationCapacity];
    char alpha[equationCapacity];
    writeUnitEquation(mode, false, rgbaTexture, result, input, texel, rgb, sizeof rgb);
    writeUnitEquation(mode, true, rgbaTexture, result, input, texel, alpha, sizeof alpha);
    out.line(InspectorText::Tone::plain, "%s %d %s: %s, %s", labels.unit[language], unit,
             textureModeTable[mode].name, rgb, alpha);
}

// The units' equations, from what the square's value gives each unit.
void writeUnitEquations(Writer& out, const InspectorReadout& readout, Language language) {
    const UnitSetting* unit = readout.value.unit;
    // With unit 1 off, unit 0 makes C straight from Cf. With it on, unit 0's result is named C0
    // and is the input of unit 1.
    if (!unit[1].on) {
        unitLine(out, language, 0, unit[0].mode, readout.texel[0].hasAlpha, "C", "Cf", "Ct");
        return;
    }
    unitLine(out, language, 0, unit[0].mode, readout.texel[0].hasAlpha, "C0", "Cf", "Ct0");
    if (unit[1].combine) {
        char rgb[equationCapacity];
        char alpha[equationCapacity];
        writeCombineEquation(unit[1].combiner, false, rgb, sizeof rgb);
        writeCombineEquation(unit[1].combiner, true, alpha, sizeof alpha);
        out.line(InspectorText::Tone::plain, "%s 1 GL_COMBINE: %s, %s", labels.unit[language], rgb, alpha);
    } else {
        unitLine(out, language, 1, unit[1].mode, readout.texel[1].hasAlpha, "C", "C0", "Ct1");
    }
}

void unitCalls(Writer& out, int unit, const char* textureName, int mode) {
    // Selecting the unit must come first: the enable, the binding and the environment mode below
    // all apply to the active unit.
    out.line(InspectorText::Tone::code, "glActiveTextureARB(GL_TEXTURE%d_ARB);", unit);
    out.line(InspectorText::Tone::code, "glEnable(GL_TEXTURE_2D);");
    out.line(InspectorText::Tone::code, "glBindTexture(GL_TEXTURE_2D, texture%d); // %s", unit, textureName);
    out.line(InspectorText::Tone::code, "glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, %s);",
             textureModeTable[mode].name);
}

// A float as the program gave it to OpenGL, so that the copied call draws the same.
struct Literal {
    // A temporary Literal lives to the end of the full expression, so `Literal(x).text` is valid
    // inside one out.line call. Don't keep the pointer beyond it.
    explicit Literal(float value) { writeFloatLiteral(value, text); }
    char text[floatLiteralCapacity];
};

bool usesEnvironment(int mode) { return textureModeTable[mode].readsEnvironment; }

// Unit 1 in GL_COMBINE: Arg0 and Arg1 as every function is given them,
// Arg2 only where GL_INTERPOLATE reads it.
void combineCalls(Writer& out, const InspectorReadout& readout) {
    const CombinerSetting& combiner = readout.value.unit[1].combiner;
    const CombineFunction& function = combineFunctionTable[combiner.rgbFunction];
    out.line(InspectorText::Tone::code, "glActiveTextureARB(GL_TEXTURE1_ARB);");
    out.line(InspectorText::Tone::code, "glEnable(GL_TEXTURE_2D);");
    out.line(InspectorText::Tone::code, "glBindTexture(GL_TEXTURE_2D, texture1); // %s", readout.textureName[1]);
    out.line(InspectorText::Tone::code, "glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);");
    out.line(InspectorText::Tone::code, "glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, %s);", function.name);
    // When the function reads Arg2 the loop also writes GL_SOURCE2_RGB; otherwise it ends with
    // GL_SOURCE1_RGB.
    const int arguments = function.readsArg2 ? 3 : 2;
    for (int argument = 0; argument < arguments; ++argument) {
        const CombineSource source = combiner.rgbSource[argument];
        out.line(InspectorText::Tone::code, "glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE%d_RGB, %s);", argument,
                 argumentName(source).name);
        // Each argument starts as the colour; only another operand is set.
        if (combiner.rgbOperand[argument] != CombineOperand::colour) {
            out.line(InspectorText::Tone::code, "glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND%d_RGB, %s);", argument,
                     argumentName(combiner.rgbOperand[argument]).name);
        }
        // The check is made per argument, so a function with two constant arguments gets this line
        // twice, which only sets the same colour again.
        if (source == CombineSource::constant) {
            out.line(InspectorText::Tone::code,
                     "glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, slot2); // Ac = %s",
                     Literal(readout.environment.alpha).text);
        }
    }
    // The format adds the f suffix itself, here and in glColor4f, so Literal's text has to come
    // without one.
    out.line(InspectorText::Tone::code, "glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, %sf);",
             Literal(combiner.rgbScale).text);
}

void writeHeading(Writer& out, const InspectorReadout& readout, Language language) {
    const ViewSquare& square = readout.square;
    // The kind decides which fields of the square are read: modes for a grid square, a slot for a
    // preview, table indices for the others.
    switch (square.kind) {
    case ViewSquare::Kind::gridSquare:
        // Modes count from 0 and the shown rows and columns from 1, so unit0Mode 2 is shown as row
        // 3.
        out.line(InspectorText::Tone::heading, labels.gridSquare[language], square.unit0Mode + 1,
                 textureModeTable[square.unit0Mode].name, square.unit1Mode + 1,
                 textureModeTable[square.unit1Mode].name);
        break;
    case ViewSquare::Kind::combination:
        out.line(InspectorText::Tone::heading, labels.combination[language],
                 chosenCombinations[square.combination].name[language]);
        break;
    case ViewSquare::Kind::preview:
        out.line(InspectorText::Tone::heading, labels.preview[language], square.slot + 1, readout.textureName[0]);
        break;
    case ViewSquare::Kind::combineSquare:
        // The label prints the scale with %d, so it has to be passed as an int; a fraction would
        // be dropped.
        out.line(InspectorText::Tone::heading, labels.combineSquare[language],
                 combineFunctionTable[square.combineFunction].name,
                 static_cast<int>(combineScales[square.combineScale]));
        break;
    case ViewSquare::Kind::none:
        // Both cases have no square; pixelRead tells a cross over empty frame from one outside it.
        out.line(InspectorText::Tone::heading, "%s",
                 readout.pixelRead ? labels.noSquare[language] : labels.outsideFrame[language]);
        break;
    }
}

// Prints C0, C, the tolerance and the verdict as they stand in the readout, so workEquations must
// have run on it first.
void writeValues(Writer& out, const InspectorReadout& readout, Language language) {
    const ViewSquare& square = readout.square;
    const bool twoUnits = hasSecondUnit(square);
    // Each letter stands over the last digit of its column: colourLine pads the name to 5, adds a
    // space and prints 3 places, so red ends in the ninth column, where R is.
    out.line(InspectorText::Tone::plain, "        R   G   B   A");
    colourLine(out, "Cf", readout.fragment, readout.lit ? labels.lit[language] : "");
    texelLine(out, twoUnits ? "Ct0" : "Ct", readout.texel[0]);
    if (twoUnits) {
        texelLine(out, "Ct1", readout.texel[1]);
        if (square.kind == ViewSquare::Kind::combineSquare) {
            colourLine(out, "Cc", {readout.environment.red, readout.environment.green, readout.environment.blue,
                                   readout.environment.alpha}, "");
        } else if (usesEnvironment(square.unit0Mode) || usesEnvironment(square.unit1Mode)) {
            // Alpha is a fixed 0 here, in line with the (0, 0, 0, 0) that writeCalls states for
            // these squares; the combine square above shows the alpha it was given.
            colourLine(out, "Cc", {readout.environment.red, readout.environment.green, readout.environment.blue, 0.0f},
                       "");
        }
        colourLine(out, "C0", readout.unit0Result, "");
    }
    colourLine(out, "C", readout.result, "");
    const bool withAlpha = readout.frameSteps.keepsAlpha;
    char tolerance[24];
    writeTolerance(readout.tolerance, tolerance, sizeof tolerance);
    // With three-digit tolerances the longest verdict, "differs by more than 255.0 255.0 255.0 of
    // 255", takes 45 characters and a terminator. snprintf would cut a longer translation.
    char verdict[48];
    std::snprintf(verdict, sizeof verdict, readout.agrees ? labels.agrees[language] : labels.differs[language],
                  tolerance);
    // The dash is padded to the width of %3d, so the verdict stays in its column. channelByte
    // gives at most 255, so three characters and the terminator always fit.
    char alpha[4] = "  -";
    if (withAlpha) {
        std::snprintf(alpha, sizeof alpha, "%3d", channelByte(readout.pixel.alpha));
    }
    out.line(readout.agrees ? InspectorText::Tone::agrees : InspectorText::Tone::differs,
             "%-5s %3d %3d %3d %s  %s", "pixel", channelByte(readout.pixel.red), channelByte(readout.pixel.green),
             channelByte(readout.pixel.blue), alpha, verdict);
    // Alpha's own line: its tolerance has no room beside RGB's.
    if (withAlpha) {
        out.line(InspectorText::Tone::plain, labels.alphaTolerance[language],
                 static_cast<double>(readout.tolerance.alpha * 255.0f));
    } else {
        out.line(InspectorText::Tone::plain, "%s", labels.alphaNotInFrame[language]);
    }
}

// The calls the square was drawn with, from its value.
void writeCalls(Writer& out, const InspectorReadout& readout) {
    const UnitSetting* unit = readout.value.unit;
    out.startCalls();
    unitCalls(out, 0, readout.textureName[0], unit[0].mode);
    // Combine is tested before the plain mode because unit 1 is on in both cases, and its mode is
    // written only when it doesn't combine.
    if (unit[1].on && unit[1].combine) {
        combineCalls(out, readout);
    } else if (unit[1].on) {
        unitCalls(out, 1, readout.textureName[1], unit[1].mode);
        if (usesEnvironment(unit[0].mode) || usesEnvironment(unit[1].mode)) {
            out.line(InspectorText::Tone::code, "// GL_TEXTURE_ENV_COLOR stays (0, 0, 0, 0)");
        }
    }
    // A lit square takes its colour from the lighting and the white material, so glColor4f would
    // have no effect and is left out.
    if (readout.lit) {
        out.line(InspectorText::Tone::code, "glEnable(GL_LIGHTING);");
    } else {
        const Colour& tint = readout.tint;
        out.line(InspectorText::Tone::code, "glColor4f(%sf, %sf, %sf, %sf);", Literal(tint.red).text,
                 Literal(tint.green).text, Literal(tint.blue).text, Literal(tint.alpha).text);
    }
    // Closes the range before the shader lines and the hint, which writeCallsText must not pick up
    // as calls.
    out.endCalls();
}

// The fragment shader's lines that compute C, each whole: the panel wraps
// what it has no room for.
void writeShaderLines(Writer& out, const InspectorReadout& readout, Language language) {
    out.line(InspectorText::Tone::heading, "%s", labels.fragmentShader[language]);
    for (const std::string& line : readout.shaderLines) {
        // Passed as an argument, not as the format, because a % in shader source would be read as
        // a conversion.
        out.line(InspectorText::Tone::code, "%s", line.c_str());
    }
}

}  // namespace

void writeInspectorText(const InspectorReadout& readout, Language language, InspectorText& text) {
    // Resets the counts even when the heading is all that follows, so a text without a square has
    // no calls left over from the writing before.
    Writer out(text);
    writeHeading(out, readout, language);
    const ViewSquare& square = readout.square;
    if (square.kind == ViewSquare::Kind::none) {
        return;
    }
    writeUnitEquations(out, readout, language);
    if (readout.sampled) {
        writeValues(out, readout, language);
    } else {
        // Without a sample there are no values to show, but the equations and the calls depend on
        // the square alone and are still written.
        out.line(InspectorText::Tone::plain, "%s", labels.pixelOutside[language]);
    }
    writeCalls(out, readout);
    if (!readout.shaderLines.empty()) {
        writeShaderLines(out, readout, language);
        out.line(InspectorText::Tone::heading, "%s", labels.copyShadersHint[language]);
        return;
    }
    out.line(InspectorText::Tone::heading, "%s", labels.copyHint[language]);
}

bool writeCallsText(const InspectorText& text, char* buffer, std::size_t size) {
    // An empty buffer has no room even for the terminator, so it must not be touched.
    if (size == 0) {
        return false;
    }
    // Set first, so that returning for want of calls leaves an empty string.
    buffer[0] = '\0';
    if (text.callLineCount == 0) {
        return false;
    }
    std::size_t length = 0;
    for (int line = text.firstCallLine; line < text.firstCallLine + text.callLineCount; ++line) {
        const std::string& call = text.lines[static_cast<std::size_t>(line)].text;
        // The 2 is the line break and the final terminator. A single call of 10 characters needs a
        // size of 12: text in 0 to 9, the break at 10, the zero at 11.
        if (length + call.size() + 2 > size) {
            // Drops the calls already copied: the caller gets the whole list or nothing, never its
            // first part.
            buffer[0] = '\0';
            return false;
        }
        std::memcpy(buffer + length, call.data(), call.size());
        length += call.size();
        buffer[length++] = '\n';
    }
    buffer[length] = '\0';
    return true;
}
