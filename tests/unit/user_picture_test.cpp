/*
 * Builds pictures and image files from small recipes, puts them through scaling, JPEG decoding and
 * the loading of a user's file, and compares the size, channels and colours, or the refusal text.
 * Parametrised tests take their rows from a table of cases, and CaseName turns a row's name into
 * the test's name. Pictures hold their rows from the bottom while the JPEG fixtures are given rows
 * from the top, so a file's top half is expected at high y. Lossy or blended colours are compared
 * as means over rectangles kept away from colour edges. A result is asserted before its value or
 * reason is read.
 */
#include "images/jpeg_decoder.h"
#include "images/picture_scale.h"
#include "images/user_picture.h"

#include "support/bmp_fixture.h"
#include "support/jpeg_fixture.h"
#include "support/png_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Rgba = std::array<int, 4>;

// The template lets one functor serve all the case tables here: a case type needs only a `name`,
// unique in its table and made of letters, digits or underscores.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// The pointer is good only while the string lives unchanged, so callers keep the file in a local
// variable until the decoder has returned.
const std::uint8_t* bytesOf(const std::string& file) {
    return reinterpret_cast<const std::uint8_t*>(file.data());
}

// The pixel at (x, y), y counted from the bottom as the picture stores rows.
Rgba pixelAt(const Picture& picture, int x, int y) {
    const std::uint8_t* pixel = picture.pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.rowBytes) +
                                static_cast<std::size_t>(x) * static_cast<std::size_t>(picture.channels);
    // A three-channel pixel reads as opaque, so expectations can list four values whatever the
    // picture holds. Reading pixel[3] there would take the next pixel's red or run past the
    // buffer.
    return {pixel[0], pixel[1], pixel[2], picture.channels == 4 ? pixel[3] : 255};
}

// The mean of each channel over a rectangle of rows [y0, y1) and columns [x0, x1).
std::array<double, 4> meanOver(const Picture& picture, int x0, int y0, int x1, int y1) {
    std::array<double, 4> sum{};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgba pixel = pixelAt(picture, x, y);
            for (int channel = 0; channel < 4; ++channel) {
                sum[static_cast<std::size_t>(channel)] += pixel[static_cast<std::size_t>(channel)];
            }
        }
    }
    for (double& channel : sum) {
        // The rectangle must hold at least one pixel: an empty one divides 0 by 0, and the
        // resulting NaN fails each comparison in expectNear.
        channel /= static_cast<double>((x1 - x0) * (y1 - y0));
    }
    return sum;
}

void expectNear(const std::array<double, 4>& mean, const Rgba& expected, double tolerance) {
    for (std::size_t channel = 0; channel < 4; ++channel) {
        EXPECT_NEAR(mean[channel], expected[channel], tolerance) << "channel " << channel;
    }
}

// A picture made in memory: `colourAt(x, y)` with y from the bottom.
Picture makePicture(int width, int height, int channels, const std::function<Rgba(int, int)>& colourAt) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.channels = channels;
    picture.rowBytes = width * channels;
    // The bytes start uninitialised. The loops below write each of them, which holds because
    // rowBytes is exactly width * channels, with no padding.
    picture.pixels.reset(new std::uint8_t[static_cast<std::size_t>(picture.rowBytes) * static_cast<std::size_t>(height)]);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba colour = colourAt(x, y);
            std::uint8_t* pixel = picture.pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.rowBytes) +
                                  static_cast<std::size_t>(x) * static_cast<std::size_t>(channels);
            for (int channel = 0; channel < channels; ++channel) {
                // Values must lie in 0 to 255, as the cast wraps others: 256 would become 0. With
                // three channels the fourth value of the colour is dropped.
                pixel[channel] = static_cast<std::uint8_t>(colour[static_cast<std::size_t>(channel)]);
            }
        }
    }
    return picture;
}

// --- power-of-two sizes -------------------------------------------------------

