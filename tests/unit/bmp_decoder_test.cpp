/*
 * Feeds decodeBmp files built in memory and compares the pixels or the failure reason with what
 * the case expects. Builders turn a picture and a format into bytes, and decode reduces the result
 * to one string, so success and failure go through the same comparison. The accepted formats must
 * all give back their picture as packed R, G, B bytes. Many rejected files begin as a sound 3 x 2
 * file that has a field overwritten or its end cut off.
 */
#include "images/bmp_decoder.h"
#include "platform/reasons.h"

#include "support/bmp_fixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using bmp_fixture::BmpRecipe;
using bmp_fixture::buildBmp;
using bmp_fixture::ColourRows;
using bmp_fixture::PictureFormat;
using bmp_fixture::pictureBytes;
using bmp_fixture::putU16;
using bmp_fixture::putU32;
using bmp_fixture::recipeForPicture;
using bmp_fixture::Rgb;
using Bytes = std::vector<std::uint8_t>;

constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 255, 0};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb white{255, 255, 255};
constexpr Rgb black{0, 0, 0};
constexpr Rgb cyan{0, 255, 255};

// Field offsets in a file with the 14-byte file header and the 40-byte info header.
constexpr std::size_t bitOffsetField = 10;
// With a 12-byte header the width sits at this same offset, but as 16 bits, with the 16-bit height
// right after it at 20.
constexpr std::size_t widthField = 18;
constexpr std::size_t heightField = 22;
constexpr std::size_t planesField = 26;
constexpr std::size_t bitCountField = 28;
constexpr std::size_t compressionField = 30;
constexpr std::size_t colourCountField = 46;

// Width 3 leaves row padding at every bit count but 32; bottom and top rows differ.
const ColourRows sixColours = {{red, green, blue}, {white, black, cyan}};
// A 1-bit file can hold no more than two colours, so it gets a picture of its own.
const ColourRows twoColours = {{white, black, white}, {black, black, white}};

