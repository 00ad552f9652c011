// The inspector's arithmetic and texts without a window: the mode table's
// equations in the inspector's names, the verdict on a pixel, and the calls
// Ctrl+C copies.
#include "scene/inspector_readout.h"
#include "scene/inspector_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct EquationCase {
    GLenum mode;
    bool alpha;
    bool rgba;
    const char* result;
    const char* input;
    const char* texel;
    const char* expected;
};

TEST(InspectorEquations, TheTablesEquationsInTheUnitsNames) {
    const EquationCase cases[] = {
        {GL_MODULATE, false, false, "C0", "Cf", "Ct0", "C0 = Cf*Ct0"},
        {GL_ADD, false, false, "C", "C0", "Ct1", "C = C0 + Ct1"},
        {GL_BLEND, false, false, "C", "C0", "Ct1", "C = C0*(1 - Ct1) + Cc*Ct1"},
        {GL_DECAL, false, false, "C0", "Cf", "Ct0", "C0 = Ct0"},
        {GL_REPLACE, true, false, "C", "C0", "Ct1", "A = A0"},
        {GL_MODULATE, true, false, "C0", "Cf", "Ct0", "A0 = Af"},
        {GL_DECAL, false, true, "C", "C0", "Ct1", "C = C0*(1 - At1) + Ct1*At1"},
        {GL_MODULATE, true, true, "C0", "Cf", "Ct0", "A0 = Af*At0"},
        {GL_REPLACE, true, true, "C", "Cf", "Ct", "A = At"},
    };
    for (const EquationCase& row : cases) {
        char text[40];
        writeUnitEquation(textureModeIndex(row.mode), row.alpha, row.rgba, row.result, row.input, row.texel, text,
                          sizeof text);
        EXPECT_STREQ(text, row.expected);
    }
    char small[8];
    writeUnitEquation(textureModeIndex(GL_BLEND), false, false, "C", "C0", "Ct1", small, sizeof small);
    EXPECT_STREQ(small, "C = C0*") << "cut to fit, terminated";
    char none[8] = "x";
    writeUnitEquation(textureModeCount, false, false, "C", "C0", "Ct1", none, sizeof none);
    EXPECT_STREQ(none, "") << "a row outside the table";
}

InspectorReadout sampledAddition(float pixelRed) {
    InspectorReadout readout;
    readout.square.kind = ViewSquare::Kind::combination;
    readout.square.combination = 1;
    readout.square.unit0Mode = textureModeIndex(GL_MODULATE);
    readout.square.unit1Mode = textureModeIndex(GL_ADD);
    readout.sampled = true;
    readout.pixelRead = true;
    readout.fragment = {0.6f, 0.4f, 0.2f, 0.7f};
    readout.texel[0] = {0.5f, 0.5f, 0.5f};
    readout.texel[1] = {0.1f, 0.9f, 0.0f};
    readout.pixel = {pixelRed, 1.0f, 0.1f};
    return readout;
}

TEST(InspectorEquations, TheVerdictAllowsOneStepOfTheFrame) {
    // C = 0.6*0.5 + 0.1 = 0.4 (102 steps), 0.4*0.5 + 0.9 = 1.1 held at 1, 0.1.
    const struct {
        float pixelRed;
        bool agrees;
    } cases[] = {{102.0f / 255, true}, {101.0f / 255, true}, {103.0f / 255, true},
                 {100.0f / 255, false}, {104.0f / 255, false}};
    for (const auto& row : cases) {
        InspectorReadout readout = sampledAddition(row.pixelRed);
        workEquations(readout);
        EXPECT_FLOAT_EQ(readout.unit0Result.red, 0.3f);
        EXPECT_FLOAT_EQ(readout.result.red, 0.4f);
        EXPECT_FLOAT_EQ(readout.result.green, 1.0f);
        EXPECT_FLOAT_EQ(readout.result.alpha, 0.7f);
        EXPECT_EQ(readout.agrees, row.agrees) << "pixel red " << row.pixelRed * 255;
    }
    InspectorReadout outside = sampledAddition(0.5f);
    outside.pixelRead = false;
    workEquations(outside);
    EXPECT_FALSE(outside.agrees) << "no pixel, no agreement";
}

int lineStarting(const InspectorText& text, const char* start) {
    for (int line = 0; line < text.lineCount; ++line) {
        if (std::strncmp(text.lines[line].text, start, std::strlen(start)) == 0) {
            return line;
        }
    }
    return -1;
}

TEST(InspectorText, SubtractionNamesItsEnvironmentColourAndCopiesOnlyTheCalls) {
    InspectorReadout readout;
    readout.square.kind = ViewSquare::Kind::combination;
    readout.square.combination = 2;
    readout.square.unit0Mode = textureModeIndex(GL_REPLACE);
    readout.square.unit1Mode = textureModeIndex(GL_BLEND);
    readout.textureName[0] = "povala.jpg";
    readout.textureName[1] = "alpha/flare.jpg";
    readout.sampled = readout.pixelRead = true;
    readout.lit = true;
    workEquations(readout);
    for (const Language language : {Language::english, Language::slovak}) {
        InspectorText text;
        writeInspectorText(readout, language, text);
        EXPECT_STREQ(text.lines[0].text, language == Language::english ? "combination: subtraction"
                                                                       : "kombinacia: odcitanie");
        EXPECT_GE(lineStarting(text, "Cc      0   0   0   0"), 0);
        EXPECT_GE(lineStarting(text, "Cf    ") , 0);
        EXPECT_GT(lineStarting(text, "// GL_TEXTURE_ENV_COLOR"), 0);
        EXPECT_GT(lineStarting(text, "glEnable(GL_LIGHTING);"), 0) << "lit: no glColor4f";
        EXPECT_LT(lineStarting(text, "glColor4f"), 0);
        EXPECT_EQ(lineStarting(text, "Ctrl+C"), text.lineCount - 1);
        char calls[1024];
        ASSERT_TRUE(writeCallsText(text, calls, sizeof calls));
        const std::string copied = calls;
        EXPECT_EQ(copied.rfind("glActiveTextureARB(GL_TEXTURE0_ARB);\n", 0), 0u);
        EXPECT_NE(copied.find("glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);\n"), std::string::npos);
        EXPECT_NE(copied.find("// alpha/flare.jpg\n"), std::string::npos);
        EXPECT_EQ(copied.find("Ctrl+C"), std::string::npos);
        char tooSmall[40];
        EXPECT_FALSE(writeCallsText(text, tooSmall, sizeof tooSmall));
        EXPECT_STREQ(tooSmall, "");
    }
}

TEST(InspectorText, EveryLineFitsItsBuffer) {
    // The longest texts: a grid square of two GL_BLEND units with the longest
    // catalogue names, in both languages; vsnprintf cuts, so a cut line would
    // end exactly at the buffer's last character.
    InspectorReadout readout;
    readout.square.kind = ViewSquare::Kind::gridSquare;
    readout.square.unit0Mode = readout.square.unit1Mode = textureModeIndex(GL_BLEND);
    readout.textureName[0] = readout.textureName[1] = "alpha/fullmoon1alpha.jpg";
    readout.sampled = readout.pixelRead = true;
    workEquations(readout);
    for (const Language language : {Language::english, Language::slovak}) {
        InspectorText text;
        writeInspectorText(readout, language, text);
        EXPECT_LT(text.lineCount, InspectorText::maxLines);
        for (int line = 0; line < text.lineCount; ++line) {
            EXPECT_LT(std::strlen(text.lines[line].text), sizeof text.lines[line].text - 1) << text.lines[line].text;
        }
    }
}

}  // namespace
