// A square of a check frame judged from frames made by hand: which pixels
// are the square's, what agrees, what is off and by how much, what cannot be
// checked; and the report's names and JSON.
#include "scene/check/check_picture.h"
#include "scene/check/check_report.h"
#include "scene/check/square_check.h"
#include "scene/equations/texture_env.h"
#include "support/square_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Gives one answer for every texture, whatever its index, so a test chooses with a single flag
// whether the square's textures have alpha. The frames are bytes made by hand and no texture
// object exists, hence the name 0.
class Textures : public TextureNames {
public:
    explicit Textures(bool rgba) : rgba(rgba) {}
    GLuint textureName(std::uint32_t) const override { return 0; }
    bool hasAlpha(std::uint32_t) const override { return rgba; }

private:
    bool rgba;
};

// Makes the whole frame one opaque colour and drops what it held. The size comes from the frames'
// width and height, which must be set before the first call.
void fill(std::vector<std::uint8_t>& frame, const CheckFrames& frames, std::uint8_t red, std::uint8_t green,
          std::uint8_t blue) {
    // The cast comes first so that the whole product is worked out in std::size_t and not in 32
    // bits: 800 * 600 * 4 is 1,920,000 bytes.
    frame.assign(static_cast<std::size_t>(frames.width) * frames.height * 4, 0);
    for (std::size_t at = 0; at < frame.size(); at += 4) {
        frame[at] = red;
        frame[at + 1] = green;
        frame[at + 2] = blue;
        frame[at + 3] = 255;
    }
}

// A GL_MODULATE x GL_MODULATE grid square over a whole 800 x 600 frame's
// inputs: Cf 200, Ct0 128, Ct1 64 of 255 in every channel, drawn as C.
struct Fixture {
    CheckFrames frames;
    Square square;
    // Filled by checkSquare, laid out as the drawn frame is: a full frame, not only the square's
    // block.
    std::vector<std::uint8_t> predicted;

    Fixture(std::int32_t width, std::int32_t height) {
        frames.width = width;
        frames.height = height;
        square.identity.kind = ViewSquare::Kind::gridSquare;
        square.identity.place = gridSquarePlace(1, 2);
        square.identity.unit0Mode = square.identity.unit1Mode = textureModeIndex(GL_MODULATE);
        square.value = gridSquareValue(square.identity.unit0Mode, square.identity.unit1Mode);
        // White here, while the primary frame holds 200. The two differ on purpose to the result:
        // with Cf at 1 the product would be 32.1, so a prediction of 25 shows that Cf was read
        // from the frame.
        square.value.primary = {1.0f, 1.0f, 1.0f, 1.0f};
        fill(frames.primary, frames, 200, 200, 200);
        fill(frames.texel[0], frames, 128, 128, 128);
        fill(frames.texel[1], frames, 64, 64, 64);
        // 200/255 * 128/255 * 64/255 of 255 is 25.2.
        fill(frames.drawn, frames, 25, 25, 25);
        // Zeros, so that a 25 found here after a check can only have been written by it.
        predicted.assign(frames.drawn.size(), 0);
    }

    // Points at the red byte of a pixel, with green, blue and alpha after it. x and y count from
    // the frame's first column and row, not the square's, and must lie inside the frame.
    std::uint8_t* drawnAt(std::int32_t x, std::int32_t y) {
        return frames.drawn.data() + (static_cast<std::size_t>(y) * frames.width + x) * 4;
    }
};

}  // namespace