// Names each parameterised case after its `name` field.
struct CaseName {
    // GoogleTest builds the test name from this, so a case's name must be unique in its suite and
    // hold just letters, digits and underscores.
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// What decoding the bytes came to: "decoded", with the picture in `image`,
// or the reason it failed, with `image` as it was.
constexpr const char* decodedOk = "decoded";

std::string decode(const Bytes& bytes, Picture& image) {
    // The picture is moved out on success alone; a failure returns before `image` is touched.
    PictureResult result = decodeBmp(bytes.data(), bytes.size());
    if (!result) {
        return result.reason().text();
    }
    image = std::move(*result.value());
    return decodedOk;
}

// The bytes the picture's rows hold; none for a picture without pixels.
Bytes pixelsOf(const Picture& image) {
    if (!image.pixels || image.rowBytes <= 0 || image.height <= 0) {
        return {};
    }
    // Both factors are widened before the product, which could overflow int. The rows are copied
    // whole, so padding left in by the decoder would show up in a comparison.
    const std::size_t count =
        static_cast<std::size_t>(image.rowBytes) * static_cast<std::size_t>(image.height);
    return Bytes(image.pixels.get(), image.pixels.get() + count);
}

Bytes fileFor(const ColourRows& picture, const PictureFormat& format) {
    return buildBmp(recipeForPicture(picture, format));
}

PictureFormat withBits(std::uint16_t bitCount) {
    PictureFormat format;
    format.bitCount = bitCount;
    return format;
}

struct VariantCase {
    const char* name;
    PictureFormat format;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes;
// the other case types below do the same.
void PrintTo(const VariantCase& c, std::ostream* out) { *out << c.name; }

std::vector<VariantCase> variantCases() {
    std::vector<VariantCase> cases;
    // Starts from a plain file of the bit count, applies one adjustment and stores the result, so
    // a case shows just what differs from the default.
    auto add = [&cases](const char* name, std::uint16_t bitCount,
                        const std::function<void(PictureFormat&)>& adjust) {
        PictureFormat format = withBits(bitCount);
        adjust(format);
        cases.push_back({name, format});
    };
    const auto asIs = [](PictureFormat&) {};
    const auto noFileHeader = [](PictureFormat& f) { f.withFileHeader = false; };
    // 12 selects the short core header, whose width and height are 16-bit and whose colour entries
    // take 3 bytes instead of 4. Its height has no sign, so it cannot describe a top-down picture.
    const auto core = [](PictureFormat& f) { f.infoHeaderSize = 12; };
    const auto coreNoFileHeader = [](PictureFormat& f) {
        f.infoHeaderSize = 12;
        f.withFileHeader = false;
    };
    const auto shortTable = [](PictureFormat& f) { f.fullColourTable = false; };
    const auto shortTableNoFileHeader = [](PictureFormat& f) {
        f.fullColourTable = false;
        f.withFileHeader = false;
    };
    // The gap needs a file header: that is where the pixel offset is stored, and without it the
    // rows have to follow the headers and the table directly.
    const auto gap = [](PictureFormat& f) { f.gapBeforePixels = 6; };
    const auto topDown = [](PictureFormat& f) { f.topDown = true; };
    const auto topDownNoFileHeader = [](PictureFormat& f) {
        f.topDown = true;
        f.withFileHeader = false;
    };
    // Returns an adjustment; the masks are captured by value because they are used after this call
    // has ended.
    const auto masks = [](std::vector<std::uint32_t> redGreenBlue, bool fileHeader) {
        return [redGreenBlue, fileHeader](PictureFormat& f) {
            f.masks = redGreenBlue;
            f.withFileHeader = fileHeader;
        };
    };

    add("bits1", 1, asIs);
    add("bits1_core", 1, core);
    add("bits4", 4, asIs);
    add("bits4_coreNoFileHeader", 4, coreNoFileHeader);
    add("bits4_shortTable", 4, shortTable);
    add("bits8", 8, asIs);
    add("bits8_noFileHeader", 8, noFileHeader);
    add("bits8_core", 8, core);
    add("bits8_shortTableNoFileHeader", 8, shortTableNoFileHeader);
    add("bits8_gapBeforePixels", 8, gap);
    add("bits8_topDownNoFileHeader", 8, topDownNoFileHeader);
    add("bits16", 16, asIs);
    add("bits16_noFileHeader", 16, noFileHeader);
    add("bits16_bitfields565", 16, masks({0xF800, 0x07E0, 0x001F}, true));
    add("bits16_bitfields555NoFileHeader", 16, masks({0x7C00, 0x03E0, 0x001F}, false));
    add("bits24", 24, asIs);
    add("bits24_noFileHeader", 24, noFileHeader);
    add("bits24_coreNoFileHeader", 24, coreNoFileHeader);
    add("bits24_gapBeforePixels", 24, gap);
    add("bits24_topDown", 24, topDown);
    add("bits32", 32, asIs);
    add("bits32_core", 32, core);
    add("bits32_bitfieldsRgbOrder", 32, masks({0x000000FF, 0x0000FF00, 0x00FF0000}, true));
    add("bits32_bitfieldsHighBytesNoFileHeader", 32,
        masks({0xFF000000, 0x00FF0000, 0x0000FF00}, false));
    add("bits32_bitfieldsTopDown", 32, [](PictureFormat& f) {
        f.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
        f.topDown = true;
    });
    return cases;
}

class BmpVariant : public ::testing::TestWithParam<VariantCase> {
protected:
    const ColourRows& picture() const {
        return GetParam().format.bitCount == 1 ? twoColours : sixColours;
    }
    Bytes file() const { return fileFor(picture(), GetParam().format); }
};

// However the file is laid out, the result must be the same 18 bytes for its picture: two rows of
// three pixels at 3 bytes, without padding. The expected bytes come from the picture, not from the
// file.
TEST_P(BmpVariant, DecodesToBottomUpRgb) {
    const Bytes bytes = file();
    Picture image;
    ASSERT_EQ(decode(bytes, image), decodedOk);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(pixelsOf(image), pictureBytes(picture()));
}

// The rows come last in a file, so cutting a single byte already leaves them short, even where
// that byte is padding. Lengths from 0 to one below the full size are tried, which moves the cut
// through the headers, the table or masks, and the rows.
TEST_P(BmpVariant, RejectsEveryTruncation) {
    const Bytes bytes = file();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        Picture image;
        EXPECT_NE(decode(prefix, image), decodedOk) << "length " << length;
    }
}

INSTANTIATE_TEST_SUITE_P(AcceptedFormats, BmpVariant, ::testing::ValuesIn(variantCases()),
                         CaseName());

// Written out by hand, independent of the fixture builder: the colour table order
// B,G,R and the leftmost pixel in the high bit.
TEST(BmpHandWritten, CoreHeaderOneBitFile) {
    // The bits 10100000, read from the left, give entries 1, 0, 1 and then five times 0: red,
    // blue, red and five blue pixels. The one byte of pixels is padded to four.
    const Bytes bytes = {
        12, 0, 0, 0,           // info header size
        8, 0, 1, 0,            // width 8, height 1
        1, 0, 1, 0,            // planes, bits per pixel
        0xFF, 0x00, 0x00,      // entry 0: blue
        0x00, 0x00, 0xFF,      // entry 1: red
        0b10100000, 0, 0, 0};  // one row, padded to 4 bytes
    Picture image;
    ASSERT_EQ(decode(bytes, image), decodedOk);
    const Bytes expected = {255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255,
                            0,   0, 255, 0, 0, 255, 0,  0, 255, 0, 0, 255};
    EXPECT_EQ(pixelsOf(image), expected);
}

TEST(BmpHandWritten, FileHeaderAndInfoHeader24Bits) {
    // 58 is 14 + 40 + 4, the whole file. The single pixel is stored B, G, R and comes out as 0x33,
    // 0x22, 0x11, with its padding byte dropped.
    const Bytes bytes = {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header, pixels at 54
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,             // size, width 1, height 1
        1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0,             // planes, 24 bits, BI_RGB, 4 bytes
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // resolution, colour counts
        0x11, 0x22, 0x33, 0};                            // B, G, R and padding
    Picture image;
    ASSERT_EQ(decode(bytes, image), decodedOk);
    EXPECT_EQ(pixelsOf(image), (Bytes{0x33, 0x22, 0x11}));
}

struct ChannelCase {
    const char* name;
    std::uint16_t bitCount;
    std::vector<std::uint32_t> masks;  // empty: BI_RGB
    std::uint32_t pixel;
    Rgb expected;
};

void PrintTo(const ChannelCase& c, std::ostream* out) { *out << c.name; }

class BmpChannelScaling : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(BmpChannelScaling, ScalesEachChannelTo8Bits) {
    const ChannelCase& c = GetParam();
    BmpRecipe recipe;
    recipe.bitCount = c.bitCount;
    recipe.masks = c.masks;
    // 3 is BI_BITFIELDS, which makes the masks count; 0 is BI_RGB, with fixed channel positions.
    recipe.compression = c.masks.empty() ? 0 : 3;
    recipe.rows = {{c.pixel}};
    Picture image;
    ASSERT_EQ(decode(buildBmp(recipe), image), decodedOk);
    EXPECT_EQ(pixelsOf(image), (Bytes{c.expected.red, c.expected.green, c.expected.blue}));
}

// A channel is stretched so that its highest value becomes 255. In 0x4210 each channel is 16 of
// 31, and 16 x 255 / 31 is 131.6, rounded to 132; green at 32 of 63 gives 129.5, rounded to 130,
// and 512 of 1023 gives 128. A zero mask yields 0 and must not lead to a division by zero. Bits
// outside the channels, such as the top bit of 0x8000, are ignored.
INSTANTIATE_TEST_SUITE_P(
    DirectColour, BmpChannelScaling,
    ::testing::Values(
        ChannelCase{"rgb555Full", 16, {}, 0x7FFF, {255, 255, 255}},
        ChannelCase{"rgb555Middle", 16, {}, 0x4210, {132, 132, 132}},
        ChannelCase{"rgb555Lowest", 16, {}, 0x0421, {8, 8, 8}},
        ChannelCase{"rgb555UnusedTopBit", 16, {}, 0x8000, {0, 0, 0}},
        ChannelCase{"rgb555Mixed", 16, {}, 0x7C1F, {255, 0, 255}},
        ChannelCase{"bitfields565GreenMiddle", 16, {0xF800, 0x07E0, 0x001F}, 0x0400, {0, 130, 0}},
        ChannelCase{"bitfieldsZeroMaskIsBlack", 16, {0xF800, 0x07E0, 0}, 0xFFFF, {255, 255, 0}},
        ChannelCase{"rgb32IgnoresFourthByte", 32, {}, 0xFF123456, {0x12, 0x34, 0x56}},
        ChannelCase{"bitfields32TenBits", 32, {0x3FF00000, 0x000FFC00, 0x000003FF},
                    0x3FF00200, {255, 0, 128}}),
    CaseName());

// Five pixels take 15 bytes and are padded to 16 in the file. Padding kept by the decoder would
// shift the second row and give 32 bytes instead of 30.
TEST(BmpLayout, DropsRowPaddingOf24BitRows) {
    const ColourRows picture = {{red, green, blue, white, cyan}, {cyan, white, blue, green, red}};
    const Bytes bytes = fileFor(picture, withBits(24));
    ASSERT_EQ(bytes.size(), 14u + 40u + 2u * 16u) << "file rows are padded to 16 bytes";
    Picture image;
    ASSERT_EQ(decode(bytes, image), decodedOk);
    ASSERT_EQ(pixelsOf(image).size(), 2u * 15u);
    EXPECT_EQ(pixelsOf(image), pictureBytes(picture));
}

TEST(BmpLayout, DirectColourSkipsItsColourTable) {
    // Without a file header nothing but the table's size locates the pixels.
    PictureFormat format = withBits(24);
    format.withFileHeader = false;
    BmpRecipe recipe = recipeForPicture(sixColours, format);
    // Two entries of 4 bytes put 8 bytes between the header and the pixels. A decoder that took a
    // 24-bit file to have no table would start the rows 8 bytes too early.
    recipe.palette = {green, blue};
    recipe.colourCount = 2;
    Picture image;
    ASSERT_EQ(decode(buildBmp(recipe), image), decodedOk);
    EXPECT_EQ(pixelsOf(image), pictureBytes(sixColours));
}

TEST(BmpLayout, DecodesTheLargestAllowedWidth) {
    BmpRecipe recipe;
    recipe.width = 16384;
    recipe.rows = {std::vector<std::uint32_t>(16384, 0x102030)};
    Picture image;
    ASSERT_EQ(decode(buildBmp(recipe), image), decodedOk);
    EXPECT_EQ(image.width, 16384);
    ASSERT_EQ(pixelsOf(image).size(), 16384u * 3u);
    // The last byte of the row, index 49151, is the blue of the last pixel: 0x30 out of 0x102030.
    EXPECT_EQ(image.pixels[3 * 16383 + 2], 0x30);
}

struct OutOfTableCase {
    const char* name;
    std::uint16_t bitCount;
    std::vector<std::uint32_t> indexes;
    Bytes expected;
};

void PrintTo(const OutOfTableCase& c, std::ostream* out) { *out << c.name; }

class BmpOutOfTableIndex : public ::testing::TestWithParam<OutOfTableCase> {};

TEST_P(BmpOutOfTableIndex, MapsToBlack) {
    const OutOfTableCase& c = GetParam();
    BmpRecipe recipe;
    recipe.bitCount = c.bitCount;
    recipe.width = static_cast<std::int32_t>(c.indexes.size());
    // Two entries, so just the indexes 0 and 1 are in the table. The 4-bit row 1, 2, 15, 0 comes
    // out green, black, black, red: an index past the table is no error, but must not read beyond
    // it.
    recipe.palette = {red, green};
    recipe.colourCount = 2;
    recipe.rows = {c.indexes};
    Picture image;
    ASSERT_EQ(decode(buildBmp(recipe), image), decodedOk);
    EXPECT_EQ(pixelsOf(image), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Palette, BmpOutOfTableIndex,
    ::testing::Values(
        OutOfTableCase{"bits4", 4, {1, 2, 15, 0}, {0, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0}},
        OutOfTableCase{"bits8", 8, {0, 255, 2}, {255, 0, 0, 0, 0, 0, 0, 0, 0}}),
    CaseName());

// A size of 0 has to be turned down before the pointer is used, whether it is null or points at a
// byte.
TEST(BmpEmptyInput, IsUnreadable) {
    const std::uint8_t byte = 0x28;
    for (const std::uint8_t* data : {static_cast<const std::uint8_t*>(nullptr), &byte}) {
        const PictureResult result = decodeBmp(data, 0);
        ASSERT_FALSE(result) << (data == nullptr ? "no data" : "no bytes");
        EXPECT_EQ(result.reason().text(), reason::truncated.words);
    }
}

struct RejectedCase {
    const char* name;
    std::function<Bytes()> makeFile;
    ReasonText expected;
};

void PrintTo(const RejectedCase& c, std::ostream* out) { *out << c.name; }

Bytes palette8File(bool withFileHeader = true) {
    PictureFormat format = withBits(8);
    format.withFileHeader = withFileHeader;
    return fileFor(sixColours, format);
}

Bytes file24() { return fileFor(sixColours, withBits(24)); }

Bytes truncated(Bytes bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

// A 24-bit file whose header claims the given size and holds one row of pixels.
Bytes claimingSize(std::int32_t width, std::int32_t height, std::uint16_t bitCount = 24) {
    // Header fields alone change; the pixels stay those of a 3 x 2 picture at 24 bits, so a large
    // claimed size has nothing to back it. A negative height goes in as two's complement: -16385
    // becomes 0xFFFFBFFF.
    Bytes bytes = file24();
    putU32(bytes, widthField, static_cast<std::uint32_t>(width));
    putU32(bytes, heightField, static_cast<std::uint32_t>(height));
    putU16(bytes, bitCountField, bitCount);
    return bytes;
}

Bytes with16(Bytes bytes, std::size_t offset, std::uint32_t value) {
    putU16(bytes, offset, value);
    return bytes;
}

Bytes with32(Bytes bytes, std::size_t offset, std::uint32_t value) {
    putU32(bytes, offset, value);
    return bytes;
}

// Masks and their compression in an otherwise sound file of a bit count that has none.
Bytes withMasks(std::uint16_t bitCount) {
    PictureFormat format = withBits(bitCount);
    format.masks = {0xFF0000, 0x00FF00, 0x0000FF};
    return fileFor(sixColours, format);
}

// The sizes tried with this, 64, 108 and 124, belong to real BMP headers and are still expected to
// be refused as unsupported.
Bytes withInfoHeaderSize(std::uint32_t size) {
    BmpRecipe recipe = recipeForPicture(sixColours, withBits(24));
    recipe.infoHeaderSize = size;
    return buildBmp(recipe);
}

// The reason tells how far decoding got: headers cut short are truncated, an unknown header size
// is unsupported, and missing tables, masks or rows are corrupt. The 17-byte file is truncated
// because the 3 bytes after its file header cannot hold the 4-byte header size. Where two faults
// meet, as in a huge claimed size without pixels, the expected answer fixes the order of the
// checks: the size limits come before the file's length.
std::vector<RejectedCase> rejectedCases() {
    // This comes to 1078. Moving the offset 2 bytes on leaves the rows 2 bytes short, while offset
    // 14 points back at the info header.
    constexpr std::uint32_t palette8PixelStart = 14 + 40 + 256 * 4;
    // The area limit counts decoded RGB bytes: 9500 x 9500 x 3 is 270,750,000, above the
    // 268,435,456 of 256 MiB, while 9000 x 9000 x 3 is 243,000,000 and fails later for its missing
    // pixels. The 1-bit case is over the limit too, however small its file rows. A colour count of
    // 0x40000000 times 4 bytes would wrap to 0 in 32 bits and pass for an empty table, and the
    // height INT32_MIN has no positive counterpart in 32 bits.
    return {
        {"threeBytes", [] { return Bytes{40, 0, 0}; }, reason::truncated},
        {"fileHeaderOnly", [] { return truncated(file24(), 17); }, reason::truncated},
        {"signatureOnly", [] { return Bytes{'B', 'M'}; }, reason::truncated},
        {"truncatedInfoHeader", [] { return truncated(file24(), 14 + 20); }, reason::truncated},
        {"infoHeader108", [] { return withInfoHeaderSize(108); }, reason::unsupportedBmp},
        {"infoHeader124", [] { return withInfoHeaderSize(124); }, reason::unsupportedBmp},
        {"infoHeader64", [] { return withInfoHeaderSize(64); }, reason::unsupportedBmp},
        {"infoHeaderZero", [] { return with32(file24(), 14, 0); }, reason::unsupportedBmp},
        {"bitCount0", [] { return with16(file24(), bitCountField, 0); }, reason::corruptBmp},
        {"bitCount2", [] { return with16(file24(), bitCountField, 2); }, reason::corruptBmp},
        {"bitCount48", [] { return with16(file24(), bitCountField, 48); }, reason::corruptBmp},
        {"planes0", [] { return with16(file24(), planesField, 0); }, reason::corruptBmp},
        {"planes2", [] { return with16(file24(), planesField, 2); }, reason::corruptBmp},
        {"compressionRle8", [] { return with32(palette8File(), compressionField, 1); },
         reason::corruptBmp},
        {"compressionRle4", [] { return with32(palette8File(), compressionField, 2); },
         reason::corruptBmp},
        {"compressionJpeg", [] { return with32(file24(), compressionField, 4); },
         reason::corruptBmp},
        {"bitfieldsWith24Bits", [] { return withMasks(24); }, reason::corruptBmp},
        {"bitfieldsWith8Bits", [] { return withMasks(8); }, reason::corruptBmp},
        {"widthZero", [] { return with32(file24(), widthField, 0); }, reason::corruptBmp},
        {"widthMinus3", [] { return with32(file24(), widthField, 0xFFFFFFFD); },
         reason::corruptBmp},
        {"heightZero", [] { return with32(file24(), heightField, 0); }, reason::corruptBmp},
        {"coreWidthZero",
         [] {
             PictureFormat format = withBits(24);
             format.infoHeaderSize = 12;
             // The core header's width is two bytes wide, so a 16-bit write clears it and leaves
             // the height beside it as it was.
             return with16(fileFor(sixColours, format), widthField, 0);
         },
         reason::corruptBmp},
        {"pixelsOneByteShort", [] { return truncated(file24(), file24().size() - 1); },
         reason::corruptBmp},
        {"pixelsMissing", [] { return truncated(file24(), 14 + 40); }, reason::corruptBmp},
        {"paletteTruncated", [] { return truncated(palette8File(), 14 + 40 + 100); },
         reason::corruptBmp},
        {"paletteTruncatedNoFileHeader", [] { return truncated(palette8File(false), 40 + 1023); },
         reason::corruptBmp},
        {"corePaletteTruncated",
         [] {
             PictureFormat format = withBits(8);
             format.infoHeaderSize = 12;
             // Core entries take 3 bytes, so 255 of the 256 fit and the last is missing.
             return truncated(fileFor(sixColours, format), 14 + 12 + 3 * 255);
         },
         reason::corruptBmp},
        {"masksTruncated",
         [] {
             PictureFormat format = withBits(16);
             format.masks = {0xF800, 0x07E0, 0x001F};
             format.withFileHeader = false;
             // Two of the three 4-byte masks remain.
             return truncated(fileFor(sixColours, format), 40 + 8);
         },
         reason::corruptBmp},
        {"colourCountHuge", [] { return with32(palette8File(), colourCountField, 0xFFFFFFFF); },
         reason::corruptBmp},
        {"directColourTableHuge", [] { return with32(file24(), colourCountField, 0x40000000); },
         reason::corruptBmp},
        {"bitOffsetAtEnd",
         [] {
             Bytes bytes = palette8File();
             // The offset equals the file size, the lowest value that leaves no byte at all for
             // the rows.
             putU32(bytes, bitOffsetField, static_cast<std::uint32_t>(bytes.size()));
             return bytes;
         },
         reason::corruptBmp},
        {"bitOffsetLeavesRowsShort",
         [] { return with32(palette8File(), bitOffsetField, palette8PixelStart + 2); },
         reason::corruptBmp},
        {"bitOffsetMaximal", [] { return with32(file24(), bitOffsetField, 0xFFFFFFFF); },
         reason::corruptBmp},
        {"bitOffsetInsideHeaders", [] { return with32(palette8File(), bitOffsetField, 14); },
         reason::corruptBmp},
        {"dimensions100000", [] { return claimingSize(100000, 100000); }, reason::tooLarge},
        {"heightInt32Min", [] { return claimingSize(3, INT32_MIN); }, reason::tooLarge},
        {"widthInt32Max", [] { return claimingSize(INT32_MAX, 1); }, reason::tooLarge},
        {"width16385", [] { return claimingSize(16385, 1); }, reason::tooLarge},
        {"topDownHeight16385", [] { return claimingSize(1, -16385); }, reason::tooLarge},
        {"area16384Squared1Bit", [] { return claimingSize(16384, 16384, 1); }, reason::tooLarge},
        {"areaJustOver256MiB", [] { return claimingSize(9500, 9500); }, reason::tooLarge},
        {"areaUnder256MiBWithoutPixels", [] { return claimingSize(9000, 9000); },
         reason::corruptBmp},
        {"coreDimensions65535",
         [] {
             PictureFormat format = withBits(24);
             format.infoHeaderSize = 12;
             Bytes bytes = fileFor(sixColours, format);
             // The highest value of a 16-bit field, to be read as 65535 and not as -1, which would
             // make the file corrupt instead of too large.
             putU16(bytes, widthField, 0xFFFF);
             putU16(bytes, widthField + 2, 0xFFFF);
             return bytes;
         },
         reason::tooLarge},
    };
}

class BmpRejected : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(BmpRejected, ReturnsItsResultAndLeavesTheImageAlone) {
    const Bytes bytes = GetParam().makeFile();
    Picture image;
    // Marker values, so that a partial write would show. The three bytes do not fill the 21 x 9
    // bytes claimed, so this picture must not be handed to pixelsOf.
    image.rowBytes = 21;
    image.width = 7;
    image.height = 9;
    image.pixels.reset(new std::uint8_t[3]{1, 2, 3});
    const std::uint8_t* const pixels = image.pixels.get();
    EXPECT_EQ(decode(bytes, image), GetParam().expected.words);
    EXPECT_EQ(image.rowBytes, 21);
    EXPECT_EQ(image.width, 7);
    EXPECT_EQ(image.height, 9);
    // Checked before the bytes are read through the saved pointer, which would dangle if the
    // buffer had been replaced.
    ASSERT_EQ(image.pixels.get(), pixels);
    EXPECT_EQ(Bytes(pixels, pixels + 3), (Bytes{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(BadFiles, BmpRejected, ::testing::ValuesIn(rejectedCases()),
                         CaseName());

struct FailureTextCase {
    const char* name;
    const ReasonText* reason;  // null for a decoded picture
    const char* path;
    const char* expected;
};

void PrintTo(const FailureTextCase& c, std::ostream* out) { *out << c.name; }

class BmpFailureText : public ::testing::TestWithParam<FailureTextCase> {};

TEST_P(BmpFailureText, NamesTheFailure) {
    const FailureTextCase& row = GetParam();
    // A result holds either a reason or a picture, so the null reason of the "ok" row is turned
    // into an empty picture.
    const PictureResult result = row.reason != nullptr ? PictureResult(*row.reason)
                                                       : PictureResult(std::make_unique<Picture>());
    EXPECT_EQ(bmpFailureText(result, row.path), row.expected);
}

// The path goes into the message as plain text: %s%n%x must come out unchanged, and a null path as
// nothing. The texts for an unknown format, lack of memory and a conversion error leave the path
// out.
INSTANTIATE_TEST_SUITE_P(
    Messages, BmpFailureText,
    ::testing::Values(
        FailureTextCase{"ok", nullptr, "a.bmp", ""},
        FailureTextCase{"unreadable", &reason::truncated, "data/wall.bmp",
                        "Failed to open DIB file data/wall.bmp.\n"},
        FailureTextCase{"unreadablePathWithFormatCharacters", &reason::truncated,
                        "%s%n%x", "Failed to open DIB file %s%n%x.\n"},
        FailureTextCase{"unreadableWithoutPath", &reason::truncated, nullptr,
                        "Failed to open DIB file .\n"},
        FailureTextCase{"unknownFormat", &reason::unsupportedBmp, "a.bmp",
                        "Unknown DIB file format."},
        FailureTextCase{"outOfMemory", &reason::tooLarge, "a.bmp", "Out of memory."},
        FailureTextCase{"conversionError", &reason::corruptBmp, "%s",
                        "Image file conversion error."}),
    CaseName());

}  // namespace
