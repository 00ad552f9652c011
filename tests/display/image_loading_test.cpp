// The texture loaders in a real OpenGL context: which loader a name reaches,
// what the JPEG and BMP textures hold, and what the user is told on failure.
#include "images/bmp_texture.h"
#include "images/jpeg_texture.h"
#include "images/texture_loader.h"
#include "platform/opengl.h"
#include "shell/shell.h"
#include "support/bmp_fixture.h"
#include "support/jpeg_fixture.h"
#include "support/shell_fixture.h"
#include "support/temp_dir.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The accented letters are single bytes given as hex escapes, so the compared text does not depend
// on the encoding of the source. An escape takes in as many hex digits as follow it; these end
// properly because a backslash, a t or a z comes next. A letter from a to f there would become
// part of the byte.
const std::string loadFailureText = "Chyba na\xE8\xEDtania obr\xE1zka.";
constexpr UINT loadFailureType = MB_OK | MB_ICONERROR;
// Put into the texture variable before a call so that a failing loader can be seen to leave it
// alone. Starting from 0 would hide a loader that clears its output on failure.
constexpr GLuint untouched = 1234;

// The path is the caption, not part of the text, and the last field says that this box has no
// owner window, unlike the readers' own boxes.
ExpectedBox loadFailureBox(const std::string& path) { return {loadFailureText, path, loadFailureType, false}; }
const ExpectedBox missingJpegBox{"Unable to load JPG File!", "Error", MB_OK, true};

std::string asString(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Any small picture of each format that its loader accepts.
std::string someJpeg() {
    // With x and row at most 15, the products end at 240 and fit a byte.
    return jpeg_fixture::rgbJpeg(16, 16, [](int x, int row) {
        return jpeg_fixture::Rgb{static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(row * 16), 128};
    });
}

std::string someBmp() {
    const bmp_fixture::ColourRows picture(4, std::vector<bmp_fixture::Rgb>(4, bmp_fixture::Rgb{10, 200, 90}));
    return asString(bmp_fixture::buildBmp(bmp_fixture::recipeForPicture(picture, {})));
}

// One level of a texture as GL holds it, rows tightly packed, row 0 at t = 0.
struct TextureLevel {
    GLint width = 0;
    GLint height = 0;
    std::vector<std::uint8_t> rgb;

    // Rows have no padding, so row 127 of a 256 pixel wide level starts at byte 127 * 256 * 3 =
    // 97536. The cast comes first so that the product is computed as size_t.
    const std::uint8_t* row(int index) const { return rgb.data() + static_cast<std::size_t>(index) * width * 3; }
};

// Leaves the texture bound. A level that was never defined comes back with width 0 and no pixels,
// which levelSizes uses as its end mark.
TextureLevel readLevel(GLuint texture, GLint level) {
    TextureLevel out;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &out.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &out.height);
    out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    if (!out.rgb.empty()) {
        // With GL's default alignment of 4, the 15 byte rows of a 5 pixel wide level would be
        // written 16 bytes apart, and three of them would run past the 45 bytes reserved.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGB, GL_UNSIGNED_BYTE, out.rgb.data());
        // 4 is GL's initial value, put back so that later reads elsewhere are not affected.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
    }
    return out;
}

// Width and height of every level from 0 up to the first empty one.
std::vector<std::pair<GLint, GLint>> levelSizes(GLuint texture) {
    std::vector<std::pair<GLint, GLint>> sizes;
    // There is no upper bound because an undefined level reports width 0. A full chain for 256 x
    // 128 yields levels 0 to 8 and stops at level 9.
    for (GLint level = 0;; ++level) {
        const TextureLevel found = readLevel(texture, level);
        if (found.width == 0) {
            return sizes;
        }
        sizes.emplace_back(found.width, found.height);
    }
}

// Wrap S, wrap T, magnification filter, minification filter.
std::array<GLint, 4> samplingOf(GLuint texture) {
    // The expected arrays in the tests use this same order, so a change here must be made there
    // too.
    std::array<GLint, 4> state{};
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &state[0]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &state[1]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &state[2]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &state[3]);
    return state;
}

