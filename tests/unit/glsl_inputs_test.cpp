// The exported shaders' opening comment: after the #version line, one line
// for each attribute and uniform the shader declares, in its words and
// order; the colours this square gave the uniforms, each reading back as the
// very float; a combining unit's scales; and past the comment, the
// generator's text unchanged.
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/shaders/glsl_inputs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// getline drops the newline, so a text that ends in one gives no empty last line, while an empty
// line in the middle is kept.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// rfind with position 0 can match at the very start and nowhere else, so a miss does not scan the
// rest of the text.
bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

constexpr const char* heading = "// What this shader takes, and what this square gave it:";

// The comment's lines under its heading, without their "//   ".
std::vector<std::string> commentLines(const std::string& shader) {
    const std::vector<std::string> lines = linesOf(shader);
    std::vector<std::string> said;
    for (std::size_t line = 2; line < lines.size() && startsWith(lines[line], "//   "); ++line) {
        said.push_back(lines[line].substr(5));
    }
    return said;
}

// The shader without its comment: the heading and the lines under it.
std::string withoutComment(const std::string& shader) {
    std::string rest;
    for (const std::string& line : linesOf(shader)) {
        // Unlike commentLines this drops indented comment lines wherever they stand, so a shader
        // body with such a line of its own would no longer compare equal to the plain text.
        if (line != heading && !startsWith(line, "//   ")) {
            rest += line + "\n";
        }
    }
    return rest;
}

// "vec4(a, b, c, d)" after `start` in `line`, each number as strtof reads it.
std::vector<float> vec4After(const std::string& line, const std::string& start) {
    std::vector<float> values;
    // Skips the length of `start` unseen, so the caller first makes sure that the line begins with
    // it.
    const char* at = line.c_str() + start.size();
    if (!startsWith(at, "vec4(")) {
        return values;
    }
    at += 5;
    // strtof leaves `after` on the comma, and the next number stands two characters on: in
    // "vec4(0.1, 0.5957, ..." it stops behind 0.1 and resumes at 0.5957.
    for (char* after = nullptr; values.size() < 4; at = after + 2) {
        values.push_back(std::strtof(at, &after));
    }
    return values;
}

std::vector<float> channels(const Colour& colour) { return {colour.red, colour.green, colour.blue, colour.alpha}; }

ShaderState modePair(GLint unit0, GLint unit1) {
    ShaderState state;
    const GLint modes[2] = {unit0, unit1};
    for (int unit = 0; unit < 2; ++unit) {
        state.value.unit[unit].on = modes[unit] != 0;
        state.value.unit[unit].mode = textureModeIndex(modes[unit]);
        // Red is 0.1 for unit 0 and 0.2 for unit 1, so a shader comment that gave one unit the
        // other's colour would fail the comparison.
        state.value.unit[unit].environment = {0.1f * static_cast<float>(unit + 1), 0.5957f, 26.0f / 255.0f, 0.8f};
    }
    state.value.primary = {0.5957f, 0.3333f, 0.70710677f, 0.7f};
    return state;
}

ShaderState litPair() {
    ShaderState state = modePair(GL_MODULATE, GL_ADD);
    state.value.lit = true;
    return state;
}

ShaderState combining(GLint function, float scale) {
    ShaderState state = modePair(GL_MODULATE, GL_MODULATE);
    state.value.unit[1].combine = true;
    state.value.unit[1].combiner = combineViewSetting(combineFunctionIndex(function), scale);
    // Has to follow the line above, which replaces the whole combiner and would wipe out an alpha
    // scale set earlier.
    state.value.unit[1].combiner.alphaScale = 2.0f;
    state.rgbaTexture[1] = true;
    return state;
}

