#include "scene/shaders/glsl_fragment.h"

#include "platform/programmer_error.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/shaders/glsl_source.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// A name to look for and the text put in its place. Empty text marks a value the unit does not
// have, which an equation must then not mention.
struct Substitution {
    const char* name;
    std::string written;
};

// Digits and underscores count, so Cf is not found inside Cf0, while in "Cf.rgb" the dot ends the
// name. The cast is needed because isalnum is undefined for negative values, which a plain char
// can hold.
bool partOfName(char letter) { return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_'; }

// `expression` with each whole-word name of `substitutions` replaced.
template <std::size_t count>
std::string substitute(const char* expression, const Substitution (&substitutions)[count]) {
    std::string text;
    // One pass over the expression: text put in is never searched again. That matters because a
    // replacement can hold the name it replaces, as Cf becomes "Cf.rgb" for the first unit that is
    // on.
    for (const char* at = expression; *at != '\0';) {
        const bool wordStarts = at == expression || !partOfName(at[-1]);
        const Substitution* found = nullptr;
        for (const Substitution& substitution : substitutions) {
            const std::size_t length = std::strlen(substitution.name);
            // The character after is read only where the name matched, so within the text.
            if (wordStarts && std::strncmp(at, substitution.name, length) == 0 && !partOfName(at[length])) {
                found = &substitution;
                break;
            }
        }
        if (found != nullptr) {
            LAYERFOLD_ASSERT(!found->written.empty(), "an equation reads only what its unit has");
            text += found->written;
            at += std::strlen(found->name);
        } else {
            // A word that matches nothing is copied letter by letter; `wordStarts` keeps its tail
            // from being taken for a name.
            text += *at++;
        }
    }
    return text;
}

// What a unit's equations read, by name in the shader.
struct UnitNames {
    std::string incoming;     // the previous unit's result, or Cf
    std::string texel;        // Ct0, Ct1
    std::string environment;  // Cc, Cc0, Cc1; empty where it reads none
    std::string result;       // C0 or C
};

// Whether the whole of `expression` is one parenthesis: "(1.0 - Cc)".
bool enclosed(const std::string& expression) {
    if (expression.empty() || expression.front() != '(') {
        return false;
    }
    int depth = 0;
    for (std::size_t at = 0; at < expression.size(); ++at) {
        depth += expression[at] == '(' ? 1 : expression[at] == ')' ? -1 : 0;
        if (depth == 0) {
            return at + 1 == expression.size();
        }
    }
    return false;
}

// The colour of a vec4 expression: its .rgb, taken after the vec4
// arithmetic as the fixed pipeline's program takes it.
std::string rgbOf(const std::string& expression) {
    const bool name = std::all_of(expression.begin(), expression.end(), partOfName);
    return name || enclosed(expression) ? expression + ".rgb" : "(" + expression + ").rgb";
}

// A unit's result as the fixed pipeline's program writes it: its colour
// worked on whole vec4s and its alpha beside it, or, where the alpha is the
// colour's own equation, the unit as one vec4. The driver's compiler regroups
// and fuses the two forms apart, so the shaders keep to the program's.
std::string modeLine(const ShaderState& state, int unit, const UnitNames& names) {
    const TextureMode& mode = textureModeTable[state.value.unit[unit].mode];
    const ModeEquations& equations = state.rgbaTexture[unit] ? mode.rgbaTexture : mode.rgbTexture;
    const Substitution substitutions[] = {{"Cf", names.incoming},
                                          {"Af", names.incoming + ".a"},
                                          {"Ct", names.texel},
                                          {"At", names.texel + ".a"},
                                          {"Cc", names.environment}};
    const std::string colour = substitute(equations.colourGlsl, substitutions);
    const Substitution wholeAlpha[] = {{"Af", names.incoming}, {"At", names.texel}};
    const std::string line = "vec4 " + names.result + " = ";
    if (substitute(equations.alphaGlsl, wholeAlpha) == colour) {
        return line + colour + ";";
    }
    return line + "vec4(" + rgbOf(colour) + ", " + substitute(equations.alphaGlsl, substitutions) + ");";
}

// The answer refers into `names` or to the static string, so it is good only as long as `names`
// is. The primary colour is Cf for either unit, while the incoming one is Cf only for the first
// unit that is on.
const std::string& sourceName(CombineSource source, const UnitNames& names) {
    static const std::string primary = "Cf";
    // In CombineSource's order.
    const std::string* const bySource[] = {&names.texel, &names.environment, &primary, &names.incoming};
    return *bySource[static_cast<int>(source)];
}

// An RGB argument: the source's colour or its alpha in every channel, as a
// vec4 (the line keeps the result's .rgb).
std::string colourArgument(CombineSource source, CombineOperand operand, const UnitNames& names) {
    const std::string& name = sourceName(source, names);
    // In CombineOperand's order.
    const std::string byOperand[] = {name, "(1.0 - " + name + ")", name + ".aaaa", "(1.0 - " + name + ".aaaa)"};
    return byOperand[static_cast<int>(operand)];
}

// Tells the inverted operands from the plain ones, whether they read colour or alpha; in an alpha
// argument that is the whole difference between operands.
bool complement(CombineOperand operand) {
    return operand == CombineOperand::oneMinusColour || operand == CombineOperand::oneMinusAlpha;
}

// An alpha argument reads only the source's alpha.
std::string alphaArgument(CombineSource source, CombineOperand operand, const UnitNames& names) {
    const std::string alpha = sourceName(source, names) + ".a";
    return complement(operand) ? "(1.0 - " + alpha + ")" : alpha;
}

// The inner brackets make the scale apply to the whole expression and not just to its last term. A
// scale of 1 adds nothing to the text.
std::string scaled(const std::string& expression, float scale) {
    return scale == 1.0f ? expression : "(" + expression + ")*" + glslFloat(scale);
}

// Serves a float, a vec3 or a vec4 alike, since GLSL's clamp takes float bounds for each of them.
std::string clamped(const std::string& expression) { return "clamp(" + expression + ", 0.0, 1.0)"; }

// The substitutions of Arg0 … Arg2 in `function`, each written by `write`
// from its source and operand; empty for the arguments it does not read.
template <typename Write>
void arguments(const CombineFunction* function, const CombineSource (&sources)[3],
               const CombineOperand (&operands)[3], Write write, Substitution (&written)[3]) {
    // The names are string literals, so the pointers stored in `written` outlive this local array.
    const char* const names[3] = {"Arg0", "Arg1", "Arg2"};
    for (int argument = 0; argument < 3; ++argument) {
        // A null function reads nothing, so all three substitutions are then left empty.
        const bool read = function != nullptr && functionReadsArgument(*function, argument);
        written[argument] = {names[argument], read ? write(sources[argument], operands[argument]) : std::string()};
    }
}

// The RGB function's arguments.
void colourArguments(const CombinerSetting& combiner, const UnitNames& names, Substitution (&written)[3]) {
    const auto write = [&names](CombineSource source, CombineOperand operand) {
        return colourArgument(source, operand, names);
    };
    arguments(&combineFunctionTable[combiner.rgbFunction], combiner.rgbSource, combiner.rgbOperand, write, written);
}

// Where the RGB and the alpha function are one and read the same sources,
// each argument the same or the same complement, the fixed pipeline works
// them as one vec4; so does the program, as fused multiply-adds round by it.
bool oneFunctionForBoth(const CombinerSetting& combiner) {
    // A function without an alpha form cannot serve both, even where the two settings name the
    // same one.
    if (combiner.rgbFunction != combiner.alphaFunction || combineFunctionTable[combiner.rgbFunction].alpha == nullptr) {
        return false;
    }
    for (int argument = 0; argument < 3; ++argument) {
        // Sources and operands left over in arguments the function does not read are passed over.
        // Operands are compared by complement alone: one minus colour matches one minus alpha,
        // since the fourth channel of "(1.0 - Ct0)" is already one minus the texel's alpha.
        if (functionReadsArgument(combineFunctionTable[combiner.rgbFunction], argument) &&
            (combiner.rgbSource[argument] != combiner.alphaSource[argument] ||
             complement(combiner.rgbOperand[argument]) != complement(combiner.alphaOperand[argument]))) {
            return false;
        }
    }
    return true;
}

std::string oneFunctionLine(const CombinerSetting& combiner, const UnitNames& names) {
    const CombineFunction& function = combineFunctionTable[combiner.rgbFunction];
    Substitution written[3];
    colourArguments(combiner, names, written);
    const std::string value = substitute(function.glsl, written);
    std::string line = "vec4 " + names.result + " = ";
    if (combiner.rgbScale == 1.0f && combiner.alphaScale == 1.0f) {
        return line + (function.leavesRange ? clamped(value) : value) + ";";
    }
    if (combiner.rgbScale == combiner.alphaScale) {
        return line + clamped(scaled(value, combiner.rgbScale)) + ";";
    }
    const std::string rgb = glslFloat(combiner.rgbScale);
    return line + clamped("(" + value + ")*vec4(" + rgb + ", " + rgb + ", " + rgb + ", " +
                          glslFloat(combiner.alphaScale) + ")") +
           ";";
}

// As the fixed pipeline's program works a combiner: the RGB function on
// vec4s, of which it keeps .rgb, and the alpha function beside it, each
// clamped where it can leave [0, 1]; with a scale, the two unclamped, then
// scaled together and clamped.
std::string combinerLine(const ShaderState& state, int unit, const UnitNames& names) {
    const CombinerSetting& combiner = state.value.unit[unit].combiner;
    if (oneFunctionForBoth(combiner)) {
        return oneFunctionLine(combiner, names);
    }
    const CombineFunction& rgbFunction = combineFunctionTable[combiner.rgbFunction];
    const CombineFunction* alphaFunction =
        rgbFunction.colourIntoAlpha ? nullptr : &combineFunctionTable[combiner.alphaFunction];
    LAYERFOLD_ASSERT(alphaFunction == nullptr || alphaFunction->alpha != nullptr, "an alpha function of the table");
    Substitution colourWritten[3];
    colourArguments(combiner, names, colourWritten);
    Substitution alphaArguments[3];
    arguments(
        alphaFunction, combiner.alphaSource, combiner.alphaOperand,
        [&names](CombineSource source, CombineOperand operand) { return alphaArgument(source, operand, names); },
        alphaArguments);
    const std::string colour = substitute(rgbFunction.glsl, colourWritten);
    // GL_DOT3_RGBA's alpha is its colour's, scaled by the alpha scale.
    const std::string alpha =
        alphaFunction == nullptr ? colour + ".r" : substitute(alphaFunction->glsl, alphaArguments);
    const bool alphaLeavesRange = alphaFunction == nullptr ? rgbFunction.leavesRange : alphaFunction->leavesRange;
    std::string value;
    if (combiner.rgbScale != 1.0f || combiner.alphaScale != 1.0f) {
        const std::string rgb = glslFloat(combiner.rgbScale);
        value = clamped("vec4(" + rgbOf(colour) + ", " + alpha + ")*vec4(" + rgb + ", " + rgb + ", " + rgb + ", " +
                        glslFloat(combiner.alphaScale) + ")");
    } else {
        value = "vec4(" + (rgbFunction.leavesRange ? clamped(rgbOf(colour)) : rgbOf(colour)) + ", " +
                (alphaLeavesRange ? clamped(alpha) : alpha) + ")";
    }
    return "vec4 " + names.result + " = " + value + ";";
}

// Counts down, so unit 1 is found even where unit 0 is off; -1 when neither is on.
int lastUnitOn(const ShaderState& state) {
    for (int unit = 1; unit >= 0; --unit) {
        if (unitOn(state, unit)) {
            return unit;
        }
    }
    return -1;
}

// A constant source counts only in an argument the function reads.
bool sourceReadsEnvironment(const CombineFunction& function, const CombineSource (&sources)[3]) {
    for (int argument = 0; argument < 3; ++argument) {
        if (functionReadsArgument(function, argument) && sources[argument] == CombineSource::constant) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Searches the function's own GLSL text, so there is no separate list to keep in step with it.
// `argument` must be a single digit, and the search is for a substring, not for a whole word.
bool functionReadsArgument(const CombineFunction& function, int argument) {
    const char name[] = {'A', 'r', 'g', static_cast<char>('0' + argument), '\0'};
    return std::strstr(function.glsl, name) != nullptr;
}

// A unit that is off reads nothing, whatever its settings say. For a combiner the alpha side is
// asked only where the RGB function does not supply alpha itself.
bool unitReadsEnvironment(const ShaderState& state, int unit) {
    const UnitSetting& setting = state.value.unit[unit];
    if (!setting.on) {
        return false;
    }
    if (!setting.combine) {
        return textureModeTable[setting.mode].readsEnvironment;
    }
    const CombinerSetting& combiner = setting.combiner;
    const CombineFunction& rgbFunction = combineFunctionTable[combiner.rgbFunction];
    return sourceReadsEnvironment(rgbFunction, combiner.rgbSource) ||
           (!rgbFunction.colourIntoAlpha &&
            sourceReadsEnvironment(combineFunctionTable[combiner.alphaFunction], combiner.alphaSource));
}

std::vector<std::string> unitEquationLines(const ShaderState& state) {
    const int last = lastUnitOn(state);
    // With no unit on, the fragment keeps the interpolated colour, still under the name C that
    // fragmentShader ends with.
    if (last < 0) {
        return {"vec4 C = Cf;"};
    }
    std::vector<std::string> lines;
    std::string incoming = "Cf";
    // With both units on the lines define C0 from Cf and Ct0, then C from C0 and Ct1. With unit 1
    // alone there is one line, defining C from Cf and Ct1.
    for (int unit = 0; unit <= last; ++unit) {
        if (!unitOn(state, unit)) {
            continue;
        }
        // Null where the unit has no environment colour to read; it is turned into an empty string
        // below, as a std::string cannot be made from a null pointer.
        const char* environment = environmentUniform(state, unit);
        const UnitNames names{incoming, "Ct" + std::to_string(unit), environment == nullptr ? "" : environment,
                              unit == last ? "C" : "C" + std::to_string(unit)};
        lines.push_back(state.value.unit[unit].combine ? combinerLine(state, unit, names)
                                                       : modeLine(state, unit, names));
        incoming = names.result;
    }
    return lines;
}

// The declarations, the texture reads and the equations go by the same tests of the units, so that
// what main() uses has been declared. Cf and texelCoord0 or texelCoord1 are varyings, which GLSL
// links by name, so the vertex shader must write them under the same names and types.
std::string fragmentShader(const ShaderState& state, GlslDialect dialect) {
    std::string text = glslOpening(state, dialect, GlslStage::fragment);
    for (int unit = 0; unit < 2; ++unit) {
        if (unitOn(state, unit)) {
            text += std::string("uniform sampler2D ") + textureUniforms[unit] + ";\n";
        }
    }
    for (int unit = 0; unit < 2; ++unit) {
        if (const char* environment = environmentUniform(state, unit)) {
            text += std::string("uniform vec4 ") + environment + ";\n";
        }
    }
    text += "varying vec4 Cf;\n";
    for (int unit = 0; unit < 2; ++unit) {
        if (unitOn(state, unit)) {
            text += "varying vec2 texelCoord" + std::to_string(unit) + ";\n";
        }
    }
    text += "\nvoid main() {\n";
    // Each texel is read into its variable before any equation line, because the equations name
    // Ct0 and Ct1 and not the samplers.
    for (int unit = 0; unit < 2; ++unit) {
        if (unitOn(state, unit)) {
            const std::string number = std::to_string(unit);
            text += "    vec4 Ct" + number + " = texture2D(" + textureUniforms[unit] + ", texelCoord" + number + ");\n";
        }
    }
    for (const std::string& line : unitEquationLines(state)) {
        text += "    " + line + "\n";
    }
    text += "    gl_FragColor = C;\n}\n";
    return text;
}