// The largest difference of any channel of `count` RGB pixels from `colour`.
template <typename Colour>
int largestDifference(const std::uint8_t* pixels, int count, const Colour& colour) {
    // Bytes are promoted to int before the subtraction, so 40 - 200 gives -160 and counts as 160
    // instead of wrapping. A count of 0 returns 0, which would pass as a perfect match, so callers
    // have to check the size separately.
    int largest = 0;
    for (int i = 0; i < count; ++i, pixels += 3) {
        largest = std::max({largest, std::abs(pixels[0] - colour.red), std::abs(pixels[1] - colour.green),
                            std::abs(pixels[2] - colour.blue)});
    }
    return largest;
}

struct PixelColour {
    int red;
    int green;
    int blue;
};

PixelColour colourAt(const std::uint8_t* pixel) { return {pixel[0], pixel[1], pixel[2]}; }

// A folder holding data/ as the current directory, opened after the window so
// that the scene's own catalogue still comes from the repository.
class ImageTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        openWindow(false);
        // From here until TearDown, relative names such as data/tex.BMP resolve inside the
        // temporary folder.
        inFolder = std::make_unique<WorkingDirectory>(folder.path());
    }
    void TearDown() override {
        // The folder stops being the current directory before the base class takes the shell down.
        inFolder.reset();
        ShellTest::TearDown();
    }

    // Declared before inFolder, so it is destroyed after it: the folder outlives the object that
    // makes it the current directory, even if TearDown did not get to reset that object.
    TempDir folder;
    std::unique_ptr<WorkingDirectory> inFolder;
};

// As an expected loader, none means that the name is turned down silently: no texture and no
// message box.
enum class Loader { jpeg, bmp, none };

// For names that no loader should take, the contents are still a valid picture of the format the
// name resembles or could be mistaken for. A match that is too generous would then load it and
// fail the test, rather than be hidden by a decoding error.
struct DispatchCase {
    const char* testName;
    const char* fileName;
    Loader loader;
    Loader contents;  // what the file holds when it exists
};

// GoogleTest finds this by argument-dependent lookup and shows the file name in its output;
// without it, it would dump the raw bytes of the struct.
void PrintTo(const DispatchCase& c, std::ostream* out) { *out << c.fileName; }

// A file reaching the wrong loader fails visibly: JPEG bytes are an unknown
// DIB format, and BMP bytes make libjpeg end the process.
const DispatchCase dispatchCases[] = {
    {"upperCaseJpg", "TEX.JPG", Loader::jpeg, Loader::jpeg},
    {"mixedCaseJpeg", "tex.Jpeg", Loader::jpeg, Loader::jpeg},
    {"upperCaseBmp", "tex.BMP", Loader::bmp, Loader::bmp},
    {"png", "tex.png", Loader::none, Loader::bmp},
    {"secondDot", "a.b.jpg", Loader::none, Loader::jpeg},
    {"dotInFolderName", "old.set/x.jpg", Loader::none, Loader::jpeg},
    {"jpegAndMore", "x.jpegs", Loader::none, Loader::jpeg},
    {"bmpAndMore", "x.bmpfile", Loader::none, Loader::bmp},
};

class ImageDispatch : public ImageTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(ImageDispatch, AnExistingFileLoadsOnlyThroughTheLoaderItsExtensionNames) {
    const DispatchCase& c = GetParam();
    folder.write(std::string("data/") + c.fileName, c.contents == Loader::jpeg ? someJpeg() : someBmp());
    GLuint texture = untouched;
    const bool loaded = loadTextureFile(c.fileName, texture, shell().windowHandle);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    if (c.loader == Loader::none) {
        EXPECT_FALSE(loaded);
        EXPECT_EQ(texture, untouched);
    } else {
        EXPECT_TRUE(loaded);
        EXPECT_NE(texture, untouched);
        // GL reports a generated name as a texture only once it has been bound, so this asks for
        // more than a call to glGenTextures.
        EXPECT_TRUE(glIsTexture(texture));
    }
}