TEST(SquareCheck, ThePixelsInsideASquareAtEverySize) {
    const struct {
        std::int32_t width, height;
        PixelBlock expected;
    } sizes[] = {
        // The square is x 390..490, y 320..420 of the 800 x 600 drawing space.
        {800, 600, {390, 320, 100, 100}},
        {1600, 1200, {780, 640, 200, 200}},
        // 517/800 of a pixel a unit: the centres inside are 252.5..316.5 of 517.
        {517, 389, {252, 207, 65, 65}},
    };
    for (const auto& size : sizes) {
        // A pixel belongs to the square when its centre does. At 389 rows the square runs from 320
        // * 389 / 600 = 207.47 to 420 * 389 / 600 = 272.3, so the centres 207.5 to 271.5 are
        // inside: 65 rows from 207. The first is in by only 0.03 of a pixel, so a scale rounded
        // too early would lose it.
        const PixelBlock block = pixelsInside(gridSquarePlace(1, 2), size.width, size.height);
        EXPECT_EQ(block.x, size.expected.x) << size.width;
        EXPECT_EQ(block.y, size.expected.y) << size.width;
        EXPECT_EQ(block.width, size.expected.width) << size.width;
        EXPECT_EQ(block.height, size.expected.height) << size.width;
    }
}

TEST(SquareCheck, CountsThePixelsOffAndTheLargestDifference) {
    const Textures rgb(false);
    const FrameSteps steps;
    const struct {
        const char* name;
        int offBy[3];  // added to the drawn pixel's red, green, blue at two pixels
        // Counts pixels, not channels. A pixel is off when a channel differs by more than the
        // tolerance, which is about 1.36 steps for these inputs (worked out as in productTolerance
        // below): 1 step passes, 2 do not.
        std::int64_t off;
        // Kept without sign, and also for differences within the tolerance, so a square that
        // agrees can still show 1, 1, 0.
        int largest[3];
    } cases[] = {
        {"as drawn", {0, 0, 0}, 0, {0, 0, 0}},
        {"a step off, within the rounding", {1, -1, 0}, 0, {1, 1, 0}},
        {"two steps off in green", {0, 2, 0}, 2, {0, 2, 0}},
        {"far off in blue", {0, 0, -20}, 2, {0, 0, 20}},
    };
    for (const auto& row : cases) {
        Fixture fixture(800, 600);
        // The first and the last pixel of the block, 390 + 99 = 489 and 320 + 99 = 419: a block
        // that began late or ended early would miss one and count 1 instead of 2.
        for (const auto& [x, y] : {std::pair{390, 320}, std::pair{489, 419}}) {
            std::uint8_t* pixel = fixture.drawnAt(x, y);
            for (int part = 0; part < 3; ++part) {
                // The drawn 25 less 20 is 5, so no case takes a byte below zero, where it would
                // wrap round to a large value.
                pixel[part] = static_cast<std::uint8_t>(pixel[part] + row.offBy[part]);
            }
        }
        // Outside the square nothing counts.
        fixture.drawnAt(389, 320)[0] = 255;
        // Column 389 and row 420 are the nearest ones outside the block, so a block one pixel too
        // wide would count them as off.
        fixture.drawnAt(390, 420)[1] = 255;
        const SquareCheck check = checkSquare(fixture.square, fixture.frames, rgb, steps, fixture.predicted);
        EXPECT_EQ(check.pixels, 100 * 100) << row.name;
        EXPECT_EQ(check.off, row.off) << row.name;
        for (int part = 0; part < 3; ++part) {
            EXPECT_EQ(check.largest[part], row.largest[part]) << row.name << ", channel " << part;
        }
        EXPECT_EQ(check.verdict, row.off == 0 ? CheckVerdict::agrees : CheckVerdict::wrong) << row.name;
        // The square's first pixel, which the cases change in the drawn frame. It still reads 25
        // because the prediction comes from the inputs alone.
        EXPECT_EQ(fixture.predicted[(320 * 800 + 390) * 4], 25) << row.name;
    }
}

