// Which renderer reads each of a square's inputs once the read-backs are
// verified, which squares cannot be judged and why, and the rows as the
// table and the JSON give them.
#include "scene/check/read_back_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Rows 0 and 1 without alpha, from row 2 with it.
class Textures : public TextureNames {
public:
    // The same name for any row: no expectation below compares texture names, so the squares
    // differ to these tests through hasAlpha alone.
    GLuint textureName(std::uint32_t) const override { return 0; }
    bool hasAlpha(std::uint32_t row) const override { return row >= 2; }
};

// Builds one renderer's result from three verdicts. A verdict's place in the array is its path
// index, so the parameters must keep the order of the read-back paths: primary colour, texel,
// alpha.
ReadBackChecks checksOf(RendererKind renderer, CheckVerdict primary, CheckVerdict texel, CheckVerdict alpha) {
    ReadBackChecks checks;
    checks.renderer = renderer;
    const CheckVerdict verdicts[readBackPathCount] = {primary, texel, alpha};
    for (int path = 0; path < readBackPathCount; ++path) {
        ReadBackRow& row = checks.rows[path];
        row.verdict = verdicts[path];
        row.pixels = 4096;
        // A wrong verdict gets all 4096 pixels off by up to 134, any other gets zeros. The JSON
        // test below spells out 4096 and 134, so change them together.
        row.off = verdicts[path] == CheckVerdict::wrong ? 4096 : 0;
        row.largest = verdicts[path] == CheckVerdict::wrong ? 134 : 0;
        // Only an unchecked path carries a reason; the table test expects it at the end of that
        // path's finding, after "was not verified: ".
        row.notCheckedBecause = verdicts[path] == CheckVerdict::notChecked ? "no combiner" : nullptr;
    }
    return checks;
}

// Both units get the same texture row, so one argument settles whether the square meets alpha: row
// 0 has none, row 2 has it. Unit 0 is on in any case.
SquareValue squareOf(bool secondOn, std::uint32_t texture) {
    SquareValue value;
    value.unit[0].on = true;
    value.unit[0].texture = texture;
    value.unit[1].on = secondOn;
    value.unit[1].texture = texture;
    return value;
}

constexpr CheckVerdict agrees = CheckVerdict::agrees;
constexpr CheckVerdict wrong = CheckVerdict::wrong;
constexpr CheckVerdict unverified = CheckVerdict::notChecked;
constexpr RendererKind fixedFunction = RendererKind::fixedFunction;
constexpr RendererKind shaders = RendererKind::shaders;

}  // namespace

