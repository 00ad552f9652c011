// The inspector's arithmetic and texts without a window: the mode table's
// equations in the inspector's names, the verdict on a pixel, and the calls
// Ctrl+C copies.
#include "scene/equations/equation_text.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/inspector/inspector_readout.h"
#include "scene/inspector/inspector_text.h"
#include "support/square_values.h"
#include "support/view_square.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

TEST(InspectorEquations, TheCombinersEquationsScaleRgbByTheRowAndAlphaByOne) {
    const struct {
        int function, scaleRow;
        bool alpha;
        const char* expected;
    } cases[] = {
        {3, 0, false, "C = C0 + Ct1 - 0.5"},
        {3, 1, false, "C = (C0 + Ct1 - 0.5)*2"},
        {3, 2, true, "A = A0*At1"},
        {7, 2, false, "C = (4*dot(C0 - 0.5, Ct1 - 0.5))*4"},
        {7, 2, true, "A = 4*dot(C0 - 0.5, Ct1 - 0.5)"},
        {6, 2, true, "A = A0*At1"},
    };
    for (const auto& row : cases) {
        char text[48];
        writeCombineEquation(combineViewSetting(row.function, combineScales[row.scaleRow]), row.alpha, text,
                             sizeof text);
        EXPECT_STREQ(text, row.expected);
    }
}

// The panel's and the JSON's equation buffers hold every equation whole:
// each mode row for both base formats with the longest names, each combine
// function at each scale. A cut one would fill the buffer to its end.
TEST(InspectorEquations, EveryEquationFitsItsRoom) {
    for (int mode = 0; mode < textureModeCount; ++mode) {
        for (const bool alpha : {false, true}) {
            for (const bool rgba : {false, true}) {
                char text[equationCapacity];
                writeUnitEquation(mode, alpha, rgba, "C0", "C0", "Ct1", text, sizeof text);
                EXPECT_LT(std::strlen(text), sizeof text - 1) << textureModeTable[mode].name << ": " << text;
            }
        }
    }
    for (int function = 0; function < combineFunctionCount; ++function) {
        for (const float scale : combineScales) {
            for (const bool alpha : {false, true}) {
                char text[equationCapacity];
                writeCombineEquation(combineViewSetting(function, scale), alpha, text, sizeof text);
                EXPECT_LT(std::strlen(text), sizeof text - 1) << combineFunctionTable[function].name << ": " << text;
            }
        }
    }
}

InspectorReadout sampledAddition(float pixelRed) {
    InspectorReadout readout;
    readout.square.kind = ViewSquare::Kind::combination;
    readout.square.combination = 1;
    readout.square.unit0Mode = textureModeIndex(GL_MODULATE);
    readout.square.unit1Mode = textureModeIndex(GL_ADD);
    readout.value = combinationValue(1);
    readout.sampled = true;
    readout.pixelRead = true;
    readout.fragment = {0.6f, 0.4f, 0.2f, 0.7f};
    readout.texel[0] = {0.5f, 0.5f, 0.5f};
    readout.texel[1] = {0.1f, 0.9f, 0.0f};
    readout.pixel = {pixelRed, 1.0f, 0.1f};
    return readout;
}

// One step of an 8-bit channel.
constexpr float step = 1.0f / 255.0f;

