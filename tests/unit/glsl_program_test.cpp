// The generated programs as text: their equation lines read what the
// inspector's equations read, by the same names; the environment colour's
// uniform is named and declared where a unit reads it; two states share a
// program exactly when the generated text is the same; each dialect opens
// as it must, and only what a state reads is declared. That the programs
// draw what fixed function draws is the display test glsl_exactness_test.
#include "scene/equations/equation_text.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/lighting.h"
#include "scene/shaders/glsl_program.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// A mode of 0 switches a unit off. The colours and texture rows keep their defaults, since the
// tests here compare program text, which does not depend on them.
ShaderState modePair(GLint unit0, GLint unit1, bool rgba0 = false, bool rgba1 = false) {
    ShaderState state;
    const GLint modes[2] = {unit0, unit1};
    for (int unit = 0; unit < 2; ++unit) {
        state.value.unit[unit].on = modes[unit] != 0;
        state.value.unit[unit].mode = textureModeIndex(modes[unit]);
    }
    state.rgbaTexture[0] = rgba0;
    state.rgbaTexture[1] = rgba1;
    return state;
}

// Unit 0 modulates and unit 1 combines, both with RGB textures, since modePair's flags default to
// false; the mode set for unit 1 goes unused while combine is true.
ShaderState combineSquare(GLint function, float scale) {
    ShaderState state = modePair(GL_MODULATE, GL_MODULATE);
    state.value.unit[1].combine = true;
    state.value.unit[1].combiner = combineViewSetting(combineFunctionIndex(function), scale);
    return state;
}

// The names of the shader's inputs and results an expression reads: words
// starting with C, without their swizzles.
std::set<std::string> namesRead(const std::string& expression) {
    std::set<std::string> names;
    for (std::size_t at = 0; at < expression.size(); ++at) {
        // A word begins where the character before is no letter or digit. In "Cf.aaaa" the dot
        // ends the first word, leaving "Cf", and the swizzle is passed over because it does not
        // start with C.
        const bool starts = at == 0 || !std::isalnum(static_cast<unsigned char>(expression[at - 1]));
        if (!starts || expression[at] != 'C') {
            continue;
        }
        std::size_t end = at;
        // The cast to unsigned char is needed because isalnum is undefined for a negative char.
        while (end < expression.size() && std::isalnum(static_cast<unsigned char>(expression[end]))) {
            ++end;
        }
        names.insert(expression.substr(at, end - at));
        at = end;
    }
    return names;
}

// Cuts at the first equals sign, so the result's own name on the left is not counted among those
// read. With no equals sign npos + 1 wraps to 0 and the whole line comes back.
std::string rightSide(const std::string& line) { return line.substr(line.find('=') + 1); }

TEST(GlslEquationLines, EveryModePairReadsWhatTheInspectorsEquationsReadUnderTheirNames) {
    for (int row = 0; row < textureModeCount; ++row) {
        for (int column = 0; column < textureModeCount; ++column) {
            // Bit 0 gives unit 0 an RGBA texture and bit 1 does the same for unit 1, so 0 to 3 run
            // through the four pairings of formats.
            for (int kinds = 0; kinds < 4; ++kinds) {
                const ShaderState state = modePair(textureModeTable[row].value, textureModeTable[column].value,
                                                   (kinds & 1) != 0, (kinds & 2) != 0);
                const std::vector<std::string> lines = fragmentEquationLines(state);
                SCOPED_TRACE(lines[0] + "\n" + lines[1]);
                ASSERT_EQ(lines.size(), 2u);
                // Unit 0 writes C0 and unit 1 reads it as its input, which is why C0 appears in
                // both arrays; the last unit writes C.
                const char* results[2] = {"C0", "C"};
                const char* inputs[2] = {"Cf", "C0"};
                const char* texels[2] = {"Ct0", "Ct1"};
                const int modes[2] = {row, column};
                for (int unit = 0; unit < 2; ++unit) {
                    EXPECT_EQ(lines[unit].rfind(std::string("vec4 ") + results[unit] + " = ", 0), 0u);
                    std::set<std::string> panelReads;
                    // The shader's line works colour and alpha as one vec4 while the panel writes
                    // two equations, so the names of both are pooled before the sets are compared.
                    for (const bool alpha : {false, true}) {
                        char equation[64];
                        writeUnitEquation(modes[unit], alpha, state.rgbaTexture[unit], results[unit], inputs[unit],
                                          texels[unit], equation, sizeof equation);
                        // The panel writes alphas as A…: they are the alphas of the C… inputs.
                        std::string read = rightSide(equation);
                        // Turns "A0*At1" into "C0*Ct1", in which namesRead then finds C0 and Ct1.
                        for (char& letter : read) {
                            letter = letter == 'A' ? 'C' : letter;
                        }
                        for (const std::string& name : namesRead(read)) {
                            // The panel says Cc for whichever unit it describes, but the shader
                            // says Cc0 and Cc1 when both units read their colours. With GL_BLEND
                            // on both, unit 1's C0*(1 - Ct1) + Cc*Ct1 gives C0, Cc1 and Ct1.
                            panelReads.insert(name == "Cc" ? environmentUniform(state, unit) : name);
                        }
                    }
                    EXPECT_EQ(namesRead(rightSide(lines[unit])), panelReads) << "unit " << unit;
                }
            }
        }
    }
}