TEST(GlslInputs, TheCommentSaysEachInputTheShaderDeclaresAndItsValue) {
    const struct {
        const char* name;
        ShaderState state;
    } cases[] = {
        {"both units read their environment colour", modePair(GL_BLEND, GL_BLEND)},
        {"one unit reads it", modePair(GL_MODULATE, GL_BLEND)},
        {"one unit on", modePair(GL_REPLACE, 0)},
        {"lit: no primary colour", litPair()},
        {"GL_INTERPOLATE at scale 4 reads the constant", combining(GL_INTERPOLATE_ARB, 4.0f)},
        {"GL_DOT3_RGB at scale 2", combining(GL_DOT3_RGB_ARB, 2.0f)},
    };
    for (const auto& row : cases) {
        for (const GlslDialect dialect : {GlslDialect::desktop110, GlslDialect::es100}) {
            const GlslProgram generated = generateGlsl(row.state, dialect);
            const GlslProgram exported = exportedGlsl(row.state, dialect);
            // The pairs hold references, not copies, so `plain` below is the very string in
            // `generated`; the check for the fragment stage compares addresses and relies on that.
            const std::pair<const std::string&, const std::string&> stages[] = {
                {generated.vertex, exported.vertex}, {generated.fragment, exported.fragment}};
            for (const auto& [plain, commented] : stages) {
                SCOPED_TRACE(std::string(row.name) + (dialect == GlslDialect::es100 ? ", ES" : "") + ":\n" +
                             commented);
                EXPECT_EQ(linesOf(commented)[0], linesOf(plain)[0]) << "#version stays first";
                EXPECT_EQ(linesOf(commented)[1], heading);
                EXPECT_EQ(withoutComment(commented), plain);

                // The declarations, in the shader's order, and nothing else but the scales.
                std::vector<std::string> declared;
                for (const std::string& line : linesOf(plain)) {
                    if (startsWith(line, "attribute ") || startsWith(line, "uniform ")) {
                        // Cuts the closing semicolon, so "uniform vec4 Cc;" is kept as "uniform
                        // vec4 Cc"; in the shader's comment a semicolon or a value may follow the
                        // name.
                        declared.push_back(line.substr(0, line.size() - 1));
                    }
                }
                std::vector<std::string> said;
                std::vector<std::string> scales;
                // Lines opening with "unit " go apart, as they answer to no declaration and would
                // upset the pairing by index below.
                for (const std::string& line : commentLines(commented)) {
                    (startsWith(line, "unit ") ? scales : said).push_back(line);
                }
                // Stops here on a mismatch, since the loop indexes `declared` by the length of
                // `said`.
                ASSERT_EQ(said.size(), declared.size());
                for (std::size_t index = 0; index < said.size(); ++index) {
                    const std::string& declaration = declared[index];
                    // What follows the name matters: without it a line about Cc0 would pass for a
                    // declaration of Cc.
                    EXPECT_TRUE(startsWith(said[index], declaration + ";") || startsWith(said[index], declaration + " = "))
                        << said[index] << " does not say " << declaration;
                }

                // The colours, each the square's float to the last bit.
                for (const std::string& line : said) {
                    const std::string primary = std::string("uniform vec4 ") + primaryColourUniform + " = ";
                    if (startsWith(line, primary)) {
                        EXPECT_EQ(vec4After(line, primary), channels(row.state.value.primary)) << line;
                    }
                    for (int unit = 0; unit < 2; ++unit) {
                        // Null when the unit reads no environment colour; the empty string below
                        // keeps a std::string from being built from null, and the condition then
                        // passes over such a unit.
                        const char* name = environmentUniform(row.state, unit);
                        const std::string environment = std::string("uniform vec4 ") + (name ? name : "") + " = ";
                        if (name != nullptr && startsWith(line, environment)) {
                            EXPECT_EQ(vec4After(line, environment), channels(row.state.value.unit[unit].environment))
                                << line;
                        }
                    }
                    EXPECT_FALSE(startsWith(line, "uniform vec4") && line.find(" = vec4(") == std::string::npos)
                        << "a colour without its value: " << line;
                }

                // A combining unit's scales, in the fragment shader only.
                const UnitSetting& unit1 = row.state.value.unit[1];
                const bool fragment = &plain == &generated.fragment;
                if (fragment && unit1.combine) {
                    // The cast to int and the added ".0" fit whole scales: 4.0f gives "4.0", while
                    // 0.5f would come out as "0.0".
                    const std::vector<std::string> expected = {
                        "unit 1's GL_RGB_SCALE " + std::to_string(static_cast<int>(unit1.combiner.rgbScale)) +
                        ".0 and GL_ALPHA_SCALE " + std::to_string(static_cast<int>(unit1.combiner.alphaScale)) +
                        ".0, written into the code"};
                    EXPECT_EQ(scales, expected);
                } else {
                    EXPECT_TRUE(scales.empty());
                }
            }
        }
    }
}

}  // namespace