TEST_P(ImageDispatch, AMissingFileGetsTheBoxesOfItsLoaderCaptionedWithTheDataPath) {
    const DispatchCase& c = GetParam();
    GLuint texture = untouched;
    EXPECT_FALSE(loadTextureFile(c.fileName, texture, shell().windowHandle));
    EXPECT_EQ(texture, untouched);
    const std::string path = std::string("data/") + c.fileName;
    // A missing JPEG brings up two boxes, the reader's and then the general one, while a missing
    // BMP brings up only the general one. The order in the list matters for JPEG.
    switch (c.loader) {
    case Loader::jpeg: expectBoxes({missingJpegBox, loadFailureBox(path)}); break;
    case Loader::bmp: expectBoxes({loadFailureBox(path)}); break;
    case Loader::none: expectBoxes({}); break;
    }
}

INSTANTIATE_TEST_SUITE_P(ImageNames, ImageDispatch, ::testing::ValuesIn(dispatchCases),
                         [](const ::testing::TestParamInfo<DispatchCase>& info) {
                             // Test names may not hold dots or slashes, so the file name cannot
                             // serve here. The names must also differ from one another.
                             return std::string(info.param.testName);
                         });

// Halves far apart in colour, so a flipped or unflipped picture cannot pass.
constexpr jpeg_fixture::Rgb topColour{200, 40, 40};
constexpr jpeg_fixture::Rgb bottomColour{40, 40, 200};
// JPEG is lossy, so colours are compared loosely. The halves differ by 160 in red and in blue, far
// beyond this, so one cannot be taken for the other.
constexpr int jpegTolerance = 12;

std::string twoHalvesJpeg(int width, int height) {
    // Row 0 is the top of the picture. At height 128 the split falls at row 64, on a JPEG block
    // boundary, and the tests look at the outermost rows, well away from it.
    return jpeg_fixture::rgbJpeg(width, height,
                                 [height](int, int row) { return row < height / 2 ? topColour : bottomColour; });
}

// A picture whose rows of 15 bytes are not a multiple of 4: read with the
// default alignment, the second row would start a byte late and come out with
// its channels turned round. It has 3 rows so that GLU scales both sides to 4
// x 4: libGLU 9.0.2 makes the last row black when it scales the width alone.
constexpr int narrowWidth = 5;
constexpr int narrowHeight = 3;
// The three channels lie at least 70 apart, so shifted or swapped channels stand out: moved by one
// byte, 230, 20, 90 would read 20, 90, 230.
constexpr PixelColour narrowColour{230, 20, 90};

class ImageJpeg : public ImageTest {};

TEST_F(ImageJpeg, ThePictureIsRgbWithTheBottomRowFirst) {
    const std::string path = folder.write("data/halves.jpg", twoHalvesJpeg(256, 128));
    const std::unique_ptr<Picture> image = loadJpegImage(path.c_str(), shell().windowHandle);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rowBytes, 768);
    EXPECT_EQ(image->width, 256);
    EXPECT_EQ(image->height, 128);
    // The buffer begins with the bottom row, so the last row, at 127 * 768, must hold the top
    // colour. A picture stored top first would fail both checks.
    EXPECT_LE(largestDifference(image->pixels.get(), 256, bottomColour), jpegTolerance);
    EXPECT_LE(largestDifference(image->pixels.get() + 127 * 768, 256, topColour), jpegTolerance);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ImageJpeg, TheTextureStartsAtTheBottomRowAndHasEveryMipmapLevel) {
    const std::string path = folder.write("data/halves.jpg", twoHalvesJpeg(256, 128));
    GLuint texture = 0;
    ASSERT_TRUE(createJpegTexture(path.c_str(), texture, shell().windowHandle));
    EXPECT_TRUE(boxes.empty());
    const TextureLevel level0 = readLevel(texture, 0);
    ASSERT_EQ(level0.width, 256);
    ASSERT_EQ(level0.height, 128);
    EXPECT_LE(largestDifference(level0.row(0), 256, bottomColour), jpegTolerance) << "t = 0";
    EXPECT_LE(largestDifference(level0.row(127), 256, topColour), jpegTolerance) << "t = 1";
    EXPECT_EQ(samplingOf(texture),
              (std::array<GLint, 4>{GL_CLAMP, GL_CLAMP, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST}));
    // Both sides halve at each level and stop at 1, so 2 x 1 is followed by 1 x 1. The
    // minification filter above needs this chain to be complete, or GL treats the texture as
    // incomplete.
    EXPECT_EQ(levelSizes(texture),
              (std::vector<std::pair<GLint, GLint>>{
                  {256, 128}, {128, 64}, {64, 32}, {32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}}));
}