struct SizeCase {
    const char* name;
    int width;
    int height;
    // An upper bound on both result sides. It need not be a power of two itself: with 300 the
    // largest side possible is 256.
    int maxSide;
    int expectedWidth;
    int expectedHeight;
};

// Each side is rounded on its own, by ratio, then held under the limit, so proportions may change.
// Between 128 and 256 the turning point is 128 * sqrt 2 = 181.02: 181 goes down and 182 up. For
// 5000 × 40 the nearest powers are 4096 and 32, and the limit cuts the first to 1024. For 1500 the
// nearest is 2048, cut to 1024 as well.
const SizeCase sizeCases[] = {
    {"OnePixel", 1, 1, 1024, 1, 1},
    {"AlreadyPowers", 256, 64, 1024, 256, 64},
    {"NarrowStrip", 1000, 3, 1024, 1024, 4},
    {"TallStrip", 3, 1000, 1024, 4, 1024},
    {"VeryWide", 5000, 40, 1024, 1024, 32},
    {"BelowRootTwoRoundsDown", 181, 90, 1024, 128, 64},
    {"AboveRootTwoRoundsUp", 182, 90, 1024, 256, 64},
    {"PhotoAtDctScale", 1500, 1000, 1024, 1024, 1024},
    {"DriverLimit", 700, 700, 256, 256, 256},
    {"DriverLimitNotAPower", 700, 300, 300, 256, 256},
};

// TEST_P and INSTANTIATE_TEST_SUITE_P are joined by this class name, and the type given here must
// match the table's rows. Without the instantiation no row would run.
class PowerOfTwoSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PowerOfTwoSize, IsTheNearestPowerWithinTheLimits) {
    const SizeCase& testCase = GetParam();
    const Picture picture = makePicture(testCase.width, testCase.height, 3, [](int, int) { return Rgba{10, 20, 30, 255}; });
    const PictureResult scaled = scaleToPowerOfTwo(picture, testCase.maxSide);
    // An ASSERT rather than an EXPECT: it leaves the test on failure, before the lines below
    // dereference a value that is not there.
    ASSERT_TRUE(scaled) << scaled.reason().text();
    EXPECT_EQ(scaled.value()->width, testCase.expectedWidth);
    EXPECT_EQ(scaled.value()->height, testCase.expectedHeight);
    EXPECT_EQ(scaled.value()->rowBytes, testCase.expectedWidth * 3);
    // A flat colour stays that colour at every size.
    expectNear(meanOver(*scaled.value(), 0, 0, testCase.expectedWidth, testCase.expectedHeight), {10, 20, 30, 255}, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PowerOfTwoSize, ::testing::ValuesIn(sizeCases), CaseName());

TEST(PictureScale, AStripKeepsItsLeftAndRightHalves) {
    // Red left of x 500, blue from there: 1000 × 3 → 1024 × 4.
    const Picture picture = makePicture(1000, 3, 3, [](int x, int) { return x < 500 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255}; });
    const PictureResult scaled = scaleToPowerOfTwo(picture, 1024);
    ASSERT_TRUE(scaled);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(pixelAt(*scaled.value(), 100, y), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(pixelAt(*scaled.value(), 900, y), (Rgba{0, 0, 255, 255}));
    }
    // Column 511 has its centre at 511.5 * 1000 / 1024 = 499.51 in the source, just past the
    // centre of the last red column, 499.5. Linear blending gives blue only about 1.2% there, 3 of
    // 255, so the checks ask for no more than a trace.
    const Rgba middle = pixelAt(*scaled.value(), 511, 0);
    EXPECT_GT(middle[0], 0);
    EXPECT_GT(middle[2], 0);
}