TEST(GlslEquationLines, TheLinesStandInTheFragmentShaderAndTheCommentNamesTheState) {
    const ShaderState states[] = {modePair(GL_MODULATE, GL_ADD, false, true), combineSquare(GL_INTERPOLATE_ARB, 4.0f),
                                  modePair(GL_MODULATE, 0), modePair(0, 0)};
    for (const ShaderState& state : states) {
        const GlslProgram program = generateGlsl(state, GlslDialect::desktop110);
        SCOPED_TRACE(program.fragment);
        for (const std::string& line : fragmentEquationLines(state)) {
            // The indent and the newline are part of the search, so the equation has to end its
            // line, with nothing after it.
            EXPECT_NE(program.fragment.find("    " + line + "\n"), std::string::npos) << line;
        }
    }
    // The comment is checked on the first state, where the two units differ in both mode and
    // texture format, so units given in the wrong order would show.
    const GlslProgram program = generateGlsl(states[0], GlslDialect::desktop110);
    const std::string comment = "// unit 0: GL_MODULATE, RGB texture; unit 1: GL_ADD, RGBA texture; unlit\n";
    EXPECT_NE(program.vertex.find(comment), std::string::npos) << program.vertex;
    EXPECT_NE(program.fragment.find(comment), std::string::npos) << program.fragment;
}

// The unit that is off adds no line: the remaining one writes C directly instead of C0, and with
// both off a single line still sets C, from Cf alone.
TEST(GlslEquationLines, AUnitOffPassesItsInputOn) {
    const std::vector<std::string> preview = fragmentEquationLines(modePair(GL_MODULATE, 0));
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(namesRead(rightSide(preview[0])), (std::set<std::string>{"Cf", "Ct0"})) << preview[0];
    EXPECT_EQ(preview[0].rfind("vec4 C = ", 0), 0u) << preview[0];
    const std::vector<std::string> primaryAlone = fragmentEquationLines(modePair(0, 0));
    ASSERT_EQ(primaryAlone.size(), 1u);
    EXPECT_EQ(namesRead(rightSide(primaryAlone[0])), std::set<std::string>{"Cf"}) << primaryAlone[0];
}

TEST(GlslEquationLines, TheCombinersArgumentsAreItsSourcesAndOperands) {
    struct Case {
        CombineSource source;
        CombineOperand operand;
        const char* reads;  // the argument, a vec4, as the line takes its colour
    };
    // The rows pair four different sources with four different operands, one of each per row.
    // `previous` reads Cf in the last row because unit 0 has no unit before it.
    const Case cases[] = {
        {CombineSource::texture, CombineOperand::colour, "Ct0.rgb"},
        {CombineSource::constant, CombineOperand::oneMinusColour, "(1.0 - Cc).rgb"},
        {CombineSource::primaryColour, CombineOperand::alpha, "(Cf.aaaa).rgb"},
        {CombineSource::previous, CombineOperand::oneMinusAlpha, "(1.0 - Cf.aaaa).rgb"},
    };
    for (const Case& argument : cases) {
        ShaderState state = modePair(GL_MODULATE, 0);
        state.value.unit[0].combine = true;
        CombinerSetting& combiner = state.value.unit[0].combiner;
        // GL_REPLACE takes its first argument unchanged, so the expected colour is that argument
        // and nothing more. The different function for alpha keeps colour and alpha apart, which
        // gives the vec4(colour, alpha) form searched for below.
        combiner.rgbFunction = combineFunctionIndex(GL_REPLACE);
        combiner.alphaFunction = combineFunctionIndex(GL_MODULATE);
        combiner.rgbSource[0] = argument.source;
        combiner.rgbOperand[0] = argument.operand;
        const std::vector<std::string> lines = fragmentEquationLines(state);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(std::string("vec4(") + argument.reads + ", "), std::string::npos) << lines[0];
    }
}