TEST_F(ImageJpeg, AMissingFileIsReportedTwiceAndKeepsTheTextureName) {
    // An absolute path, where the dispatch tests use relative names: the caption must repeat
    // exactly what the caller passed.
    const std::string path = folder.path() + "/data/absent.jpg";
    GLuint texture = untouched;
    EXPECT_FALSE(createJpegTexture(path.c_str(), texture, shell().windowHandle));
    EXPECT_EQ(texture, untouched);
    expectBoxes({missingJpegBox, loadFailureBox(path)});
}

TEST_F(ImageJpeg, GrayscaleIsWidenedToGreyRgb) {
    const std::string path =
        folder.write("data/grey.jpg",
                     jpeg_fixture::grayJpeg(16, 8, [](int x, int) { return static_cast<std::uint8_t>(x * 16); }));
    const std::unique_ptr<Picture> image = loadJpegImage(path.c_str(), shell().windowHandle);
    ASSERT_TRUE(image);
    // 16 pixels of 3 bytes; unwidened grey would give 16.
    EXPECT_EQ(image->rowBytes, 48);
    for (int pixel = 0; pixel < 16 * 8; ++pixel) {
        // The grey depends only on the column, so the row order does not matter here. Pixel 37 is
        // in column 37 % 16 = 5 and should be near 80.
        const std::uint8_t* rgb = image->pixels.get() + pixel * 3;
        EXPECT_EQ(rgb[0], rgb[1]) << "pixel " << pixel;
        EXPECT_EQ(rgb[0], rgb[2]) << "pixel " << pixel;
        EXPECT_NEAR(rgb[0], (pixel % 16) * 16, jpegTolerance) << "pixel " << pixel;
    }
}

TEST_F(ImageJpeg, FourComponentFilesAreRefusedWithOnlyTheLoadFailureBox) {
    for (const J_COLOR_SPACE stored : {JCS_CMYK, JCS_YCCK}) {
        SCOPED_TRACE(stored == JCS_CMYK ? "CMYK" : "YCCK");
        // Without this the second colour space would also be charged with the box of the first.
        boxes.clear();
        const std::string path = folder.write("data/print.jpg", jpeg_fixture::cmykJpeg(8, 8, stored));
        GLuint texture = untouched;
        EXPECT_FALSE(createJpegTexture(path.c_str(), texture, shell().windowHandle));
        EXPECT_EQ(texture, untouched);
        // The file does open, so the reader's own box for a missing JPEG must not appear.
        expectBoxes({loadFailureBox(path)});
    }
}

TEST_F(ImageJpeg, RowsOfFiveUploadIntact) {
    const std::string path =
        folder.write("data/narrow.jpg", jpeg_fixture::rgbJpeg(narrowWidth, narrowHeight, [](int, int) {
                         // Braces allow these int values into narrower channels only because
                         // narrowColour is a compile-time constant whose values fit.
                         return jpeg_fixture::Rgb{narrowColour.red, narrowColour.green, narrowColour.blue};
                     }));
    const std::unique_ptr<Picture> image = loadJpegImage(path.c_str(), shell().windowHandle);
    ASSERT_TRUE(image);
    // The texture is compared with the decoded colour rather than with narrowColour, so that JPEG
    // loss does not count against the upload.
    const PixelColour decoded = colourAt(image->pixels.get());
    // The decoded picture has to be nearly uniform first, since GLU blends neighbouring pixels
    // when it scales 5 x 3 to 4 x 4.
    ASSERT_LE(largestDifference(image->pixels.get(), narrowWidth * narrowHeight, decoded), 2);
    GLuint texture = 0;
    ASSERT_TRUE(createJpegTexture(path.c_str(), texture, shell().windowHandle));
    const TextureLevel level0 = readLevel(texture, 0);
    ASSERT_EQ(level0.width, 4);
    ASSERT_EQ(level0.height, 4);
    EXPECT_LE(largestDifference(level0.rgb.data(), 16, decoded), 4);
}