TEST(PictureScale, AWidePictureKeepsItsBandsAndMeanColour) {
    // 5000 × 40 → 1024 × 32: a green bottom half, a white top half, a gradient across.
    const Picture picture = makePicture(5000, 40, 3, [](int x, int y) {
        // Integer division drops the fraction, which brings the gradient's mean from 127.5 down to
        // about 127, the blue expected below. The ends are exact: x 0 gives 0 and x 4999 gives
        // 255.
        return y < 20 ? Rgba{0, 200, x * 255 / 4999, 255} : Rgba{255, 255, 255, 255};
    });
    const PictureResult scaled = scaleToPowerOfTwo(picture, 1024);
    ASSERT_TRUE(scaled);
    // The seam at source row 20 falls at 20 * 32 / 40 = 16. Rows 15 and 16, which touch it, are
    // left out of both means because a filter may mix white and green there.
    expectNear(meanOver(*scaled.value(), 0, 0, 1024, 15), {0, 200, 127, 255}, 1.0);
    expectNear(meanOver(*scaled.value(), 0, 17, 1024, 32), {255, 255, 255, 255}, 0.01);
    EXPECT_LT(pixelAt(*scaled.value(), 0, 5)[2], 3);
    EXPECT_GT(pixelAt(*scaled.value(), 1023, 5)[2], 252);
}

TEST(PictureScale, TheSameSizeIsACopy) {
    // Alphas of 100 to 107 make the exact comparison stricter: colours weighted by a partial alpha
    // and divided back could come out one step off.
    const Picture picture = makePicture(8, 4, 4, [](int x, int y) { return Rgba{x * 30, y * 60, 7, 100 + x}; });
    const PictureResult scaled = resamplePicture(picture, 8, 4);
    ASSERT_TRUE(scaled);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(pixelAt(*scaled.value(), x, y), pixelAt(picture, x, y));
        }
    }
}

TEST(PictureScale, TransparentPixelsLendNoColour) {
    // An opaque red pixel beside a transparent green one: the mean is half
    // covered red, not a brownish blend.
    const Picture picture = makePicture(2, 1, 4, [](int x, int) { return x == 0 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 0}; });
    const PictureResult scaled = resamplePicture(picture, 1, 1);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled.value()->channels, 4);
    // Alpha is the plain mean, (255 + 0) / 2 = 127.5, rounded to 128. Colour is weighted by alpha,
    // (255 * 255 + 0 * 0) / 255 = 255 for red, and the green pixel weighs nothing.
    EXPECT_EQ(pixelAt(*scaled.value(), 0, 0), (Rgba{255, 0, 0, 128}));
}

TEST(PictureScale, EnlargingInterpolatesBetweenNeighbours) {
    const Picture picture = makePicture(2, 1, 3, [](int x, int) { return Rgba{x * 200, 0, 0, 255}; });
    const PictureResult scaled = resamplePicture(picture, 4, 1);
    ASSERT_TRUE(scaled);
    // Pixel centres are aligned: output x 1 sits at 1.5 * 2 / 4 = 0.75 in the source, a quarter of
    // the way from centre 0.5 to centre 1.5, hence 200 / 4 = 50. Outputs 0 and 3 lie outside the
    // two centres and take the edge value.
    const int expected[] = {0, 50, 150, 200};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(pixelAt(*scaled.value(), x, 0)[0], expected[x]) << "x " << x;
    }
}

// --- JPEG -----------------------------------------------------------------------

jpeg_fixture::Rgb quadrants(int x, int row, int width, int height) {
    // Here `row` counts from the top, as in the file, unlike the y of pixelAt. With an odd size
    // the middle column goes to the right and the middle row to the bottom.
    const bool left = x < width / 2;
    const bool top = row < height / 2;
    if (top) {
        return left ? jpeg_fixture::Rgb{250, 10, 10} : jpeg_fixture::Rgb{10, 250, 10};
    }
    return left ? jpeg_fixture::Rgb{10, 10, 250} : jpeg_fixture::Rgb{250, 250, 250};
}