TEST(InspectorEquations, TheVerdictAllowsTheInputsRoundingCarriedThroughAndOneFrameStep) {
    // C = 0.6*0.5 + 0.1 = 0.4 (102 steps), 0.4*0.5 + 0.9 = 1.1 held at 1, 0.2*0.5 + 0 = 0.1.
    // Each input read back is within half a step h: red may reach
    // (0.6 + h)(0.5 + h) + 0.1 + h = 0.4 + 2.1h + h*h, blue (0.2 + h)(0.5 + h) + h;
    // green stays held at 1. One frame step on top: 2.05, 1 and 1.85 steps.
    const struct {
        float red, green, blue;
        bool agrees;
    } cases[] = {{102, 255, 25.5f, true}, {100, 255, 25.5f, true},   {104, 255, 25.5f, true},
                 {99, 255, 25.5f, false}, {105, 255, 25.5f, false},  {102, 254, 25.5f, true},
                 {102, 253, 25.5f, false}, {102, 255, 27.3f, true}, {102, 255, 27.5f, false}};
    for (const auto& row : cases) {
        InspectorReadout readout = sampledAddition(row.red * step);
        readout.pixel.green = row.green * step;
        readout.pixel.blue = row.blue * step;
        workEquations(readout);
        EXPECT_FLOAT_EQ(readout.unit0Result.red, 0.3f);
        EXPECT_FLOAT_EQ(readout.result.red, 0.4f);
        EXPECT_FLOAT_EQ(readout.result.green, 1.0f);
        EXPECT_FLOAT_EQ(readout.result.alpha, 0.7f);
        EXPECT_NEAR(readout.tolerance.red / step, 2.05f, 0.01f);
        EXPECT_NEAR(readout.tolerance.green / step, 1.0f, 0.01f);
        EXPECT_NEAR(readout.tolerance.blue / step, 1.85f, 0.01f);
        EXPECT_EQ(readout.agrees, row.agrees) << "pixel " << row.red << " " << row.green << " " << row.blue;
    }
    InspectorReadout outside = sampledAddition(0.4f);
    outside.pixelRead = false;
    workEquations(outside);
    EXPECT_FALSE(outside.agrees) << "no pixel, no agreement";
}

// A lit GL_DOT3_RGB square over a white circle on snow, as the combine view
// draws it: the driver's 232 is 6 steps from the 226 the read-back inputs
// give, which a scale of 4 on a dot product explains (each input's step
// counts up to 16 times).
InspectorReadout dotProductOnSnow(int scaleRow) {
    InspectorReadout readout;
    readout.square.kind = ViewSquare::Kind::combineSquare;
    readout.square.unit0Mode = textureModeIndex(GL_MODULATE);
    readout.square.combineFunction = 6;
    readout.square.combineScale = scaleRow;
    readout.value = combineSquareValue(6, scaleRow, {1.0f, 1.0f, 1.0f, 0.8f});
    readout.sampled = readout.pixelRead = true;
    readout.fragment = {143 * step, 143 * step, 143 * step, 1.0f};
    readout.texel[0] = {1.0f, 1.0f, 1.0f};
    readout.texel[1] = {199 * step, 204 * step, 212 * step};
    readout.environment = {1.0f, 1.0f, 1.0f, 0.8f, true};
    return readout;
}

TEST(InspectorEquations, AScaledDotProductAllowsItsInputsStepsTimesItsSlope) {
    const struct {
        float pixel;
        bool agrees;
    } cases[] = {{232, true}, {226, true}, {245, false}, {207, false}};
    for (const auto& row : cases) {
        InspectorReadout readout = dotProductOnSnow(2);
        readout.pixel = {row.pixel * step, row.pixel * step, row.pixel * step};
        workEquations(readout);
        EXPECT_EQ(channelByte(readout.result.red), 226);
        EXPECT_EQ(readout.agrees, row.agrees) << "pixel " << row.pixel << ", tolerance "
                                              << readout.tolerance.red / step;
    }
    // Unclamped, what the inputs allow grows with the scale; the frame's step does not.
    InspectorReadout unscaled = dotProductOnSnow(0);
    InspectorReadout scaled = dotProductOnSnow(2);
    workEquations(unscaled);
    workEquations(scaled);
    EXPECT_NEAR(scaled.tolerance.red - step, 4.0f * (unscaled.tolerance.red - step), 1e-4f);
    EXPECT_GT(unscaled.tolerance.red, 1.5f * step);
}

// Slot 1's preview read back as Cf = Ct = 0.5 through a frame of `steps`.
InspectorReadout previewOfHalves(const FrameSteps& steps) {
    InspectorReadout readout;
    readout.square.kind = ViewSquare::Kind::preview;
    readout.square.slot = 0;
    readout.value = previewValue();
    readout.sampled = readout.pixelRead = true;
    readout.fragment = {0.5f, 0.5f, 0.5f, 1.0f};
    readout.texel[0] = {0.5f, 0.5f, 0.5f};
    readout.frameSteps = steps;
    return readout;
}