long peakResidentKilobytes() {
    // Linux gives this figure in kilobytes. It is a high-water mark that does not fall when memory
    // is freed, so even a buffer released before the call returns shows up, provided that its
    // pages were touched.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(ImageJpeg, AHugeClaimedSizeIsRefusedBeforeAnyPixelIsRead) {
    std::string jpeg = twoHalvesJpeg(16, 16);
    // Changes the size that the header claims while the compressed data stays that of a 16 x 16
    // picture. At 3 bytes a pixel the claim comes to 10,800,000,000 bytes, more than 32 bits can
    // count.
    jpeg_fixture::setFrameSize(jpeg, 60000, 60000);
    const std::string path = folder.write("data/huge.jpg", jpeg);
    const long peakBefore = peakResidentKilobytes();
    GLuint texture = untouched;
    EXPECT_FALSE(createJpegTexture(path.c_str(), texture, shell().windowHandle));
    EXPECT_EQ(texture, untouched);
    expectBoxes({loadFailureBox(path)});
    // The picture would take 10 GB; filling even part of it would show here.
    EXPECT_LT(peakResidentKilobytes() - peakBefore, 64 * 1024);
}

TEST(ImageJpegDeathTest, TextNamedLikeAJpegEndsTheProcessWithLibjpegsMessageAndNoBox) {
    // A fresh process for the child, so it shares no window-system connection.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the child runs this test again from its start, so it makes a folder
    // and a file of its own.
    const TempDir folder;
    const std::string path = folder.write("data/notes.jpg", "These are notes, not a picture.\n");
    // Exit code 1 with the message on stderr is how libjpeg's default error handler ends a
    // process. The responder exits with 3 instead, so a box shown first would fail the test.
    EXPECT_EXIT(
        {
            platform_seam::setMessageBoxResponder(
                [](const platform_seam::MessageBoxCall&) -> int { std::_Exit(3); });
            GLuint texture = untouched;
            createJpegTexture(path.c_str(), texture, shell().windowHandle);
        },
        ::testing::ExitedWithCode(1), "Not a JPEG file");
}

using BmpLoader = bool (*)(const char*, GLuint&);

struct BmpFailureCase {
    const char* name;
    bool exists;
    std::string contents;
    const char* readerText;  // nullptr: the reader shows nothing
};

std::string bmpWithInfoHeader(std::uint32_t size) {
    // Only the header size is set apart from the single row, so the reader's refusal can be put
    // down to that size.
    bmp_fixture::BmpRecipe recipe;
    recipe.infoHeaderSize = size;
    recipe.rows = {{0xFF0000}};
    return asString(bmp_fixture::buildBmp(recipe));
}

void PrintTo(const BmpFailureCase& c, std::ostream* out) { *out << c.name; }

const BmpFailureCase bmpFailureCases[] = {
    {"infoHeader108", true, bmpWithInfoHeader(108), "Unknown DIB file format."},
    {"infoHeader124", true, bmpWithInfoHeader(124), "Unknown DIB file format."},
    {"emptyFile", true, "", "Failed to open DIB file data/font.bmp.\n"},
    {"missingFile", false, "", nullptr},
};

struct BmpLoaderCase {
    const char* name;
    BmpLoader load;
};

void PrintTo(const BmpLoaderCase& c, std::ostream* out) { *out << c.name; }

const BmpLoaderCase bmpLoaders[] = {{"font", createFontTexture}, {"catalogue", createBmpTexture}};