// A JPEG of those quadrants, made from two rows: fast at any size.
std::string quadrantsJpeg(int width, int height, bool progressive = false) {
    std::vector<jpeg_fixture::Rgb> top;
    std::vector<jpeg_fixture::Rgb> bottom;
    for (int x = 0; x < width; ++x) {
        // Row 0 stands for the whole top half and row height - 1 for the whole bottom half, since
        // the colour depends only on which half a row is in.
        top.push_back(quadrants(x, 0, width, height));
        bottom.push_back(quadrants(x, height - 1, width, height));
    }
    return jpeg_fixture::rgbRowsJpeg(width, height, [&](int row, jpeg_fixture::Rgb* pixels) {
        // Both conditions must stay the same: a begin from one vector with an end from the other
        // is undefined behaviour. The callback fills exactly `width` pixels.
        std::copy(row < height / 2 ? top.begin() : bottom.begin(), row < height / 2 ? top.end() : bottom.end(), pixels);
    }, progressive);
}

// The quadrants' colours, checked inside each quadrant away from its edges.
void expectQuadrants(const Picture& picture) {
    // Each rectangle is the middle half of its quadrant in both directions. At 64 × 48 the upper
    // left one covers columns 8 to 23 and rows 30 to 41. The tolerance of 4 leaves room for JPEG's
    // loss.
    const int w = picture.width;
    const int h = picture.height;
    // Rows from the bottom: the file's top half is the picture's upper half.
    expectNear(meanOver(picture, w / 8, h * 5 / 8, w * 3 / 8, h * 7 / 8), {250, 10, 10, 255}, 4);
    expectNear(meanOver(picture, w * 5 / 8, h * 5 / 8, w * 7 / 8, h * 7 / 8), {10, 250, 10, 255}, 4);
    expectNear(meanOver(picture, w / 8, h / 8, w * 3 / 8, h * 3 / 8), {10, 10, 250, 255}, 4);
    expectNear(meanOver(picture, w * 5 / 8, h / 8, w * 7 / 8, h * 3 / 8), {250, 250, 250, 255}, 4);
}

struct JpegScaleCase {
    const char* name;
    int width;
    int height;
    bool progressive;
    // The long side may not fall below this by shrinking; 0 asks for full size.
    int minimumLongSide;
    int expectedWidth;
    int expectedHeight;
};

// The decoder may shrink by 2, 4 or 8 and takes the strongest step that keeps the long side at the
// minimum or above. For 4000 a quarter would be 1000, under 1024, so a half is used; 6000 allows a
// quarter, 1500; 8192 / 8 = 1024 just meets the bound. A picture already below the minimum stays
// as it is, not enlarged.
const JpegScaleCase jpegScaleCases[] = {
    {"SmallStaysFull", 300, 200, false, 1024, 300, 200},
    {"LargeAtHalf", 4000, 3000, false, 1024, 2000, 1500},
    {"PhotoAtQuarter", 6000, 4000, false, 1024, 1500, 1000},
    {"EighthReachesTheLongSide", 8192, 1000, false, 1024, 1024, 125},
    {"NoMinimumIsFullSize", 1200, 900, false, 0, 1200, 900},
    {"ProgressiveAtHalf", 4000, 3000, true, 1024, 2000, 1500},
    {"ProgressiveSmall", 64, 48, true, 1024, 64, 48},
    // Over 2^26 pixels at full size, which is no measure of what an eighth costs.
    {"BigPhotoAtEighth", 12000, 8000, false, 1024, 1500, 1000},
};

class JpegScale : public ::testing::TestWithParam<JpegScaleCase> {};

TEST_P(JpegScale, DecodesAtTheSmallestScaleAboveTheMinimum) {
    const JpegScaleCase& testCase = GetParam();
    const std::string file = quadrantsJpeg(testCase.width, testCase.height, testCase.progressive);
    const PictureResult result = decodeJpegMemory(bytesOf(file), file.size(), testCase.minimumLongSide);
    ASSERT_TRUE(result) << result.reason().text();
    EXPECT_EQ(result.value()->width, testCase.expectedWidth);
    EXPECT_EQ(result.value()->height, testCase.expectedHeight);
    EXPECT_EQ(result.value()->channels, 3);
    expectQuadrants(*result.value());
}

