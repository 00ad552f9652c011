/*
 * Checks the PNG decoder from both sides: well-formed files must give exact pixels, and damaged
 * ones must give the expected reason. For the pixel cases a recipe of raw samples is written as
 * PNG bytes, decoded, and compared with colours computed from the same formulas that filled the
 * recipe. The bad cases start from a small good file, edit or cut its bytes, and compare the
 * reason text. Decoded pictures hold their bottom row first, while recipes and expected colours
 * count rows from the top, so pixel reads go through a helper that flips the row.
 */
#include "images/png_decoder.h"

#include "platform/reasons.h"
#include "support/png_fixture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using png_fixture::PngRecipe;
using Rgba = std::array<int, 4>;

// Gives each parameterised test its case's name in place of a number. It serves both case tables,
// since it needs nothing but a `name` field. Names must be unique within a table and hold just
// letters, digits or underscores, as GoogleTest requires.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// Passes the length explicitly, because PNG bytes contain zeros that would end a C string early.
PictureResult decode(const std::string& bytes) {
    return decodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The pixel at (x, fileRow), counting rows from the top as the file does.
Rgba pixelAt(const Picture& picture, int x, int fileRow) {
    // Flips the row, then steps along it. In a 9 × 9 picture with 3 channels and 27-byte rows, x 2
    // of file row 0 lies at 8 * 27 + 2 * 3 = 222.
    const std::uint8_t* pixel = picture.pixels.get() +
                                static_cast<std::size_t>(picture.height - 1 - fileRow) * static_cast<std::size_t>(picture.rowBytes) +
                                static_cast<std::size_t>(x) * static_cast<std::size_t>(picture.channels);
    // A picture without alpha reads as opaque, so both kinds compare as four values.
    return {pixel[0], pixel[1], pixel[2], picture.channels == 4 ? pixel[3] : 255};
}

// A recipe whose samples come from `samplesAt` for each pixel, top row first.
PngRecipe recipe(int width, int height, int colourType, int bitDepth,
                 const std::function<std::vector<std::uint16_t>(int, int)>& samplesAt) {
    PngRecipe made;
    made.width = width;
    made.height = height;
    made.colourType = colourType;
    made.bitDepth = bitDepth;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const std::vector<std::uint16_t> samples = samplesAt(x, row);
            // Samples of one pixel stay together, and pixels follow row by row. `samplesAt` must
            // return as many values as the colour type has channels, or later pixels shift.
            made.samples.insert(made.samples.end(), samples.begin(), samples.end());
        }
    }
    return made;
}

// A gray value from 0 to 255 with different steps along x and row, so swapped axes show: level(1,
// 0) is 42 but level(0, 1) is 76.
std::uint16_t level(int x, int row) {
    return static_cast<std::uint16_t>((x * 37 + row * 71 + 5) & 0xFF);
}

// Each channel has its own formula, which exposes swapped channels as well as misplaced pixels.
// For x 2, row 3 the result is 61, 170, 85, 118.
Rgba colour(int x, int row) {
    return {(x * 29 + 3) & 0xFF, (row * 53 + 11) & 0xFF, ((x + row) * 17) & 0xFF, (x * row * 13 + 40) & 0xFF};
}

// Sixteen entries, as many as a 4-bit index can reach. The three components of an entry differ:
// index 3 gives 48, 207, 25.
std::vector<std::array<std::uint8_t, 3>> sixteenColours() {
    std::vector<std::array<std::uint8_t, 3>> palette;
    for (int index = 0; index < 16; ++index) {
        palette.push_back({static_cast<std::uint8_t>(index * 16), static_cast<std::uint8_t>(255 - index * 16),
                           static_cast<std::uint8_t>(index * 8 + 1)});
    }
    return palette;
}

// The remainder keeps the index inside the palette and within 4 bits. At x 8, row 8 the sum is 48,
// which wraps to 0.
int paletteIndex(int x, int row) {
    return (x + row * 5) % 16;
}