TEST(SquareCheck, AnRgbaTextureWhoseAlphaCannotBeReadIsNotChecked) {
    Fixture fixture(800, 600);
    const Textures rgba(true);
    // The fixture fills no alpha frame for either texture, and these textures say they have alpha,
    // so an input of the square is unknown and no verdict on its colours is given.
    const SquareCheck unread = checkSquare(fixture.square, fixture.frames, rgba, FrameSteps{}, fixture.predicted);
    EXPECT_EQ(unread.verdict, CheckVerdict::notChecked);
    // The reason is a plain pointer, so it is asserted before a std::string is made from it; a
    // null there would be undefined behaviour.
    ASSERT_NE(unread.notCheckedBecause, nullptr);
    EXPECT_NE(std::string(unread.notCheckedBecause).find("GL_ARB_texture_env_combine"), std::string::npos);

    // With the alphas read, GL_MODULATE's RGB does not read them, so C is as before.
    fill(fixture.frames.texelAlpha[0], fixture.frames, 10, 10, 10);
    fill(fixture.frames.texelAlpha[1], fixture.frames, 10, 10, 10);
    // An alpha of 10 is far from 255, so if it entered the RGB product the prediction would fall
    // well below the drawn 25 and the square would be wrong.
    const SquareCheck read = checkSquare(fixture.square, fixture.frames, rgba, FrameSteps{}, fixture.predicted);
    EXPECT_EQ(read.verdict, CheckVerdict::agrees);
    EXPECT_EQ(read.pixels, 100 * 100);
}

TEST(SquareCheck, AWrongSquaresPictureShowsDrawnPredictedAndTheDifference) {
    Fixture fixture(800, 600);
    // Column 400 - 390 = 10 and row 330 - 320 = 10 of the square, which is where the panels are
    // read below.
    fixture.drawnAt(400, 330)[0] = 35;  // 10 steps above C's 25
    const Textures rgb(false);
    const SquareCheck check = checkSquare(fixture.square, fixture.frames, rgb, FrameSteps{}, fixture.predicted);
    ASSERT_EQ(check.verdict, CheckVerdict::wrong);
    const std::unique_ptr<Picture> picture = squarePicture(check, fixture.frames, fixture.predicted);
    ASSERT_NE(picture, nullptr);
    // Three panels of 100 side by side with a gap of 4 before, between and after them: 316 wide,
    // and 108 high with a gap below and above.
    EXPECT_EQ(picture->width, 3 * 100 + 4 * 4);
    EXPECT_EQ(picture->height, 100 + 2 * 4);
    // The pixel 10 columns and 10 rows into the square, in each panel.
    const auto at = [&](int panel, int part) {
        // Panel 2 starts at 4 + 2 * 104 = 212, so its pixel is in column 222. Rows are stepped by
        // rowBytes and not by width * 3, which stays right if a row has padding; each pixel is
        // three bytes.
        const int x = 4 + panel * (100 + 4) + 10;
        return picture->pixels[static_cast<std::size_t>(4 + 10) * picture->rowBytes + x * 3 + part];
    };
    EXPECT_EQ(at(0, 0), 35);
    EXPECT_EQ(at(1, 0), 25);
    // The difference is multiplied by differenceGain channel by channel, so green, which agrees,
    // stays 0 and the colour shows which channel is off.
    EXPECT_EQ(at(2, 0), 10 * differenceGain);
    EXPECT_EQ(at(2, 1), 0);
}

TEST(SquareCheck, ASquareWrongInAlphaShowsItInASecondRow) {
    Fixture fixture(800, 600);
    fixture.drawnAt(400, 330)[3] = 250;  // 5 steps below C's alpha, 255
    const Textures rgb(false);
    FrameSteps steps;
    // Without this the check would leave alpha out, and the only pixel changed here would go
    // unseen.
    steps.keepsAlpha = true;
    const SquareCheck check = checkSquare(fixture.square, fixture.frames, rgb, steps, fixture.predicted);
    ASSERT_EQ(check.verdict, CheckVerdict::wrong);
    EXPECT_EQ(check.off, 1);
    const std::unique_ptr<Picture> picture = squarePicture(check, fixture.frames, fixture.predicted);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 3 * 100 + 4 * 4);
    // Two rows of panels need three gaps: 212 high. The square wrong only in RGB above got a
    // single row, 108 high.
    EXPECT_EQ(picture->height, 2 * 100 + 3 * 4);
    // The pixel 10 columns and 10 rows into the square, in each panel of a
    // row: RGB's row above alpha's, as the picture's rows go from the bottom.
    const auto at = [&](int shown, int panel, int part) {
        const int x = 4 + panel * (100 + 4) + 10;
        // RGB (shown 0) is read at row 4 + 104 + 10 = 118 and alpha (shown 1) at row 14. Rows
        // count from the bottom, so the larger number is the upper one.
        const int y = 4 + (1 - shown) * (100 + 4) + 10;
        return picture->pixels[static_cast<std::size_t>(y) * picture->rowBytes + x * 3 + part];
    };
    // All three parts are checked since alpha is shown as grey, with the same value in red, green
    // and blue.
    for (int part = 0; part < 3; ++part) {
        EXPECT_EQ(at(0, 2, part), 0) << "RGB as predicted";
        EXPECT_EQ(at(1, 0, part), 250) << "drawn alpha, grey";
        EXPECT_EQ(at(1, 1, part), 255) << "predicted alpha";
        EXPECT_EQ(at(1, 2, part), 5 * differenceGain);
    }
}