INSTANTIATE_TEST_SUITE_P(Scales, JpegScale, ::testing::ValuesIn(jpegScaleCases), CaseName());

TEST(JpegDecoder, GrayBecomesRgb) {
    const std::string file = jpeg_fixture::grayJpeg(40, 30, [](int x, int) { return static_cast<std::uint8_t>(x < 20 ? 30 : 220); });
    const PictureResult result = decodeJpegMemory(bytesOf(file), file.size(), 1024);
    ASSERT_TRUE(result) << result.reason().text();
    EXPECT_EQ(result.value()->channels, 3);
    // The step at column 20 lies inside the 8-pixel block of columns 16 to 23, where compression
    // can ripple. The rectangles cover columns 2 to 15 and 24 to 37 and so avoid that block.
    expectNear(meanOver(*result.value(), 2, 2, 16, 28), {30, 30, 30, 255}, 2);
    expectNear(meanOver(*result.value(), 24, 2, 38, 28), {220, 220, 220, 255}, 2);
}

// Quadrants of ink, and the RGB each leaves on white paper.
struct InkQuadrant {
    jpeg_fixture::Cmyk ink;
    Rgba rgb;
};

// Each colour is (255 - ink) * (255 - black) / 255. In the last row cyan 64 with black 64 gives
// 191 * 191 / 255 = 143, magenta 128 gives 127 * 191 / 255 = 95, and no yellow leaves 191. The
// order, top left, top right, bottom left, bottom right, is what the test's index relies on.
const InkQuadrant inkQuadrants[] = {
    {{255, 0, 0, 0}, {0, 255, 255, 255}},        // top left: cyan
    {{0, 255, 255, 0}, {255, 0, 0, 255}},        // top right: magenta over yellow
    {{0, 0, 0, 128}, {127, 127, 127, 255}},      // bottom left: half black
    {{64, 128, 0, 64}, {143, 95, 191, 255}},     // bottom right: a bit of each
};

struct InkCase {
    const char* name;
    J_COLOR_SPACE stored;
    bool asEditorsWriteIt;
};

// Adobe's marker decides whether the values are the ink or 255 - ink.
const InkCase inkCases[] = {
    {"AdobeCmyk", JCS_CMYK, true},
    {"AdobeYcck", JCS_YCCK, true},
    {"PlainCmyk", JCS_CMYK, false},
};

class JpegInk : public ::testing::TestWithParam<InkCase> {};

TEST_P(JpegInk, BecomesRgb) {
    // Must stay const with a constant initialiser: the lambda below reads it without capturing it.
    const int side = 64;
    const std::string file = jpeg_fixture::inkJpeg(side, side, GetParam().stored, GetParam().asEditorsWriteIt, [](int x, int row) {
        // The half picks the pair and the side picks within it: row 40, x 10 gives 2 + 0 = 2, the
        // half-black quadrant at the bottom left.
        return inkQuadrants[(row < side / 2 ? 0 : 2) + (x < side / 2 ? 0 : 1)].ink;
    });
    const PictureResult result = decodeJpegMemory(bytesOf(file), file.size(), 1024);
    ASSERT_TRUE(result) << result.reason().text();
    EXPECT_EQ(result.value()->channels, 3);
    // The rectangles below are fixed for a side of 64, so a picture of another width must not
    // reach them.
    ASSERT_EQ(result.value()->width, side);
    // Rows from the bottom: the file's top half is the picture's upper half.
    expectNear(meanOver(*result.value(), 4, 36, 28, 60), inkQuadrants[0].rgb, 3);
    expectNear(meanOver(*result.value(), 36, 36, 60, 60), inkQuadrants[1].rgb, 3);
    expectNear(meanOver(*result.value(), 4, 4, 28, 28), inkQuadrants[2].rgb, 3);
    expectNear(meanOver(*result.value(), 36, 4, 60, 28), inkQuadrants[3].rgb, 3);
}