TEST(InspectorEquations, ASixteenBitFrameAllowsEachChannelItsOwnStep) {
    // A preview, Cf*Ct = 0.5*0.5 in a 5/6/5 frame: the inputs are read back
    // within half a step h of their channel, so C may reach (0.5 + h)^2,
    // and the pixel one step of that channel further.
    InspectorReadout readout = previewOfHalves({1.0f / 31, 1.0f / 63, 1.0f / 31, 1.0f / 255});
    readout.pixel = {8.0f / 31, 16.0f / 63, 7.0f / 31};
    workEquations(readout);
    const auto allowed = [](float frameStep) {
        const float h = frameStep / 2;
        return h + h * h + frameStep;
    };
    EXPECT_NEAR(readout.tolerance.red, allowed(1.0f / 31), 1e-5f);
    EXPECT_NEAR(readout.tolerance.green, allowed(1.0f / 63), 1e-5f);
    EXPECT_NEAR(readout.tolerance.blue, allowed(1.0f / 31), 1e-5f);
    EXPECT_TRUE(readout.agrees) << "8/31 and 7/31 lie on either side of 0.25";
    readout.pixel.green = 18.0f / 63;
    workEquations(readout);
    EXPECT_FALSE(readout.agrees) << "two steps of green are more than its own step allows";
}

TEST(InspectorEquations, APixelTwoStepsOffInAnyOneChannelDisagrees) {
    // A preview, Cf*Ct = 0.5*0.5: the inputs' half steps allow h + h*h more,
    // the pixel one step, so about 1.5 steps of each channel's own size. A
    // pixel moved from C in one channel alone by one step agrees, by two not.
    const struct {
        const char* frame;
        FrameSteps steps;
    } frames[] = {
        {"8 bits a channel", FrameSteps{}},
        {"5/6/5 bits", {1.0f / 31, 1.0f / 63, 1.0f / 31, 1.0f / 255}},
    };
    for (const auto& frame : frames) {
        for (int channel = 0; channel < 3; ++channel) {
            for (const float offset : {-2.0f, -1.0f, 1.0f, 2.0f}) {
                InspectorReadout readout = previewOfHalves(frame.steps);
                readout.pixel = {0.25f, 0.25f, 0.25f};
                const float channelSteps[3] = {frame.steps.red, frame.steps.green, frame.steps.blue};
                float* pixel[3] = {&readout.pixel.red, &readout.pixel.green, &readout.pixel.blue};
                *pixel[channel] += offset * channelSteps[channel];
                workEquations(readout);
                EXPECT_EQ(readout.agrees, offset == -1.0f || offset == 1.0f)
                    << frame.frame << ", channel " << channel << " moved by " << offset << " steps; tolerance "
                    << readout.tolerance.red / frame.steps.red << " " << readout.tolerance.green / frame.steps.green
                    << " " << readout.tolerance.blue / frame.steps.blue << " steps";
            }
        }
    }
}

// A preview of an RGBA texture, Cf*Ct = 0.5*0.5 in every channel, alpha
// too, read through an 8-bit frame that keeps alpha or not.
InspectorReadout previewOfTranslucentHalves(bool frameAlpha) {
    InspectorReadout readout = previewOfHalves(FrameSteps{});
    readout.frameSteps.keepsAlpha = frameAlpha;
    readout.fragment.alpha = 0.5f;
    readout.texel[0] = {0.5f, 0.5f, 0.5f, 0.5f, true};
    readout.pixel = {0.25f, 0.25f, 0.25f, 0.25f};
    return readout;
}

TEST(InspectorEquations, AlphaIsHeldAgainstThePixelWhereTheFrameKeepsIt) {
    // Af = 0.5 as given, At = 0.5 within half a step h: A = Af*At may lie
    // h/2 from 0.25, the pixel one step further; a frame without alpha
    // compares none.
    const float step = 1.0f / 255.0f;
    const struct {
        bool frameAlpha;
        float offBy;  // steps added to the pixel's alpha
        bool agrees;
    } cases[] = {
        {true, 0.0f, true}, {true, 1.0f, true}, {true, -1.0f, true},  {true, 2.0f, false},
        {true, -2.0f, false}, {false, 2.0f, true}, {false, -60.0f, true},
    };
    for (const auto& row : cases) {
        InspectorReadout readout = previewOfTranslucentHalves(row.frameAlpha);
        readout.pixel.alpha += row.offBy * step;
        workEquations(readout);
        EXPECT_FLOAT_EQ(readout.result.alpha, 0.25f);
        EXPECT_NEAR(readout.tolerance.alpha, 1.25f * step, 1e-5f);
        EXPECT_EQ(readout.agrees, row.agrees) << (row.frameAlpha ? "alpha kept" : "no alpha") << ", alpha moved by "
                                              << row.offBy << " steps";
    }
    // Af read back from the frame is known to within half a step too.
    InspectorReadout read = previewOfTranslucentHalves(true);
    read.fragmentAlphaRead = true;
    workEquations(read);
    EXPECT_NEAR(read.tolerance.alpha, 1.5f * step, 1e-5f);
}