TEST(GlslEquationLines, OneFunctionReadingTheSameSourcesForBothIsWorkedAsOneVec4) {
    ShaderState state = modePair(GL_MODULATE, 0);
    state.value.unit[0].combine = true;
    // A reference into `state`, so the later change to alphaSource[1] reaches the second call to
    // fragmentEquationLines without storing anything back.
    CombinerSetting& combiner = state.value.unit[0].combiner;
    combiner.rgbFunction = combiner.alphaFunction = combineFunctionIndex(GL_INTERPOLATE_ARB);
    // Three arguments, as GL_INTERPOLATE reads Arg0, Arg1 and Arg2. One function with the same
    // sources for both leaves one vec4 expression, in which the constant's alpha is spread over
    // four channels as Cc.aaaa.
    for (int argument = 0; argument < 3; ++argument) {
        combiner.alphaSource[argument] = combiner.rgbSource[argument];
    }
    const std::vector<std::string> lines = fragmentEquationLines(state);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find(".rgb"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Cc.aaaa"), std::string::npos) << lines[0];
    // A source apart for alpha makes two functions again.
    combiner.alphaSource[1] = CombineSource::primaryColour;
    const std::vector<std::string> apart = fragmentEquationLines(state);
    EXPECT_NE(apart[0].find(".rgb"), std::string::npos) << apart[0];
}

TEST(GlslEnvironmentUniform, NamedCcWhereOneUnitReadsItAndPerUnitWhereBothDo) {
    ShaderState alphaFromConstant = combineSquare(GL_MODULATE, 1.0f);
    // Arg1 of the alpha function. GL_MODULATE reads Arg0 and Arg1, so this makes the constant
    // count although the colour function does not use it.
    alphaFromConstant.value.unit[1].combiner.alphaSource[1] = CombineSource::constant;
    ShaderState unreadConstant = combineSquare(GL_REPLACE, 1.0f);
    // GL_REPLACE reads Arg0 alone, so the constant placed in Arg1 must bring no uniform.
    unreadConstant.value.unit[1].combiner.rgbSource[1] = CombineSource::constant;
    const struct {
        const char* what;
        ShaderState state;
        const char* names[2];
    } cases[] = {
        {"GL_BLEND on unit 1", modePair(GL_MODULATE, GL_BLEND), {nullptr, "Cc"}},
        {"GL_BLEND on unit 0", modePair(GL_BLEND, GL_ADD), {"Cc", nullptr}},
        {"GL_BLEND on both", modePair(GL_BLEND, GL_BLEND, true, false), {"Cc0", "Cc1"}},
        {"no GL_BLEND", modePair(GL_DECAL, GL_REPLACE), {nullptr, nullptr}},
        {"GL_BLEND on unit 0 alone", modePair(GL_BLEND, 0), {"Cc", nullptr}},
        {"GL_INTERPOLATE reads the constant's alpha", combineSquare(GL_INTERPOLATE_ARB, 2.0f), {nullptr, "Cc"}},
        {"GL_MODULATE does not read Arg2", combineSquare(GL_MODULATE, 2.0f), {nullptr, nullptr}},
        {"the alpha function reads the constant", alphaFromConstant, {nullptr, "Cc"}},
        {"GL_REPLACE does not read Arg1", unreadConstant, {nullptr, nullptr}},
        {"GL_BLEND before GL_INTERPOLATE", [] {
             ShaderState both = combineSquare(GL_INTERPOLATE_ARB, 1.0f);
             both.value.unit[0].mode = textureModeIndex(GL_BLEND);
             return both;
         }(), {"Cc0", "Cc1"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        const std::string fragment = generateGlsl(entry.state, GlslDialect::es100).fragment;
        std::set<std::string> declared;
        for (std::size_t at = fragment.find("uniform vec4 "); at != std::string::npos;
             at = fragment.find("uniform vec4 ", at + 1)) {
            const std::size_t name = at + std::string("uniform vec4 ").size();
            declared.insert(fragment.substr(name, fragment.find(';', name) - name));
        }
        std::set<std::string> named;
        for (int unit = 0; unit < 2; ++unit) {
            const char* name = environmentUniform(entry.state, unit);
            // EXPECT_STREQ accepts null pointers: two nulls are equal and a null differs from a
            // string, so units without a uniform need no branch.
            EXPECT_STREQ(name, entry.names[unit]) << "unit " << unit;
            if (name != nullptr) {
                named.insert(name);
            }
        }
        // Equality works in both directions: a uniform that no unit reads fails as well as a read
        // one left undeclared.
        EXPECT_EQ(declared, named) << fragment;
    }
}

TEST(GlslSameProgram, ColoursAndTextureRowsDoNotMatterFormatsModesAndLightDo) {
    // The base combines on unit 1 with a three-argument function, so a change to its third operand
    // has an effect on the text, while unit 1's plain mode has none.
    const ShaderState base = combineSquare(GL_INTERPOLATE_ARB, 2.0f);
    using Change = void (*)(ShaderState&);
    const struct {
        const char* what;
        Change change;
        bool same;
    } cases[] = {
        {"the primary colour", [](ShaderState& s) { s.value.primary = {0.1f, 0.2f, 0.3f, 0.4f}; }, true},
        {"an environment colour", [](ShaderState& s) { s.value.unit[1].environment = {1.0f, 0.5f, 0.2f, 0.7f}; },
         true},
        {"the texture rows", [](ShaderState& s) { s.value.unit[0].texture = 7; s.value.unit[1].texture = 9; }, true},
        {"unit 0's mode", [](ShaderState& s) { s.value.unit[0].mode = textureModeIndex(GL_ADD); }, false},
        {"unit 1's combine function", [](ShaderState& s) { s.value.unit[1].combiner.rgbFunction = 0; }, false},
        {"unit 1's scale", [](ShaderState& s) { s.value.unit[1].combiner.rgbScale = 4.0f; }, false},
        {"unit 1's alpha scale", [](ShaderState& s) { s.value.unit[1].combiner.alphaScale = 2.0f; }, false},
        {"an argument's operand",
         [](ShaderState& s) { s.value.unit[1].combiner.rgbOperand[2] = CombineOperand::oneMinusAlpha; }, false},
        {"an alpha source",
         [](ShaderState& s) { s.value.unit[1].combiner.alphaSource[0] = CombineSource::primaryColour; }, false},
        {"unit 0's texture format", [](ShaderState& s) { s.rgbaTexture[0] = true; }, false},
        {"unit 1's texture format", [](ShaderState& s) { s.rgbaTexture[1] = true; }, false},
        {"the lighting", [](ShaderState& s) { s.value.lit = true; }, false},
        {"unit 1 off", [](ShaderState& s) { s.value.unit[1].on = false; }, false},
        {"unit 1 in a mode", [](ShaderState& s) { s.value.unit[1].combine = false; }, false},
        {"the mode a combining unit does not use",
         [](ShaderState& s) { s.value.unit[1].mode = textureModeIndex(GL_REPLACE); }, true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        ShaderState changed = base;
        entry.change(changed);
        EXPECT_EQ(sameProgram(base, changed), entry.same);
        // Asked both ways round, since the answer must not depend on the order of the arguments.
        EXPECT_EQ(sameProgram(changed, base), entry.same);
        for (const GlslDialect dialect : {GlslDialect::desktop110, GlslDialect::es100}) {
            const GlslProgram first = generateGlsl(base, dialect);
            const GlslProgram second = generateGlsl(changed, dialect);
            EXPECT_EQ(first.vertex == second.vertex && first.fragment == second.fragment, entry.same);
        }
    }
}

TEST(GlslSameProgram, WhatAUnitThatIsOffOrAnUnreadArgumentHoldsDoesNotMatter) {
    ShaderState preview = modePair(GL_MODULATE, 0);
    ShaderState otherUnit1 = preview;
    otherUnit1.value.unit[1].mode = textureModeIndex(GL_BLEND);
    otherUnit1.rgbaTexture[1] = true;
    EXPECT_TRUE(sameProgram(preview, otherUnit1));

    ShaderState replace = combineSquare(GL_REPLACE, 1.0f);
    ShaderState otherArg1 = replace;
    otherArg1.value.unit[1].combiner.rgbSource[1] = CombineSource::constant;
    EXPECT_TRUE(sameProgram(replace, otherArg1));

    // GL_DOT3_RGBA writes its dot product to alpha as well, which leaves the alpha function
    // without effect. The generated text is compared too, so sameProgram is not taken at its word.
    ShaderState dot3 = combineSquare(GL_DOT3_RGBA_ARB, 1.0f);
    ShaderState otherAlpha = dot3;
    otherAlpha.value.unit[1].combiner.alphaFunction = combineFunctionIndex(GL_ADD);
    EXPECT_TRUE(sameProgram(dot3, otherAlpha));
    EXPECT_EQ(generateGlsl(dot3, GlslDialect::es100).fragment, generateGlsl(otherAlpha, GlslDialect::es100).fragment);
}

TEST(GlslDialects, EachOpensAsItMustAndBothComputeTheSameLines) {
    const ShaderState state = combineSquare(GL_DOT3_RGBA_ARB, 4.0f);
    const GlslProgram desktop = generateGlsl(state, GlslDialect::desktop110);
    const GlslProgram es = generateGlsl(state, GlslDialect::es100);
    EXPECT_EQ(desktop.vertex.rfind("#version 110\n", 0), 0u);
    EXPECT_EQ(desktop.fragment.rfind("#version 110\n", 0), 0u);
    EXPECT_EQ(es.vertex.rfind("#version 100\n", 0), 0u);
    EXPECT_EQ(es.fragment.rfind("#version 100\n", 0), 0u);
    // Desktop GLSL 1.10 has no precision statements, while an ES fragment shader has no default
    // float precision and must set one; highp is optional there, hence the #ifdef expected below.
    EXPECT_EQ(desktop.fragment.find("precision"), std::string::npos);
    const std::size_t high = es.fragment.find("#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\n"
                                              "precision mediump float;\n#endif\n");
    ASSERT_NE(high, std::string::npos) << es.fragment;
    EXPECT_LT(high, es.fragment.find("void main"));
    // Beyond the opening lines the two are the same text.
    EXPECT_EQ(desktop.vertex.substr(desktop.vertex.find('\n')), es.vertex.substr(es.vertex.find('\n')));
    // The ES fragment shader has its precision block between #version and the declarations, so the
    // comparison begins at the first "uniform" instead of the first newline.
    EXPECT_EQ(desktop.fragment.substr(desktop.fragment.find("uniform")),
              es.fragment.substr(es.fragment.find("uniform")));
}

// The semicolon and newline are part of the search, so a longer name that merely begins with the
// wanted one does not count.
bool declares(const std::string& shader, const std::string& declaration) {
    return shader.find(declaration + ";\n") != std::string::npos;
}

TEST(GlslDeclarations, OnlyWhatTheStateReadsIsDeclared) {
    ShaderState lit = modePair(GL_MODULATE, GL_ADD);
    lit.value.lit = true;
    const struct {
        const char* what;
        ShaderState state;
        // Whether the vertex shader should declare the normal and the primary colour, and whether
        // the second unit's coordinates and sampler should appear. Light replaces the primary
        // colour, so the first two are opposites in these rows.
        bool normal, primaryColour, unit1;
    } cases[] = {
        {"unlit mode pair", modePair(GL_MODULATE, GL_ADD), false, true, true},
        {"lit mode pair", lit, true, false, true},
        {"preview", modePair(GL_MODULATE, 0), false, true, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        const GlslProgram program = generateGlsl(entry.state, GlslDialect::desktop110);
        EXPECT_TRUE(declares(program.vertex, std::string("attribute vec2 ") + glslAttributeNames[positionAttribute]));
        EXPECT_TRUE(declares(program.vertex, std::string("uniform mat4 ") + modelViewProjectionUniform));
        EXPECT_TRUE(declares(program.vertex, std::string("attribute vec2 ") + glslAttributeNames[texCoord0Attribute]));
        EXPECT_TRUE(declares(program.fragment, std::string("uniform sampler2D ") + textureUniforms[0]));
        EXPECT_EQ(declares(program.vertex, std::string("attribute vec3 ") + glslAttributeNames[normalAttribute]),
                  entry.normal);
        EXPECT_EQ(declares(program.vertex, std::string("uniform vec4 ") + primaryColourUniform), entry.primaryColour);
        EXPECT_EQ(declares(program.vertex, std::string("attribute vec2 ") + glslAttributeNames[texCoord1Attribute]),
                  entry.unit1);
        EXPECT_EQ(declares(program.fragment, std::string("uniform sampler2D ") + textureUniforms[1]), entry.unit1);
    }
}

// The numbers of a constant the vertex shader declares, "const vec3 name =
// vec3(a, b, c);" or "const float name = a;", each as strtof reads it.
std::vector<float> constantValues(const std::string& shader, const std::string& name) {
    // The leading space keeps a name from matching the tail of a longer one.
    const std::string::size_type start = shader.find(" " + name + " = ");
    if (start == std::string::npos) {
        return {};
    }
    // Past the space, the name and " = ", which is one and three characters besides the name, to
    // the value itself. An opening "vec3(" is stepped over next, because strtof would take no
    // number from it.
    std::string::size_type at = start + name.size() + 4;
    if (shader.compare(at, 5, "vec3(") == 0) {
        at += 5;
    }
    std::vector<float> values;
    const std::string::size_type end = shader.find(';', start);
    while (at < end) {
        char* after = nullptr;
        values.push_back(std::strtof(shader.c_str() + at, &after));
        // From where strtof stopped, finds the next character that can open a number: in
        // "vec3(0.5, -1.0, 2.0);" it goes from the first comma to the minus sign. After the last
        // number it lands beyond the semicolon or on npos, which is larger than `end`, and the
        // loop ends.
        at = shader.find_first_of("-.0123456789", static_cast<std::string::size_type>(after - shader.c_str()));
    }
    return values;
}

struct Direction {
    float x, y, z;
};
// As the pipeline normalises a direction: by the reciprocal of its length, in floats.
Direction unitLength(Direction vector) {
    // Multiplying by a rounded reciprocal can differ in the last bit from dividing by the length,
    // and the test compares floats exactly.
    const float scale = 1.0f / std::sqrt(vector.x * vector.x + vector.y * vector.y + vector.z * vector.z);
    return {vector.x * scale, vector.y * scale, vector.z * scale};
}

// The light's constants are the floats the fixed pipeline folds the light
// and the material into, to the last bit: written with a digit too few, the
// light's direction 0.70710677 would read back as 0.707107, another float.
TEST(GlslConstants, EachReadsBackAsTheFloatOfTheLightAndMaterial) {
    const ProgramLighting& light = programLighting;
    const float (&material)[4] = light.materialAmbientAndDiffuse;
    const Direction direction = unitLength({light.lightPosition[0], light.lightPosition[1], light.lightPosition[2]});
    // The light's unit direction plus a view direction of (0, 0, 1), brought to length 1 again; it
    // starts from the normalised direction, not from lightPosition.
    const Direction halfway = unitLength({direction.x, direction.y, direction.z + 1.0f});
    // Worked in floats, where the order of operations counts. The ambient colour is the light's
    // product plus the model's product; adding the two lights first and multiplying once could
    // round to another float.
    const struct {
        const char* name;
        std::vector<float> value;
    } constants[] = {
        {"lightDirection", {direction.x, direction.y, direction.z}},
        {"halfVector", {halfway.x, halfway.y, halfway.z}},
        {"ambientColour",
         {light.lightAmbient[0] * material[0] + light.modelAmbient[0] * material[0],
          light.lightAmbient[1] * material[1] + light.modelAmbient[1] * material[1],
          light.lightAmbient[2] * material[2] + light.modelAmbient[2] * material[2]}},
        {"diffuseColour",
         {light.lightDiffuse[0] * material[0], light.lightDiffuse[1] * material[1], light.lightDiffuse[2] * material[2]}},
        {"specularColour",
         {light.lightSpecular[0] * light.materialSpecular[0], light.lightSpecular[1] * light.materialSpecular[1],
          light.lightSpecular[2] * light.materialSpecular[2]}},
        {"shininess", {light.materialShininess}},
        {"materialAlpha", {material[3]}},
    };
    ShaderState lit = modePair(GL_MODULATE, GL_ADD);
    lit.value.lit = true;
    for (const GlslDialect dialect : {GlslDialect::desktop110, GlslDialect::es100}) {
        const std::string vertex = generateGlsl(lit, dialect).vertex;
        for (const auto& constant : constants) {
            EXPECT_EQ(constantValues(vertex, constant.name), constant.value) << constant.name << " in\n" << vertex;
        }
    }
    // Guards the case the test rests on: 1/sqrt(2) as a float is 0.70710677, and a light moved to
    // where no component needs that many digits would let a short printout pass.
    EXPECT_EQ(direction.x, 1.0f / std::sqrt(2.0f)) << "the case that needs eight digits";
}

}  // namespace