INSTANTIATE_TEST_SUITE_P(FourComponents, JpegInk, ::testing::ValuesIn(inkCases), CaseName());

TEST(JpegDecoder, AHundredScansLoad) {
    // Exactly 100 scans must still load; the table of bad files holds the other side of the limit,
    // 101.
    const std::string file = jpeg_fixture::progressiveGrayJpeg(32, 16, [](int x, int) { return static_cast<std::uint8_t>(x < 16 ? 40 : 200); }, 100);
    const PictureResult result = decodeJpegMemory(bytesOf(file), file.size(), 1024);
    ASSERT_TRUE(result) << result.reason().text();
    expectNear(meanOver(*result.value(), 2, 2, 14, 14), {40, 40, 40, 255}, 2);
    expectNear(meanOver(*result.value(), 18, 2, 30, 14), {200, 200, 200, 255}, 2);
}

struct JpegBadCase {
    const char* name;
    // A function, so the file is built when its test runs and not while the table is initialised
    // at program start.
    std::function<std::string()> make;
    // Compared with the whole reason text, so rewording a message in the decoder means changing it
    // here too.
    const char* reason;
};

std::string smallJpeg() {
    return quadrantsJpeg(64, 64);
}

// The cuts fail at different stages: substr(2) drops the start marker, substr(0, 2) keeps nothing
// else, 100 bytes end among the headers, and half the file plus 200 bytes ends in the scan data.
const JpegBadCase jpegBadCases[] = {
    {"NoStartMarker", [] { return smallJpeg().substr(2); }, "not a JPEG file"},
    {"MarkerOnly", [] { return smallJpeg().substr(0, 2); }, "truncated"},
    {"CutInHeaders", [] { return smallJpeg().substr(0, 100); }, "truncated"},
    {"CutInScan", [] { const std::string file = smallJpeg(); return file.substr(0, file.size() / 2 + 200); }, "truncated"},
    {"TwoComponents", [] { return jpeg_fixture::twoComponentJpeg(16, 16); }, "unsupported colour space"},
    // JPEG's largest frame fits at 1/8; its data ends in the first rows, where decoding stops.
    {"HugeFrameOverLittleData", [] { std::string file = smallJpeg(); jpeg_fixture::setFrameSize(file, 65500, 65500); return file; }, "truncated"},
    // A progressive file holds all its coefficients, 768 MB at 16000 × 16000: refused from the header.
    {"ProgressiveOverTheCoefficientLimit", [] {
         std::string file = quadrantsJpeg(64, 64, true);
         // Only the size in the header changes; the scans still belong to a 64 × 64 picture.
         // Reading on would therefore meet missing data, and "too large" shows that the size was
         // judged first.
         jpeg_fixture::setFrameSize(file, 16000, 16000);
         return file;
     }, "too large"},
    {"TwelveBit", jpeg_fixture::twelveBitJpegHeader, "a 12-bit JPEG (only 8-bit ones can be read)"},
    {"TooManyScans", [] { return jpeg_fixture::progressiveGrayJpeg(16, 16, [](int, int) { return std::uint8_t{90}; }, 101); }, "more than 100 scans"},
    {"ZeroWidth", [] { std::string file = smallJpeg(); jpeg_fixture::setFrameSize(file, 0, 64); return file; }, "corrupt data"},
};

class JpegBadFiles : public ::testing::TestWithParam<JpegBadCase> {};