TEST(CheckReport, NamesItsSquaresAndWritesJsonForEveryVerdict) {
    CheckReport report;
    report.vendor = "A \"quoted\" vendor";
    report.version = "1.3";
    report.rendererString = "a\\b";
    report.width = 640;
    report.height = 480;
    // Builds a row by hand, without checkSquare, so that each verdict can be had at will and only
    // the report's wording is under test. Only a wrong row has pixels off and only an unchecked
    // one has a reason.
    const auto row = [&](ViewSquare square, CheckVerdict verdict, View view) {
        SquareCheck check;
        check.square.identity = square;
        check.verdict = verdict;
        check.pixels = 100;
        check.off = verdict == CheckVerdict::wrong ? 7 : 0;
        check.notCheckedBecause = verdict == CheckVerdict::notChecked ? "no GL_ARB_texture_env_combine" : nullptr;
        report.rows.push_back({view, true, "RGBA", check, nullptr});
    };
    ViewSquare grid;
    grid.kind = ViewSquare::Kind::gridSquare;
    grid.unit0Mode = textureModeIndex(GL_MODULATE);
    grid.unit1Mode = textureModeIndex(GL_BLEND);
    ViewSquare combine;
    combine.kind = ViewSquare::Kind::combineSquare;
    combine.unit0Mode = grid.unit0Mode;
    // Function and scale are indices, not values: 4 is reported as GL_INTERPOLATE and scale 1 as
    // x2.
    combine.combineFunction = 4;
    combine.combineScale = 1;
    ViewSquare preview;
    preview.kind = ViewSquare::Kind::preview;
    // Slots count from 0 here and from 1 in the names, so this one is reported as slot 2.
    preview.slot = 1;
    row(grid, CheckVerdict::agrees, View::grid);
    row(combine, CheckVerdict::notChecked, View::combine);
    // A square that could not be checked does not fail the report; only the wrong one added next
    // does.
    EXPECT_TRUE(report.allAgree());
    row(preview, CheckVerdict::wrong, View::combinations);
    EXPECT_FALSE(report.allAgree());

    EXPECT_EQ(squareName(grid), "GL_MODULATE x GL_BLEND");
    EXPECT_EQ(squareName(combine), "GL_INTERPOLATE x2");
    EXPECT_EQ(squareName(preview), "preview of slot 2");
    // The name is made of the view, the square's name with hyphens for its spaces, the lighting
    // and the textures, so that the same square in another view or state gets its own file.
    EXPECT_EQ(pictureFileName(report.rows[2]), "combinations-preview-of-slot-2-lit-RGBA.png");

    const std::string json = checkJson(report);
    // Quotes and backslashes in the driver's strings must come out escaped. The fourth number of
    // largest and tolerance is null because the report's frame has no alpha, and the unchecked
    // square has no tolerance at all.
    for (const char* part : {
             R"("driver": {"vendor": "A \"quoted\" vendor", "version": "1.3", "renderer": "a\\b"})",
             R"("frame": {"width": 640, "height": 480, "alpha": false})",
             R"({"view": "grid", "square": "GL_MODULATE x GL_BLEND", "unit0": "GL_MODULATE", "unit1": "GL_BLEND", )"
             R"("function": null, "scale": null, "lighting": true, "textures": "RGBA", "pixels": 100, "off": 0, )"
             R"("largest": [0, 0, 0, null], "tolerance": [0.0, 0.0, 0.0, null], "verdict": "agrees"})",
             R"("unit1": "GL_COMBINE", "function": "GL_INTERPOLATE", "scale": 2,)",
             R"("tolerance": null, "verdict": "not checked", "reason": "no GL_ARB_texture_env_combine"})",
             R"("square": "preview of slot 2", "unit0": null, "unit1": null,)",
             R"("summary": {"squares": 3, "agree": 1, "wrong": 1, "notChecked": 1, "pixels": 300,)",
         }) {
        EXPECT_NE(json.find(part), std::string::npos) << part << "\nin\n" << json;
    }
    const std::string table = checkTable(report);
    // The table prints the driver's strings as they are, with none of the escapes that JSON needs.
    EXPECT_EQ(table.find("driver:   A \"quoted\" vendor\nversion:  1.3\nrenderer: a\\b\n"),
              table.find("driver:"));
    EXPECT_NE(table.find("3 squares: 1 agree, 1 wrong, 1 not checked; 300 pixels compared"), std::string::npos)
        << table;
    EXPECT_NE(table.find("not checked: no GL_ARB_texture_env_combine"), std::string::npos) << table;
}