// One well-formed file and what it must decode to. `channels` is the count expected in the decoded
// picture, not the count in the file: gray and palette files come out with 3 or 4.
struct PixelCase {
    const char* name;
    std::function<PngRecipe()> make;
    int channels;
    // Takes file coordinates and returns 8-bit values after scaling. A 4-bit gray sample is
    // multiplied by 17, so 2 becomes 34 and 15 becomes 255; a 16-bit sample keeps its high byte.
    std::function<Rgba(int x, int row)> expected;
};

// The samples are palette indices, not colours, so one picture serves both bit depths and both row
// orders.
PngRecipe paletteRecipe(int bitDepth, bool transparency, bool interlaced) {
    PngRecipe made = recipe(9, 9, PNG_COLOR_TYPE_PALETTE, bitDepth,
                            [](int x, int row) { return std::vector<std::uint16_t>{static_cast<std::uint16_t>(paletteIndex(x, row))}; });
    made.palette = sixteenColours();
    if (transparency) {
        // Shorter than the palette: the entries past it are opaque.
        for (int index = 0; index < 10; ++index) {
            // Alpha runs from 0 for entry 0 to 225 for entry 9.
            made.paletteAlpha.push_back(static_cast<std::uint8_t>(index * 25));
        }
    }
    made.interlaced = interlaced;
    return made;
}

// The colour a palette pixel must decode to, worked out from the same index and palette as the
// recipe. With transparency, index 4 has alpha 100, while index 12 is past the alpha list and has
// 255.
Rgba paletteColour(int x, int row, bool transparency) {
    const int index = paletteIndex(x, row);
    const auto entry = sixteenColours()[static_cast<std::size_t>(index)];
    return {entry[0], entry[1], entry[2], transparency && index < 10 ? index * 25 : 255};
}