class ImageBmpFailure : public ImageTest,
                        public ::testing::WithParamInterface<std::tuple<BmpFailureCase, BmpLoaderCase>> {};

// Four failures times two loaders make eight runs, which hold both loaders to the same boxes in
// the same order.
TEST_P(ImageBmpFailure, TheReadersBoxComesFirstThenTheLoadFailure) {
    const auto& [failure, loader] = GetParam();
    if (failure.exists) {
        folder.write("data/font.bmp", failure.contents);
    }
    GLuint texture = untouched;
    // The path is fixed and relative because it also appears inside the expected text for the
    // empty file.
    EXPECT_EQ(loader.load("data/font.bmp", texture), 0);
    EXPECT_EQ(texture, untouched);
    std::vector<ExpectedBox> expected;
    if (failure.readerText) {
        // Owned by the window that has the focus.
        expected.push_back({failure.readerText, "Error", MB_OK, true});
    }
    expected.push_back(loadFailureBox("data/font.bmp"));
    expectBoxes(expected);
    // The boxes must leave the focus where it was; the reader's box takes its owner from it.
    EXPECT_EQ(GetFocus(), shell().windowHandle);
}

INSTANTIATE_TEST_SUITE_P(ImageBmpFiles, ImageBmpFailure,
                         ::testing::Combine(::testing::ValuesIn(bmpFailureCases), ::testing::ValuesIn(bmpLoaders)),
                         [](const auto& info) {
                             // Joins both labels, as in infoHeader108_font, so that each pair gets
                             // a name of its own.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Filter and levels belong together: the font has a single level and so needs a filter without
// mipmaps, while the catalogue's filter needs the chain down to 1 x 1.
struct BmpTextureCase {
    const char* name;
    BmpLoader load;
    GLint minFilter;
    std::vector<std::pair<GLint, GLint>> levels;
};

void PrintTo(const BmpTextureCase& c, std::ostream* out) { *out << c.name; }

// The font keeps the picture's 5 x 3; GLU scales a mipmapped texture to 4 x 4.
const BmpTextureCase bmpTextureCases[] = {
    {"font", createFontTexture, GL_LINEAR, {{5, 3}}},
    {"catalogue", createBmpTexture, GL_LINEAR_MIPMAP_NEAREST, {{4, 4}, {2, 2}, {1, 1}}},
};

class ImageBmpTexture : public ImageTest, public ::testing::WithParamInterface<BmpTextureCase> {};

TEST_P(ImageBmpTexture, HoldsAFivePixelWidePictureWithItsLevelsAndFilters) {
    const bmp_fixture::Rgb colour{narrowColour.red, narrowColour.green, narrowColour.blue};
    // In a BMP file these 15 byte rows are padded to 16, so a reader or upload that miscounts the
    // padding would disturb the colours from the second row on.
    const bmp_fixture::ColourRows picture(narrowHeight, std::vector<bmp_fixture::Rgb>(narrowWidth, colour));
    const std::string path = folder.write(
        "data/narrow.bmp", asString(bmp_fixture::buildBmp(bmp_fixture::recipeForPicture(picture, {}))));
    GLuint texture = untouched;
    ASSERT_EQ(GetParam().load(path.c_str(), texture), 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(samplingOf(texture), (std::array<GLint, 4>{GL_CLAMP, GL_CLAMP, GL_LINEAR, GetParam().minFilter}));
    EXPECT_EQ(levelSizes(texture), GetParam().levels);
    const TextureLevel level0 = readLevel(texture, 0);
    // No tolerance is needed: BMP is lossless, and scaling a single colour leaves it as it was.
    // Since BMP stores blue first, a missed swap would show as a difference of 230 - 90 = 140.
    EXPECT_EQ(largestDifference(level0.rgb.data(), level0.width * level0.height, narrowColour), 0);
}

INSTANTIATE_TEST_SUITE_P(ImageBmpLoaders, ImageBmpTexture, ::testing::ValuesIn(bmpTextureCases),
                         [](const ::testing::TestParamInfo<BmpTextureCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
