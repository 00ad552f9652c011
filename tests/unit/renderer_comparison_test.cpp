// The check's row of the two renderers without a driver: frames made by hand
// counted pixel by pixel in all four channels, and the row as the table and
// check.json give it, which decide the check's status.
#include "scene/check/check_report.h"
#include "scene/check/renderer_comparison.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A frame of `pixels` pixels, every one the same RGBA.
std::vector<std::uint8_t> frameOf(int pixels, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                  std::uint8_t alpha) {
    std::vector<std::uint8_t> frame;
    for (int pixel = 0; pixel < pixels; ++pixel) {
        // Each pixel adds four bytes, so channel c of pixel p lies at 4 * p + c. The tests below
        // use that sum to change one channel of one pixel.
        frame.insert(frame.end(), {red, green, blue, alpha});
    }
    return frame;
}

TEST(RendererComparison, CountsThePixelsApartAndTheLargestOfEachChannel) {
    RendererComparison comparison;
    const std::vector<std::uint8_t> fixed = frameOf(100, 10, 20, 30, 255);
    compareFrames(fixed, fixed, comparison);
    EXPECT_TRUE(comparison.agrees());
    EXPECT_EQ(comparison.pixels, 100);

    std::vector<std::uint8_t> shaded = fixed;
    shaded[4 * 7 + 0] = 11;      // red one step up
    shaded[4 * 7 + 2] = 27;      // and blue three down, in the same pixel
    shaded[4 * 50 + 3] = 200;    // alpha alone, 55 down
    shaded[4 * 99 + 1] = 90;     // the last pixel's green
    // The second call adds to the counts the first one left: 100 + 100 pixels, 2 frames. Three
    // pixels differ (7, 50 and 99), and pixel 7 counts once though both its red and its blue
    // moved.
    compareFrames(fixed, shaded, comparison);
    EXPECT_FALSE(comparison.agrees());
    EXPECT_EQ(comparison.frames, 2);
    EXPECT_EQ(comparison.pixels, 200);
    EXPECT_EQ(comparison.differing, 3);
    // The sizes of the differences, without their sign: red 11 - 10, green 90 - 20, blue 30 - 27,
    // alpha 255 - 200.
    const int largest[4] = {1, 70, 3, 55};
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_EQ(comparison.largest[channel], largest[channel]) << "channel " << channel;
    }
}

TEST(RendererComparison, ItsRowDecidesTheCheckAndSaysHowTheSquaresWereCut) {
    CheckReport report;
    report.vendor = "vendor";
    // With no squares and no renderers' row there is nothing to disagree, so an empty report
    // passes.
    EXPECT_TRUE(report.allAgree());
    EXPECT_EQ(checkTable(report).find(rendererComparisonName), std::string::npos)
        << "a driver without both renderers has no such row";
    EXPECT_EQ(checkJson(report).find("shadersAgainstFixedFunction"), std::string::npos);

    // The row is optional, and table and JSON leave it out until it is made here. The reference
    // taken next points into the report, so what compareFrames adds through it shows in the report
    // at once.
    report.rendererComparison.emplace();
    RendererComparison& comparison = *report.rendererComparison;
    comparison.diagonal.row = 1;
    comparison.diagonal.cut = QuadCut::corners13;
    comparison.diagonal.probed = true;
    const std::vector<std::uint8_t> fixed = frameOf(10, 0, 0, 0, 0);
    compareFrames(fixed, fixed, comparison);
    EXPECT_TRUE(report.allAgree());
    // The spaces are part of what is checked: a change to a column's width in the table has to be
    // made here and in the later row too.
    EXPECT_NE(checkTable(report).find("shaders against fixed function             off, on  both            10"
                                      "        0  0,0,0,0         0,0,0,0                 agrees\n"),
              std::string::npos)
        << checkTable(report);
    EXPECT_NE(checkTable(report).find(" frame without alpha: alpha not compared\nquads:    the driver cuts a quad "
                                      "on its corners 1-3; the shaders draw 0,1,3 1,2,3, as fixed function does\n\n"),
              std::string::npos)
        << checkTable(report);

    std::vector<std::uint8_t> shaded = fixed;
    // Alpha of the first pixel, 0 to 4. The table has just said that alpha is not compared, but
    // that is about the squares: the renderers' row compares all four channels, with a tolerance
    // of 0, so this one byte makes it wrong.
    shaded[3] = 4;
    compareFrames(fixed, shaded, comparison);
    EXPECT_FALSE(report.allAgree()) << "a pixel apart makes the check's status 1";
    const std::string table = checkTable(report);
    EXPECT_NE(table.find("both            20        1  0,0,0,4         0,0,0,0                 wrong\n"),
              std::string::npos)
        << table;
    // The row stands between the squares and the summary, which counts squares only.
    EXPECT_LT(table.find(rendererComparisonName), table.find("0 squares: 0 agree, 0 wrong, 0 not checked"));
    const std::string json = checkJson(report);
    // The object stands after the array of squares and before the summary, and the summary's count
    // of squares stays 0 with the comparison present.
    EXPECT_NE(json.find("  ],\n  \"shadersAgainstFixedFunction\": {\"frames\": 2, \"pixels\": 20, \"differing\": 1, "
                        "\"largest\": [0, 0, 0, 4], \"tolerance\": [0, 0, 0, 0], \"verdict\": \"wrong\", \"quad\": {\"cut\": \"1-3\", "
                        "\"triangles\": \"0,1,3 1,2,3\", \"probed\": true, \"reproduced\": true, \"largest\": 0}},\n"
                        "  \"summary\": {\"squares\": 0,"),
              std::string::npos)
        << json;
}

// What the header says of the probe, for each way it can end.
TEST(RendererComparison, TheHeaderSaysHowTheDriverCutsAQuadAndWhatTheShadersDraw) {
    // The first number picks the triangles the shaders draw: 0 gives 0,1,2 0,2,3 and 1 gives 0,1,3
    // 1,2,3. The last is the largest difference, which the line gives only where the probe did not
    // find the two alike.
    struct Case {
        QuadDiagonal diagonal;
        const char* line;
    } const cases[] = {
        {{0, QuadCut::corners02, true, true, 0},
         "quads:    the driver cuts a quad on its corners 0-2; the shaders draw 0,1,2 0,2,3, as fixed function does\n"},
        {{1, QuadCut::corners13, true, false, 3},
         "quads:    the driver cuts a quad on its corners 1-3; the shaders draw 0,1,3 1,2,3, up to 3 steps from "
         "fixed function\n"},
        {{0, QuadCut::neither, true, false, 64},
         "quads:    the driver draws a quad as no two triangles do (its middle reads neither diagonal); the shaders "
         "draw 0,1,2 0,2,3, up to 64 steps from fixed function\n"},
        {{0, QuadCut::corners02, false, true, 0},
         "quads:    not probed (no fixed function to ask); the shaders draw 0,1,2 0,2,3\n"},
    };
    // In the last case the probe never ran, so the line must claim neither the cut nor a match
    // with fixed function, though the values given hold both.
    for (const Case& each : cases) {
        EXPECT_EQ(quadCutLine(each.diagonal), each.line);
    }
}

}  // namespace