namespace {

// The numbers of a table's row, read from the columns the header names.
struct TableNumbers {
    // No case expects -1 or an empty text, so a table whose row was not found fails the
    // comparisons.
    long long pixels = -1;
    long long off = -1;
    std::string largest;
    std::string tolerance;
    std::string verdict;
};

// Splits at any run of spaces, so the padding of the columns does not matter; an empty line gives
// no words.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> found;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        found.push_back(word);
    }
    return found;
}

// The table's only square row: its last five words are, as the header
// ends, pixels, off, largest RGBA, tolerance RGBA and verdict.
TableNumbers tableNumbers(const std::string& table) {
    std::istringstream in(table);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    TableNumbers numbers;
    // The row is read from the line after the header, so the last line is never taken for a
    // header. Written with at + 1 because size() - 1 would wrap round for an empty table.
    for (std::size_t at = 0; at + 1 < lines.size(); ++at) {
        const std::vector<std::string> header = words(lines[at]);
        if (header.empty() || header[0] != "view") {
            continue;
        }
        // Seven words for five columns: RGBA is a word of its own in the header twice, while the
        // row writes those values without spaces, as in 3,1,7,-.
        const std::vector<std::string> tail(header.end() - 7, header.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"pixels", "off", "largest", "RGBA", "tolerance", "RGBA", "verdict"}))
            << lines[at];
        const std::vector<std::string> row = words(lines[at + 1]);
        // Counted from the end because the square's name has spaces in it: GL_MODULATE x
        // GL_MODULATE is three words, so places counted from the front would shift with the name.
        const std::size_t last = row.size() - 1;
        numbers.verdict = row[last];
        numbers.tolerance = row[last - 1];
        numbers.largest = row[last - 2];
        numbers.off = std::stoll(row[last - 3]);
        numbers.pixels = std::stoll(row[last - 4]);
    }
    return numbers;
}

// The text of a JSON value after "key": up to the next comma outside
// brackets, or the object's end.
std::string jsonValue(const std::string& json, const std::string& key) {
    // Takes the first place the key stands. With one square in the report that is the square's own
    // value, as the summary, which has a pixels of its own, comes later.
    const std::size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos) {
        return "(no " + key + ")";
    }
    // The 4 is for the two quotes, the colon and the space: "off": takes 3 + 4 = 7 characters.
    const std::size_t start = at + key.size() + 4;
    std::size_t end = start;
    for (int depth = 0; end < json.size(); ++end) {
        const char c = json[end];
        // The depth keeps the commas inside [3, 1, 7, null] from ending the value. A text value
        // keeps its quotes, so a verdict comes back as "agrees" with them.
        depth += c == '[' ? 1 : (c == ']' ? -1 : 0);
        if (depth == 0 && (c == ',' || c == '}')) {
            break;
        }
    }
    return json.substr(start, end - start);
}