TEST(InspectorEquations, TheFragmentsAlphaIsTheOneGivenWhereTheFrameShowsIt) {
    const struct {
        const char* name;
        bool frameAlpha;
        float given;
        int readByte;
        float taken;
        bool read;
    } cases[] = {
        {"no alpha in the frame", false, 0.6f, 0, 0.6f, false},
        {"the given 0.6 rounded to 153", true, 0.6f, 153, 0.6f, false},
        {"a step above it", true, 0.6f, 154, 154.0f / 255.0f, true},
        {"lit, the material's 1", true, 1.0f, 255, 1.0f, false},
        {"lit, a driver's 0.8", true, 1.0f, 204, 0.8f, true},
    };
    for (const auto& row : cases) {
        FrameSteps steps;
        steps.keepsAlpha = row.frameAlpha;
        SquareInputs inputs;
        takeFragmentAlpha(inputs, row.given, static_cast<float>(row.readByte) / 255.0f, steps);
        EXPECT_FLOAT_EQ(inputs.fragment.alpha, row.taken) << row.name;
        EXPECT_EQ(inputs.fragmentAlphaRead, row.read) << row.name;
    }
}

int lineStarting(const InspectorText& text, const char* start) {
    for (int line = 0; line < text.lineCount; ++line) {
        if (text.lines[line].text.rfind(start, 0) == 0) {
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
    readout.value = combinationValue(2);
    readout.textureName[0] = "povala.jpg";
    readout.textureName[1] = "alpha/flare.jpg";
    readout.sampled = readout.pixelRead = true;
    readout.lit = true;
    workEquations(readout);
    readout.value = viewSquareLike(readout.square).value;
    for (const Language language : {Language::english, Language::slovak}) {
        InspectorText text;
        writeInspectorText(readout, language, text);
        EXPECT_EQ(text.lines[0].text, language == Language::english ? "combination: subtraction"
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

// The numbers of a call line, each as strtof reads it: "glColor4f(0.5957f,
// 1.0f, ...)" gives 0.5957 and 1, a line's comment "// Ac = 0.5" its 0.5.
std::vector<float> callNumbers(const char* line) {
    std::vector<float> numbers;
    for (const char* at = std::strpbrk(line, "(="); at != nullptr && *at != '\0';) {
        at += std::strspn(at, "(=, ");
        char* after = nullptr;
        const float number = std::strtof(at, &after);
        if (after == at) {
            at = std::strpbrk(at, ",=");
            continue;
        }
        numbers.push_back(number);
        at = after;
    }
    return numbers;
}

// Pasted, a copied call draws what the square was drawn with: each colour
// the very float given, so its 8-bit value too (0.5957 is 152, where
// 0.60 would draw 153).
TEST(InspectorText, TheCallsGiveBackTheFloatsTheSquareWasDrawnWith) {
    const struct {
        const char* name;
        Colour tint;
        const char* call;
    } cases[] = {
        {"a colour of four digits", {0.5957f, 0.3333f, 0.1f, 1.0f}, "glColor4f(0.5957f, 0.3333f, 0.1f, 1.0f);"},
        {"the slot's first colour", {0.85f, 0.55f, 0.35f, 0.7f}, "glColor4f(0.85f, 0.55f, 0.35f, 0.7f);"},
        {"bytes of nine digits, a third, none", {26.0f / 255.0f, 1.0f / 3.0f, 0.0f, 27.0f / 255.0f},
         "glColor4f(0.101960786f, 0.33333334f, 0.0f, 0.105882354f);"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        InspectorReadout readout = sampledAddition(0.5f);
        readout.tint = row.tint;
        workEquations(readout);
        InspectorText text;
        writeInspectorText(readout, Language::english, text);
        const int line = lineStarting(text, "glColor4f(");
        ASSERT_GT(line, 0);
        EXPECT_EQ(text.lines[line].text, row.call);
        const std::vector<float> given = {row.tint.red, row.tint.green, row.tint.blue, row.tint.alpha};
        EXPECT_EQ(callNumbers(text.lines[line].text.c_str()), given);
        EXPECT_EQ(channelByte(callNumbers(text.lines[line].text.c_str())[0]), channelByte(row.tint.red));
    }

    // The constant's alpha and the scale of a combiner that reads the constant.
    InspectorReadout readout;
    readout.square.kind = ViewSquare::Kind::combineSquare;
    readout.square.unit0Mode = textureModeIndex(GL_MODULATE);
    readout.square.combineFunction = combineFunctionIndex(GL_INTERPOLATE_ARB);
    readout.square.combineScale = 1;
    readout.value = viewSquareLike(readout.square).value;
    readout.textureName[0] = "povala.jpg";
    readout.textureName[1] = "alpha/flare.jpg";
    workEquations(readout);
    readout.environment.alpha = 0.5957f;
    InspectorText text;
    writeInspectorText(readout, Language::english, text);
    const int constant = lineStarting(text, "glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, slot2);");
    ASSERT_GT(constant, 0);
    EXPECT_EQ(text.lines[constant].text, "glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, slot2); // Ac = 0.5957");
    const int scale = lineStarting(text, "glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, ");
    ASSERT_GT(scale, 0);
    EXPECT_EQ(callNumbers(text.lines[scale].text.c_str()), std::vector<float>{readout.value.unit[1].combiner.rgbScale});
}

TEST(InspectorText, ThePixelLineShowsAlphaOrSaysTheFrameHasNone) {
    const struct {
        bool frameAlpha;
        Language language;
        const char* pixelLine;
        const char* alphaLine;
    } cases[] = {
        {true, Language::english, "pixel  64  64  64  13  agrees within 2.0 1.0 1.5 of 255",
         "alpha compared within 3.0 of 255"},
        {true, Language::slovak, "pixel  64  64  64  13  zhoda do 2.0 1.0 1.5 z 255", "alfa porovnana do 3.0 z 255"},
        {false, Language::english, "pixel  64  64  64   -  agrees within 2.0 1.0 1.5 of 255",
         "alpha not in this frame"},
        {false, Language::slovak, "pixel  64  64  64   -  zhoda do 2.0 1.0 1.5 z 255", "alfa nie je v tomto obraze"},
    };
    for (const auto& row : cases) {
        InspectorReadout readout = previewOfTranslucentHalves(row.frameAlpha);
        readout.square.kind = ViewSquare::Kind::preview;
        readout.pixel.alpha = 13.0f / 255.0f;
        readout.tolerance = {2.0f / 255.0f, 1.0f / 255.0f, 1.5f / 255.0f, 3.0f / 255.0f};
        readout.agrees = true;
        InspectorText text;
        writeInspectorText(readout, row.language, text);
        const int pixel = lineStarting(text, "pixel");
        ASSERT_GE(pixel, 0);
        EXPECT_EQ(text.lines[pixel].text, row.pixelLine);
        EXPECT_EQ(text.lines[pixel + 1].text, row.alphaLine);
        EXPECT_EQ(pixel + 2, text.firstCallLine) << "the calls follow";
    }
}

TEST(InspectorText, EveryLineIsWhole) {
    // The longest texts: a grid square of two GL_BLEND units, the widest
    // verdict, in both languages, and one of the user's pictures with a name
    // longer than the panel is wide.
    InspectorReadout readout;
    readout.square.kind = ViewSquare::Kind::gridSquare;
    readout.square.unit0Mode = readout.square.unit1Mode = textureModeIndex(GL_BLEND);
    readout.value = gridSquareValue(textureModeIndex(GL_BLEND), textureModeIndex(GL_BLEND));
    const std::string longName = "pictures/" + std::string(150, 'n') + ".png";
    readout.textureName[0] = "alpha/fullmoon1alpha.jpg";
    readout.textureName[1] = longName.c_str();
    readout.sampled = readout.pixelRead = true;
    readout.pixel = {1.0f, 1.0f, 1.0f};
    workEquations(readout);
    ASSERT_FALSE(readout.agrees);
    // The widest verdict a steep square can give: tolerances of over 100
    // steps, alpha's too where the frame keeps it.
    readout.tolerance = {0.4f, 0.4f, 0.4f, 0.4f};
    readout.value = viewSquareLike(readout.square).value;
    const auto endsWith = [](const std::string& line, const std::string& end) {
        return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
    };
    for (const bool frameAlpha : {true, false}) {
        readout.frameSteps.keepsAlpha = frameAlpha;
        for (const Language language : {Language::english, Language::slovak}) {
            SCOPED_TRACE(::testing::Message() << (language == Language::english ? "English" : "Slovak")
                                              << (frameAlpha ? ", alpha in the frame" : ""));
            InspectorText text;
            writeInspectorText(readout, language, text);
            const std::string of255 = language == Language::english ? " of 255" : " z 255";
            const int pixel = lineStarting(text, "pixel");
            ASSERT_GE(pixel, 0);
            EXPECT_TRUE(endsWith(text.lines[pixel].text, "102.0 102.0 102.0" + of255)) << text.lines[pixel].text;
            if (frameAlpha) {
                EXPECT_TRUE(endsWith(text.lines[pixel + 1].text, "102.0" + of255)) << text.lines[pixel + 1].text;
            }
            const int unit1 = lineStarting(text, language == Language::english ? "unit 1" : "jednotka 1");
            ASSERT_GE(unit1, 0);
            EXPECT_TRUE(endsWith(text.lines[unit1].text, "C = C0*(1 - Ct1) + Cc*Ct1, A = A0"))
                << text.lines[unit1].text;
            EXPECT_EQ(lineStarting(text, ("glBindTexture(GL_TEXTURE_2D, texture1); // " + longName).c_str()),
                      text.firstCallLine + 6);
        }
    }
}

// Drawn by shaders, the panel shows the fragment shader's lines after the
// calls, under a heading of the user's language, and even the longest
// readout, GL_INTERPOLATE's with its constant, keeps every line whole.
// Ctrl+C's calls stay the calls.
TEST(InspectorText, TheShadersLinesFollowTheCalls) {
    InspectorReadout readout;
    readout.square.kind = ViewSquare::Kind::combineSquare;
    readout.square.unit0Mode = textureModeIndex(GL_MODULATE);
    readout.square.combineFunction = combineFunctionIndex(GL_INTERPOLATE_ARB);
    readout.square.combineScale = 0;
    readout.value = viewSquareLike(readout.square).value;
    readout.textureName[0] = "povala.jpg";
    readout.textureName[1] = "alpha/fullmoon1alpha.jpg";
    readout.sampled = readout.pixelRead = true;
    workEquations(readout);
    readout.renderer = RendererKind::shaders;
    const std::string longLine = "vec4 C = vec4(Arg0.rgb * Arg2.rgb + Arg1.rgb * (vec3(1.0) - Arg2.rgb), C0.a * "
                                 "Ct1.a) * 1.0;";
    // More lines than the panel once had room for, each longer than a panel line.
    readout.shaderLines.assign(12, longLine);
    readout.shaderLines[0] = "vec4 C0 = Cf * Ct0;";
    for (const Language language : {Language::english, Language::slovak}) {
        SCOPED_TRACE(language == Language::english ? "English" : "Slovak");
        InspectorText text;
        writeInspectorText(readout, language, text);
        const int heading = lineStarting(text, language == Language::english ? "fragment shader:" : "fragmentovy shader:");
        ASSERT_EQ(heading, text.firstCallLine + text.callLineCount) << "right after the calls";
        EXPECT_EQ(text.lines[heading].tone, InspectorText::Tone::heading);
        // Each line whole, for the panel to wrap.
        ASSERT_EQ(text.lineCount, heading + 1 + 12 + 1) << "no line left out";
        for (int line = 0; line < 12; ++line) {
            EXPECT_EQ(text.lines[heading + 1 + line].text, readout.shaderLines[line]);
            EXPECT_EQ(text.lines[heading + 1 + line].tone, InspectorText::Tone::code);
        }
        EXPECT_EQ(text.lines[text.lineCount - 1].text, language == Language::english
                                                            ? "Ctrl+C copies these calls and the shaders"
                                                            : "Ctrl+C skopiruje tieto volania a shadery");
        char calls[1024];
        ASSERT_TRUE(writeCallsText(text, calls, sizeof calls));
        EXPECT_EQ(std::string(calls).find("vec4"), std::string::npos);
    }
}

}  // namespace