// Runs in two stages, as the checks may: the drawing renderer alone first, then, where a case has
// one, another renderer added behind it and the readers chosen again over both.
TEST(ReadBacks, EachInputIsReadByTheFirstRendererWhoseReadBackIsRightAndSquaresWithoutOneAreNotJudged) {
    const Textures textures;
    const SquareValue rgb = squareOf(true, 0);
    const SquareValue rgba = squareOf(true, 2);
    struct Case {
        const char* what;
        ReadBackChecks drawing;
        bool otherTried;
        ReadBackChecks other;
        bool alphaShown;
        // Indices into ReadBacks::tried, one per path, with -1 for a path that has no reader. So
        // {0, 1, 0} means the second renderer reads only GL_REPLACE.
        int readBy[readBackPathCount];
        bool wantsAnother;  // before the other is tried
        // The reasons expected for the square without alpha and the one with it; null means the
        // square can be judged.
        const char* rgbReason;
        const char* rgbaReason;
    };
    // A wrong GL_REPLACE stops both squares, since both are textured, while a wrong alpha path
    // stops just the one whose texture has alpha. With alpha not shown, that path may stay at -1
    // and still neither asks for another renderer nor stops a square.
    const Case cases[] = {
        {"every read-back right", checksOf(fixedFunction, agrees, agrees, agrees), false, {}, true, {0, 0, 0}, false,
         nullptr, nullptr},
        {"GL_REPLACE wrong, no other renderer", checksOf(fixedFunction, agrees, wrong, agrees), false, {}, true,
         {0, -1, 0}, true, "inputs could not be read (read-back through GL_REPLACE is wrong)",
         "inputs could not be read (read-back through GL_REPLACE is wrong)"},
        {"GL_REPLACE wrong, the shaders' right", checksOf(fixedFunction, agrees, wrong, agrees), true,
         checksOf(shaders, agrees, agrees, agrees), true, {0, 1, 0}, true, nullptr, nullptr},
        {"GL_REPLACE wrong, the shaders' too", checksOf(fixedFunction, agrees, wrong, agrees), true,
         checksOf(shaders, agrees, wrong, agrees), true, {0, -1, 0}, true,
         "inputs could not be read (read-back through GL_REPLACE is wrong)",
         "inputs could not be read (read-back through GL_REPLACE is wrong)"},
        {"alpha wrong, no other renderer: only squares with alpha", checksOf(fixedFunction, agrees, agrees, wrong),
         false, {}, true, {0, 0, -1}, true, nullptr,
         "inputs could not be read (read-back of texel alpha through GL_SRC_ALPHA is wrong)"},
        {"alpha not shown: another renderer is not wanted for it", checksOf(fixedFunction, agrees, agrees, unverified),
         false, {}, false, {0, 0, -1}, false, nullptr, nullptr},
        {"the primary colour not verified", checksOf(fixedFunction, unverified, agrees, agrees), false, {}, true,
         {-1, 0, 0}, true, "inputs could not be read (read-back of the primary colour alone was not verified)",
         "inputs could not be read (read-back of the primary colour alone was not verified)"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        ReadBacks readBacks;
        readBacks.tried.push_back(row.drawing);
        readBacks.chooseReaders();
        // Asked before the other renderer joins: in "GL_REPLACE wrong, the shaders' right" the
        // answer is true here, though the shaders then fill the gap.
        EXPECT_EQ(readBacks.wantsAnotherReader(row.alphaShown), row.wantsAnother);
        if (row.otherTried) {
            readBacks.tried.push_back(row.other);
            // The choice is made again after tried grows; index 1 can appear in readBy only from
            // here on.
            readBacks.chooseReaders();
        }
        for (int path = 0; path < readBackPathCount; ++path) {
            EXPECT_EQ(readBacks.readBy[path], row.readBy[path]) << readBackPathName(everyReadBackPath[path]);
        }
        // Looking at the drawing renderer's texel and alpha paths is enough for these cases: none
        // has a wrong primary colour, nor a wrong path in the other renderer alone. A new case of
        // either kind needs this widened. A right read-back from the second renderer does not
        // clear the answer, and an unverified path does not count as wrong.
        const bool anyWrong = row.drawing.rows[1].verdict == wrong || row.drawing.rows[2].verdict == wrong;
        EXPECT_EQ(readBacks.anyWrong(), anyWrong);
        const char* rgbReason = readBacks.unreadableInputs(rgb, textures, row.alphaShown);
        const char* rgbaReason = readBacks.unreadableInputs(rgba, textures, row.alphaShown);
        // Null becomes "judged" because a std::string must not be built from a null pointer.
        EXPECT_EQ(std::string(rgbReason ? rgbReason : "judged"), row.rgbReason ? row.rgbReason : "judged");
        EXPECT_EQ(std::string(rgbaReason ? rgbaReason : "judged"), row.rgbaReason ? row.rgbaReason : "judged");
    }
}

// Both texture paths are wrong here, so the primary colour is the one input left that can be read.
TEST(ReadBacks, ASquareWithNoTextureNeedsOnlyThePrimaryColour) {
    const Textures textures;
    ReadBacks readBacks;
    readBacks.tried.push_back(checksOf(fixedFunction, agrees, wrong, wrong));
    readBacks.chooseReaders();
    EXPECT_EQ(readBacks.unreadableInputs(SquareValue{}, textures, true), nullptr);
    // One unit switched on is enough to need GL_REPLACE, even with a texture without alpha.
    EXPECT_NE(readBacks.unreadableInputs(squareOf(false, 0), textures, true), nullptr);
}

TEST(ReadBacks, TheTableAndTheJsonNameEachReadBackItsRendererAndWhoReadsTheInputs) {
    ReadBacks readBacks;
    // The readers come out as {0, 1, 1}: fixed function keeps the primary colour, and the shaders
    // take GL_REPLACE, wrong in the first, and alpha, unverified there.
    readBacks.tried.push_back(checksOf(fixedFunction, agrees, wrong, unverified));
    readBacks.tried.push_back(checksOf(shaders, agrees, agrees, agrees));
    readBacks.chooseReaders();
    const std::string table = readBackTable(readBacks);
    // Both renderers' rows stay in the table, so the same path is found once as wrong and once as
    // right.
    EXPECT_NE(table.find("wrong: read-back through GL_REPLACE is wrong\n"), std::string::npos) << table;
    EXPECT_NE(table.find("agrees: read-back through GL_REPLACE is right\n"), std::string::npos) << table;
    EXPECT_NE(table.find("not checked: read-back through GL_COMBINE with GL_OPERAND0_RGB GL_SRC_ALPHA was not "
                         "verified: no combiner\n"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("the squares' inputs read back: the primary colour alone (textures off, unlit) by "
                         "--renderer fixed; GL_REPLACE by --renderer shaders; GL_COMBINE with GL_OPERAND0_RGB "
                         "GL_SRC_ALPHA by --renderer shaders\n"),
              std::string::npos)
        << table;
    const std::string json = readBackJson(readBacks);
    EXPECT_NE(json.find("{\"path\": \"GL_REPLACE\", \"renderer\": \"fixed\", \"pixels\": 4096, \"off\": 4096, "
                        "\"largest\": 134, \"verdict\": \"wrong\", \"finding\": \"read-back through GL_REPLACE is "
                        "wrong\"}"),
              std::string::npos)
        << json;
    // The JSON names the reader by its renderer option, not by its index in tried.
    EXPECT_NE(json.find("\"inputsReadBy\": {\"the primary colour alone (textures off, unlit)\": \"fixed\", "
                        "\"GL_REPLACE\": \"shaders\", \"GL_COMBINE with GL_OPERAND0_RGB GL_SRC_ALPHA\": \"shaders\"}"),
              std::string::npos)
        << json;

    // Puts a set that never ran in place of the shaders' results. GL_REPLACE is then wrong in one
    // renderer and unchecked in the other, so it has no reader: null in the JSON, "none" in the
    // table. Without choosing again, readBy would still point at the shaders.
    readBacks.tried.back() = readBacksNotRun(shaders, "OpenGL 2.0 or GL_ARB_shading_language_100");
    readBacks.chooseReaders();
    EXPECT_NE(readBackJson(readBacks).find("\"GL_REPLACE\": null"), std::string::npos);
    const std::string notRun = readBackTable(readBacks);
    EXPECT_NE(notRun.find("GL_REPLACE by none"), std::string::npos) << notRun;
    EXPECT_NE(notRun.find("not checked: read-back through GL_REPLACE was not verified: the driver has no OpenGL 2.0 "
                          "or GL_ARB_shading_language_100\n"),
              std::string::npos)
        << notRun;
    // The finding can also be asked for directly, from one renderer's checks and a path, with no
    // ReadBacks or table around it.
    EXPECT_NE(readBackFinding(readBacksNotRun(fixedFunction, ""), ReadBackPath::texel)
                  .find("was not verified: the driver cannot run --renderer fixed"),
              std::string::npos);
}