// "[3, 1, 7, null]" and "3,1,7,-" alike as their numbers, a missing one as -1.
std::vector<double> numbersOf(std::string list) {
    for (char& c : list) {
        c = c == '[' || c == ']' || c == ',' ? ' ' : c;
    }
    std::vector<double> numbers;
    for (const std::string& word : words(list)) {
        // The cases below write -1 for a channel not compared, so null from the JSON and - from
        // the table both become that.
        numbers.push_back(word == "null" || word == "-" ? -1.0 : std::stod(word));
    }
    return numbers;
}

// The largest deviation of a*b*c over inputs each within half an 8-bit step,
// plus the frame's step, in 0-255 steps.
double productTolerance(double a, double b, double c) {
    const double h = 0.5 / 255.0;
    const double centre = a * b * c;
    // Takes the larger of the two ways out, all inputs half a step up or all half a step down. For
    // 200, 128 and 70 of 255 the spread is about 0.375 of a step, so the tolerance is about 1.375.
    const double spread = std::max((a + h) * (b + h) * (c + h) - centre, centre - (a - h) * (b - h) * (c - h));
    return spread * 255.0 + 1.0;
}

}  // namespace

// A GL_MODULATE x GL_MODULATE square in a small frame, Cf 200, Ct0 128,
// Ct1 70 of 255: C = 27.56, stored as 28, alpha 1. Known offsets on known
// pixels; the table and check.json, read back, give the pixels, the pixels
// off, the largest difference and the tolerance of every channel.
TEST(CheckReport, ItsNumbersAreTheSquaresOwn) {
    struct Offset {
        int channel;
        int by;
        std::vector<std::pair<int, int>> at;  // columns and rows within the square
    };
    const struct {
        const char* name;
        bool frameAlpha;
        std::uint8_t fragmentAlpha;  // the primary frame's; the pipeline was given 1
        std::vector<Offset> offsets;
        // In the second case 7 is 4 red pixels and 3 alpha ones. Blue's pixel is one of red's and
        // counts once, and green's 1 step is within the tolerance of 1.375.
        long long off;
        double largest[4];    // -1: alpha not compared
        // An alpha of 255 agrees with the 1 the pipeline was given and leaves only the frame's own
        // step, 1.0. At 204 the half step of reading it is added, 1.5, so the 1 step off in that
        // case passes.
        double tolerance[4];  // -1: alpha not compared; 0: the product's
    } cases[] = {
        {"as predicted", true, 255, {}, 0, {0, 0, 0, 0}, {0, 0, 0, 1.0}},
        {"red 3 high at 4 pixels, green 1 low at 2, blue 7 high at one of red's, alpha 5 low at 3",
         true,
         255,
         {{0, 3, {{0, 0}, {9, 0}, {0, 9}, {9, 9}}},
          {1, -1, {{4, 4}, {5, 5}}},
          {2, 7, {{9, 9}}},
          {3, -5, {{1, 2}, {2, 3}, {3, 4}}}},
         7,
         {3, 1, 7, 5},
         {0, 0, 0, 1.0}},
        // Af read from the frame, 0.8, is itself known to within half a step.
        {"a frame's Af of 204", true, 204, {{3, 1, {{2, 2}}}}, 0, {0, 0, 0, 1}, {0, 0, 0, 1.5}},
        {"no alpha in the frame: alpha not compared", false, 255, {{3, -5, {{1, 2}}}, {0, 2, {{3, 3}}}}, 1,
         {2, 0, 0, -1}, {0, 0, 0, -1}},
    };
    const Textures rgb(false);
    const double product = productTolerance(200.0 / 255, 128.0 / 255, 70.0 / 255);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A tenth of the drawing space each way, so the square is 10 by 10 pixels and the offsets'
        // columns and rows run from 0 to 9.
        Fixture fixture(80, 60);
        // With 70 in place of the fixture's 64, C is 200 * 128 * 70 / 255 / 255 = 27.56. Rounding
        // gives 28 and cutting 27, so the prediction shows which was done; the drawn frame is
        // refilled to match.
        fill(fixture.frames.texel[1], fixture.frames, 70, 70, 70);
        fill(fixture.frames.drawn, fixture.frames, 28, 28, 28);
        const PixelBlock block = pixelsInside(fixture.square.identity.place, 80, 60);
        ASSERT_EQ(block.width * block.height, 100);
        // Starts at 3 to touch the alpha bytes only. It must come after the fills, which set alpha
        // to 255, and before the offsets, which it would otherwise wipe out in the drawn frame.
        for (std::size_t at = 3; at < fixture.frames.primary.size(); at += 4) {
            fixture.frames.primary[at] = row.fragmentAlpha;
            fixture.frames.drawn[at] = row.fragmentAlpha;
        }
        for (const Offset& offset : row.offsets) {
            for (const auto& [x, y] : offset.at) {
                std::uint8_t& byte = fixture.drawnAt(block.x + x, block.y + y)[offset.channel];
                byte = static_cast<std::uint8_t>(byte + offset.by);
            }
        }
        FrameSteps steps;
        // Set in two places that must agree: here it decides whether alpha is compared, and in the
        // report it decides how the frame and its alpha columns are written.
        steps.keepsAlpha = row.frameAlpha;
        CheckReport report;
        report.frameAlpha = row.frameAlpha;
        report.rows.push_back(
            {View::grid, false, "catalogue", checkSquare(fixture.square, fixture.frames, rgb, steps, fixture.predicted),
             nullptr});
        EXPECT_EQ(fixture.predicted[(static_cast<std::size_t>(block.y) * 80 + block.x) * 4], 28)
            << "C rounded, not cut";

        const TableNumbers table = tableNumbers(checkTable(report));
        const std::string json = checkJson(report);
        // Both outputs are brought to the same form, so one set of expectations holds for the
        // table and for check.json.
        const struct {
            const char* from;
            long long pixels;
            long long off;
            std::vector<double> largest;
            std::vector<double> tolerance;
            std::string verdict;
        } read[] = {
            {"table", table.pixels, table.off, numbersOf(table.largest), numbersOf(table.tolerance), table.verdict},
            {"check.json", std::stoll(jsonValue(json, "pixels")), std::stoll(jsonValue(json, "off")),
             numbersOf(jsonValue(json, "largest")), numbersOf(jsonValue(json, "tolerance")),
             jsonValue(json, "verdict")},
        };
        for (const auto& numbers : read) {
            SCOPED_TRACE(numbers.from);
            EXPECT_EQ(numbers.pixels, 100);
            EXPECT_EQ(numbers.off, row.off);
            // The first letter of the source's name tells the table from check.json, whose verdict
            // still has its quotes.
            EXPECT_EQ(numbers.verdict, row.off == 0 ? (numbers.from[0] == 't' ? "agrees" : "\"agrees\"")
                                                    : (numbers.from[0] == 't' ? "wrong" : "\"wrong\""));
            ASSERT_EQ(numbers.largest.size(), 4u);
            ASSERT_EQ(numbers.tolerance.size(), 4u);
            for (int channel = 0; channel < 4; ++channel) {
                EXPECT_EQ(numbers.largest[channel], row.largest[channel]) << "largest, channel " << channel;
                // A 0 in the case stands for the product's tolerance; any other number, the -1 for
                // no alpha included, is expected as written.
                const double tolerance = row.tolerance[channel] == 0 ? product : row.tolerance[channel];
                // The tolerance is printed with one decimal, so it can be 0.05 away from the exact
                // value: 1.375 reads as 1.4. The margin is a little above that.
                EXPECT_NEAR(numbers.tolerance[channel], tolerance, 0.051) << "tolerance, channel " << channel;
            }
        }
        // The first alpha in the JSON is the frame's, which comes before the squares.
        EXPECT_EQ(jsonValue(json, "alpha"), row.frameAlpha ? "true" : "false");
    }
}