// 9 × 9 so that every pass of an interlaced file holds pixels, and rows of
// sub-byte samples end inside a byte.
const PixelCase pixelCases[] = {
    {"Gray8", [] { return recipe(9, 9, PNG_COLOR_TYPE_GRAY, 8, [](int x, int r) { return std::vector<std::uint16_t>{level(x, r)}; }); }, 3,
     [](int x, int r) { return Rgba{level(x, r), level(x, r), level(x, r), 255}; }},
    {"Gray1", [] { return recipe(9, 9, PNG_COLOR_TYPE_GRAY, 1, [](int x, int r) { return std::vector<std::uint16_t>{static_cast<std::uint16_t>((x + r) & 1)}; }); }, 3,
     [](int x, int r) { const int v = (x + r) & 1 ? 255 : 0; return Rgba{v, v, v, 255}; }},
    {"Gray4", [] { return recipe(9, 9, PNG_COLOR_TYPE_GRAY, 4, [](int x, int r) { return std::vector<std::uint16_t>{static_cast<std::uint16_t>(level(x, r) >> 4)}; }); }, 3,
     [](int x, int r) { const int v = (level(x, r) >> 4) * 17; return Rgba{v, v, v, 255}; }},
    {"GrayWithTransparentLevel",
     [] {
         PngRecipe made = recipe(9, 9, PNG_COLOR_TYPE_GRAY, 8, [](int x, int) { return std::vector<std::uint16_t>{static_cast<std::uint16_t>(x * 20)}; });
         // Gray 60 occurs in column 3 alone, since 3 * 20 = 60. That column must turn fully
         // transparent and keep its gray value, and the picture gains a fourth channel.
         made.transparentGray = 60;
         return made;
     },
     4, [](int x, int) { return Rgba{x * 20, x * 20, x * 20, x == 3 ? 0 : 255}; }},
    {"GrayAlpha8", [] { return recipe(9, 9, PNG_COLOR_TYPE_GRAY_ALPHA, 8, [](int x, int r) { return std::vector<std::uint16_t>{level(x, r), static_cast<std::uint16_t>(colour(x, r)[3])}; }); }, 4,
     [](int x, int r) { return Rgba{level(x, r), level(x, r), level(x, r), colour(x, r)[3]}; }},
    {"Palette8", [] { return paletteRecipe(8, false, false); }, 3, [](int x, int r) { return paletteColour(x, r, false); }},
    {"Palette4", [] { return paletteRecipe(4, false, false); }, 3, [](int x, int r) { return paletteColour(x, r, false); }},
    {"PaletteWithTransparency", [] { return paletteRecipe(8, true, false); }, 4, [](int x, int r) { return paletteColour(x, r, true); }},
    {"Rgb8", [] { return recipe(9, 9, PNG_COLOR_TYPE_RGB, 8, [](int x, int r) { const Rgba c = colour(x, r); return std::vector<std::uint16_t>{static_cast<std::uint16_t>(c[0]), static_cast<std::uint16_t>(c[1]), static_cast<std::uint16_t>(c[2])}; }); }, 3,
     [](int x, int r) { Rgba c = colour(x, r); c[3] = 255; return c; }},
    {"Rgba8", [] { return recipe(9, 9, PNG_COLOR_TYPE_RGB_ALPHA, 8, [](int x, int r) { const Rgba c = colour(x, r); return std::vector<std::uint16_t>{static_cast<std::uint16_t>(c[0]), static_cast<std::uint16_t>(c[1]), static_cast<std::uint16_t>(c[2]), static_cast<std::uint16_t>(c[3])}; }); }, 4,
     [](int x, int r) { return colour(x, r); }},
    // The low byte differs from the high one, so a decoder keeping it is caught.
    {"Rgb16", [] { return recipe(9, 9, PNG_COLOR_TYPE_RGB, 16, [](int x, int r) { const Rgba c = colour(x, r); return std::vector<std::uint16_t>{static_cast<std::uint16_t>(c[0] << 8 | 0xC3), static_cast<std::uint16_t>(c[1] << 8 | 0x11), static_cast<std::uint16_t>(c[2] << 8 | 0x7F)}; }); }, 3,
     [](int x, int r) { Rgba c = colour(x, r); c[3] = 255; return c; }},
    {"GrayAlpha16", [] { return recipe(9, 9, PNG_COLOR_TYPE_GRAY_ALPHA, 16, [](int x, int r) { return std::vector<std::uint16_t>{static_cast<std::uint16_t>(level(x, r) << 8 | 0x5A), static_cast<std::uint16_t>(colour(x, r)[3] << 8 | 0xA5)}; }); }, 4,
     [](int x, int r) { return Rgba{level(x, r), level(x, r), level(x, r), colour(x, r)[3]}; }},
    {"InterlacedRgba",
     [] {
         PngRecipe made = recipe(9, 9, PNG_COLOR_TYPE_RGB_ALPHA, 8, [](int x, int r) { const Rgba c = colour(x, r); return std::vector<std::uint16_t>{static_cast<std::uint16_t>(c[0]), static_cast<std::uint16_t>(c[1]), static_cast<std::uint16_t>(c[2]), static_cast<std::uint16_t>(c[3])}; });
         // Interlacing changes the order of pixels in the file, not the picture, so the expected
         // colours are those of the plain RGBA case.
         made.interlaced = true;
         return made;
     },
     4, [](int x, int r) { return colour(x, r); }},
    {"InterlacedPalette4", [] { return paletteRecipe(4, false, true); }, 3, [](int x, int r) { return paletteColour(x, r, false); }},
};

class PngPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PngPixels, DecodeToTheFilesColoursBottomRowFirst) {
    const PixelCase& testCase = GetParam();
    const PngRecipe made = testCase.make();
    const PictureResult result = decode(png_fixture::writePng(made));
    // Stops here on failure, as the checks below read the decoded picture.
    ASSERT_TRUE(result) << result.reason().text();
    const Picture& picture = *result.value();
    EXPECT_EQ(picture.width, made.width);
    EXPECT_EQ(picture.height, made.height);
    EXPECT_EQ(picture.channels, testCase.channels);
    // Rows are packed without padding: 9 pixels of 3 channels take 27 bytes, not 28 as with rows
    // aligned to four.
    EXPECT_EQ(picture.rowBytes, made.width * testCase.channels);
    for (int row = 0; row < made.height; ++row) {
        for (int x = 0; x < made.width; ++x) {
            // Ends the case at the first wrong pixel, which would otherwise be followed by up to
            // 80 more reports.
            ASSERT_EQ(pixelAt(picture, x, row), testCase.expected(x, row)) << "at x " << x << ", row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, PngPixels, ::testing::ValuesIn(pixelCases), CaseName());

// A good 16 × 16 RGB file, which each broken case edits.
std::string goodFile() {
    return png_fixture::writePng(recipe(16, 16, PNG_COLOR_TYPE_RGB, 8, [](int x, int r) {
        const Rgba c = colour(x, r);
        return std::vector<std::uint16_t>{static_cast<std::uint16_t>(c[0]), static_cast<std::uint16_t>(c[1]), static_cast<std::uint16_t>(c[2])};
    }));
}

// The same with an alpha channel, for the smaller limit on pictures with transparency.
std::string goodRgbaFile() {
    return png_fixture::writePng(recipe(16, 16, PNG_COLOR_TYPE_RGB_ALPHA, 8, [](int x, int r) {
        const Rgba c = colour(x, r);
        return std::vector<std::uint16_t>{static_cast<std::uint16_t>(c[0]), static_cast<std::uint16_t>(c[1]),
                                          static_cast<std::uint16_t>(c[2]), static_cast<std::uint16_t>(c[3])};
    }));
}

// Rewrites the size in the header and leaves the image data alone, so the file claims a size its
// data does not match. A chunk starts with 4 bytes of length and 4 of type, which puts the width
// at offset 8 and the height at 12. The CRC is redone so that the decoder judges the size instead
// of a bad checksum.
void setSize(std::string& png, std::uint32_t width, std::uint32_t height) {
    const png_fixture::Chunk header = png_fixture::findChunk(png, "IHDR");
    png_fixture::putU32(png, header.offset + 8, width);
    png_fixture::putU32(png, header.offset + 12, height);
    png_fixture::fixCrc(png, header);
}

// `reason` is the exact text the decoder must report, compared as a whole.
struct BadCase {
    const char* name;
    std::function<std::string()> make;
    const char* reason;
};

// Sizes around the limits: 16384 × 5462 is 89,489,408 pixels, just over, and 16384 × 5461 is
// 89,473,024, just under; with alpha, 16384 × 4096 is exactly 67,108,864. A shortage of data has
// two reasons. Forty declared rows need 1,960 inflated bytes where the file holds 784, which is
// corrupt data, while 8000 × 8000 is beyond what so few bytes can inflate to and counts as
// truncated.
const BadCase badCases[] = {
    {"Empty", [] { return std::string(); }, "not a PNG file"},
    {"OtherFormat", [] { return std::string("GIF89a\x01\x00\x01\x00", 10); }, "not a PNG file"},
    {"SignatureOnly", [] { return goodFile().substr(0, 8); }, "truncated"},
    {"CutInsideHeader", [] { return goodFile().substr(0, 20); }, "truncated"},
    {"CutInsideImageData", [] {
         const std::string png = goodFile();
         const png_fixture::Chunk data = png_fixture::findChunk(png, "IDAT");
         // Keeps the chunk's length and type and half of its data, so the declared length runs
         // past the end of the file.
         return png.substr(0, data.offset + 8 + data.length / 2);
     }, "truncated"},
    {"CutBeforeEnd", [] { const std::string png = goodFile(); return png.substr(0, png.size() - 12); }, "truncated"},
    {"BadImageDataCrc", [] {
         std::string png = goodFile();
         const png_fixture::Chunk data = png_fixture::findChunk(png, "IDAT");
         // The CRC follows the data directly. XOR with a non-zero value changes the byte whatever
         // it was.
         png[data.offset + 8 + data.length] ^= 0x55;
         return png;
     }, "corrupt data"},
    {"BadHeaderCrc", [] { std::string png = goodFile(); png[29] ^= 0x01; return png; }, "corrupt data"},
    // A wrong zlib method with a right CRC: the chunk is whole, its contents not.
    {"CorruptDeflateStream", [] {
         std::string png = goodFile();
         const png_fixture::Chunk data = png_fixture::findChunk(png, "IDAT");
         // The low four bits of the first zlib byte name the method, and 8 is deflate; zero makes
         // the stream invalid.
         png[data.offset + 8] = 0x00;
         png_fixture::fixCrc(png, data);
         return png;
     }, "corrupt data"},
    {"MissingPixelRows", [] { std::string png = goodFile(); setSize(png, 16, 40); return png; }, "corrupt data"},
    {"InvalidBitDepth", [] {
         std::string png = goodFile();
         const png_fixture::Chunk header = png_fixture::findChunk(png, "IHDR");
         // The bit depth follows width and height in the header. PNG allows 1, 2, 4, 8 and 16, so
         // 7 is invalid for any colour type.
         png[header.offset + 16] = 7;
         png_fixture::fixCrc(png, header);
         return png;
     }, "corrupt data"},
    {"HugeDeclaredSize", [] { std::string png = goodFile(); setSize(png, 100000, 100000); return png; }, reason::pngTooLarge.words},
    // The limits the reason names: 89,478,485 pixels without alpha, 67,108,864 with. Within
    // them, these short files are refused for what they lack instead.
    {"JustOverThePixelLimit", [] { std::string png = goodFile(); setSize(png, 16384, 5462); return png; }, reason::pngTooLarge.words},
    {"AtThePixelLimit", [] { std::string png = goodFile(); setSize(png, 16384, 5461); return png; }, "truncated"},
    {"WithAlphaJustOverThePixelLimit", [] { std::string png = goodRgbaFile(); setSize(png, 16384, 4097); return png; }, reason::pngTooLarge.words},
    {"WithAlphaAtThePixelLimit", [] { std::string png = goodRgbaFile(); setSize(png, 16384, 4096); return png; }, "truncated"},
    {"WiderThanAnyPicture", [] { std::string png = goodFile(); setSize(png, 0x7fffffff, 1); return png; }, reason::pngTooLarge.words},
    // Within the limit, but far more samples than so short a file can inflate to.
    {"LargeSizeTinyFile", [] { std::string png = goodFile(); setSize(png, 8000, 8000); return png; }, "truncated"},
};

class PngBadFiles : public ::testing::TestWithParam<BadCase> {};

TEST_P(PngBadFiles, FailWithTheirReason) {
    const PictureResult result = decode(GetParam().make());
    // Must come before the reason is read, since a successful result has none to compare.
    ASSERT_FALSE(result);
    EXPECT_EQ(result.reason().text(), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Broken, PngBadFiles, ::testing::ValuesIn(badCases), CaseName());

TEST(PngDecoder, EveryPrefixOfAFileFailsCleanly) {
    const std::string png = goodFile();
    // Covers each cut from no bytes to one short of the whole, including those that lose nothing
    // but part of the end chunk. The reason is not compared, as it depends on the length: 0 bytes
    // is not a PNG file, 8 bytes is truncated.
    for (std::size_t length = 0; length < png.size(); ++length) {
        const PictureResult result = decode(png.substr(0, length));
        ASSERT_FALSE(result) << "length " << length;
    }
    // The whole file decodes, which shows that the failures above come from the cut and not from
    // the file itself.
    EXPECT_TRUE(decode(png));
}

}  // namespace