TEST_P(JpegBadFiles, FailWithTheirReason) {
    const std::string file = GetParam().make();
    const PictureResult result = decodeJpegMemory(bytesOf(file), file.size(), 1024);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.reason().text(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Broken, JpegBadFiles, ::testing::ValuesIn(jpegBadCases), CaseName());

// --- files ----------------------------------------------------------------------

std::string rgbaPng(int width, int height) {
    png_fixture::PngRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const bool left = x < width / 2;
            // Left is opaque red and right is blue at alpha 64. All rows are alike, so these files
            // test the sides and the alpha but not the row order.
            recipe.samples.insert(recipe.samples.end(), {static_cast<std::uint16_t>(left ? 255 : 0), 0,
                                                         static_cast<std::uint16_t>(left ? 0 : 255), static_cast<std::uint16_t>(left ? 255 : 64)});
        }
    }
    return png_fixture::writePng(recipe);
}

std::string bmpFile() {
    const bmp_fixture::Rgb red{255, 0, 0};
    const bmp_fixture::Rgb blue{0, 0, 255};
    const bmp_fixture::ColourRows rows = {{red, red, blue, blue}, {red, red, blue, blue}};
    const std::vector<std::uint8_t> bytes = bmp_fixture::buildBmp(bmp_fixture::recipeForPicture(rows, {}));
    // Copying by iterators keeps the zero bytes of the BMP, which a conversion through a C string
    // would stop at.
    return std::string(bytes.begin(), bytes.end());
}

struct ContentCase {
    const char* name;
    const char* fileName;
    std::function<std::string()> make;
    int channels;
    // The size after scaling, not the file's: 300 × 10 becomes 256 × 8, while 4 × 2 and 16 × 16
    // are powers of two already and stay.
    int width;
    int height;
    // The mean over the left quarter at full height, so quadrants stacked above each other average
    // out: (250, 10, 10) and (10, 10, 250) give (130, 10, 130) for the huge photo.
    Rgba left;
    Rgba right;
};

// Named for another format than they hold: the content decides.
const ContentCase contentCases[] = {
    {"PngNamedJpg", "picture.jpg", [] { return rgbaPng(300, 10); }, 4, 256, 8, {255, 0, 0, 255}, {0, 0, 255, 64}},
    {"JpegNamedPng", "photo.png", [] { return jpeg_fixture::rgbJpeg(4000, 3000, [](int x, int) { return x < 2000 ? jpeg_fixture::Rgb{250, 0, 0} : jpeg_fixture::Rgb{0, 0, 250}; }); },
     3, 1024, 1024, {250, 0, 0, 255}, {0, 0, 250, 255}},
    {"BmpWithoutExtension", "bitmap", bmpFile, 3, 4, 2, {255, 0, 0, 255}, {0, 0, 255, 255}},
    {"Utf8Name", "obr\xC3\xA1zok \xC4\x8D.png", [] { return rgbaPng(16, 16); }, 4, 16, 16, {255, 0, 0, 255}, {0, 0, 255, 64}},
    // 600 million pixels, read at 1/8 as 3750 × 2500.
    {"HugePhoto", "huge.jpg", [] { return quadrantsJpeg(30000, 20000); }, 3, 1024, 1024, {130, 10, 130, 255}, {130, 250, 130, 255}},
};

class UserPictureContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(UserPictureContent, IsDecodedByContentAndScaled) {
    const ContentCase& testCase = GetParam();
    const TempDir folder;
    // Written under a plain name and renamed, as the fixture's writer takes narrow paths.
    const std::string written = folder.write("plain", testCase.make());
    // u8path reads the bytes as UTF-8 on each platform; a path built from the plain string would
    // use the system's narrow encoding on Windows and spoil the accented name.
    const std::filesystem::path named = std::filesystem::path(folder.path()) / std::filesystem::u8path(testCase.fileName);
    std::filesystem::rename(written, named);
    // The limit of 4096 is above all the expected sizes. The huge photo, decoded at 3750 × 2500,
    // still has to end at 1024 × 1024, so loading keeps a lower ceiling of its own.
    const PictureResult result = loadUserPicture(named.u8string(), 4096);
    ASSERT_TRUE(result) << result.reason().text();
    const Picture& picture = *result.value();
    EXPECT_EQ(picture.channels, testCase.channels);
    EXPECT_EQ(picture.width, testCase.width);
    EXPECT_EQ(picture.height, testCase.height);
    // Only the outer quarters are measured, away from the blended middle. The narrowest picture, 4
    // wide, still gives one column each: 0 on the left and 3 on the right.
    expectNear(meanOver(picture, 0, 0, picture.width / 4, picture.height), testCase.left, 3);
    expectNear(meanOver(picture, picture.width * 3 / 4, 0, picture.width, picture.height), testCase.right, 3);
}

INSTANTIATE_TEST_SUITE_P(Formats, UserPictureContent, ::testing::ValuesIn(contentCases), CaseName());

struct FileCase {
    const char* name;
    // Makes the file (or not) under the folder; returns the path to load.
    std::function<std::string(const TempDir&)> make;
    const char* reason;
};

const FileCase fileCases[] = {
    {"Missing", [](const TempDir& folder) { return folder.path() + "/absent.png"; }, "no such file"},
    {"Folder", [](const TempDir& folder) { std::filesystem::create_directory(folder.path() + "/pictures.png"); return folder.path() + "/pictures.png"; }, "is a folder"},
    {"Empty", [](const TempDir& folder) { return folder.write("empty.png", ""); }, "empty file"},
    {"UnknownFormat", [](const TempDir& folder) { return folder.write("anim.gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00"); }, "not a PNG, JPEG or BMP picture"},
    {"TruncatedPng", [](const TempDir& folder) { const std::string png = rgbaPng(64, 64); return folder.write("cut.png", png.substr(0, png.size() / 2)); }, "truncated"},
    {"HugePngHeader", [](const TempDir& folder) {
         std::string png = rgbaPng(4, 4);
         const png_fixture::Chunk header = png_fixture::findChunk(png, "IHDR");
         // A PNG chunk opens with a 4-byte length and a 4-byte type, so the header's width is at
         // offset 8 and its height at 12. 70000 × 70000 is 4.9 billion pixels, far over both
         // limits in the message.
         png_fixture::putU32(png, header.offset + 8, 70000);
         png_fixture::putU32(png, header.offset + 12, 70000);
         // The checksum covers the two changed fields. Left stale, it could get the file refused
         // as damaged before its size was looked at.
         png_fixture::fixCrc(png, header);
         return folder.write("huge.png", png);
     }, "too large: a PNG can have at most 89 million pixels, 67 million with transparency"},
    {"BrokenBmp", [](const TempDir& folder) { return folder.write("cut.bmp", bmpFile().substr(0, 30)); }, "truncated"},
    {"OverTheFileLimit", [](const TempDir& folder) {
         // Sparse: no disk is spent on it.
         const std::string path = folder.write("big.png", "");
         // One byte over the limit. The added bytes read as zeros, which are no picture, so the
         // expected reason also shows that the size is checked before the content.
         std::filesystem::resize_file(path, userPictureMaxFileBytes + 1);
         return path;
     }, "larger than 256 MiB"},
};

class UserPictureFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(UserPictureFiles, FailWithTheirReason) {
    const TempDir folder;
    // The path is made inside the call, under `folder`, which has to outlive the load.
    const PictureResult result = loadUserPicture(GetParam().make(folder), 1024);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.reason().text(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Bad, UserPictureFiles, ::testing::ValuesIn(fileCases), CaseName());

#ifndef _WIN32
TEST(UserPicture, AnUnreadableFileIsRefused) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads any file";
    }
    const TempDir folder;
    // A sound picture, so that the permissions removed next are the only cause for refusal.
    const std::string path = folder.write("locked.png", rgbaPng(4, 4));
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const PictureResult result = loadUserPicture(path, 1024);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.reason().text(), "permission denied");
}
#endif

}  // namespace
