// Every level of a texture made by uploadOwnMipmaps against the same level
// made by gluBuild2DMipmaps on this driver, read back with glGetTexImage:
// random pictures of many shapes, RGB and RGBA, and the catalogue's pictures.
#include "images/jpeg_texture.h"
#include "images/mipmap_levels.h"
#include "images/texture_catalogue.h"
#include "images/texture_upload.h"
#include "platform/opengl.h"
#include "support/shell_fixture.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

struct Level {
    GLint width = 0;
    GLint height = 0;
    std::vector<std::uint8_t> pixels;
};

// Every level of the bound texture, from 0 up to the first empty one.
std::vector<Level> readLevels(GLenum format, int channels) {
    std::vector<Level> levels;
    for (GLint index = 0;; ++index) {
        Level level;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, index, GL_TEXTURE_WIDTH, &level.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, index, GL_TEXTURE_HEIGHT, &level.height);
        if (level.width == 0) {
            return levels;
        }
        level.pixels.resize(static_cast<std::size_t>(level.width) * level.height * channels);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, index, format, GL_UNSIGNED_BYTE, level.pixels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        levels.push_back(std::move(level));
    }
}

std::vector<Level> levelsUploadedBy(void (*upload)(const Picture&), const Picture& picture) {
    GLuint texture = createCatalogueTexture();
    upload(picture);
    std::vector<Level> levels = readLevels(picture.channels == 4 ? GL_RGBA : GL_RGB, picture.channels);
    glDeleteTextures(1, &texture);
    return levels;
}

void gluLevels(const Picture& picture) { uploadMipmappedPicture(picture); }

std::string sizeText(const Level& level) {
    return std::to_string(level.width) + "x" + std::to_string(level.height);
}

// Level by level: the same sizes, and the same bytes or, with `pixelsToo`
// false, the sizes only. Names the first level and byte that differ.
void expectSameLevels(const std::vector<Level>& glu, const std::vector<Level>& own, const std::string& what,
                      bool pixelsToo) {
    ASSERT_EQ(glu.size(), own.size()) << what << ": number of levels";
    for (std::size_t index = 0; index < glu.size(); ++index) {
        ASSERT_EQ(sizeText(glu[index]), sizeText(own[index])) << what << ": level " << index;
        if (!pixelsToo) {
            continue;
        }
        for (std::size_t byte = 0; byte < glu[index].pixels.size(); ++byte) {
            ASSERT_EQ(int{glu[index].pixels[byte]}, int{own[index].pixels[byte]})
                << what << ": level " << index << " (" << sizeText(glu[index]) << "), byte " << byte;
        }
    }
}

Picture randomPicture(std::int32_t width, std::int32_t height, std::int32_t channels, std::mt19937& random) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.channels = channels;
    picture.rowBytes = width * channels;
    const std::size_t size = static_cast<std::size_t>(picture.rowBytes) * height;
    picture.pixels = std::make_unique<std::uint8_t[]>(size);
    for (std::size_t i = 0; i < size; ++i) {
        picture.pixels[i] = static_cast<std::uint8_t>(random() & 0xFF);
    }
    return picture;
}

struct Shape {
    std::int32_t width;
    std::int32_t height;
};

// Square, wide, tall, a side of 1 from the start, and rows of 3 and 6 bytes
// that need an unpack alignment of 1 (2x2 RGB, 1x1).
// Four pixels wide, RGB, is apart: see the last test.
const std::vector<Shape> powerOfTwoShapes = {{1, 1},  {2, 2},  {8, 8},   {256, 256}, {64, 4}, {2, 128},
                                             {32, 1}, {1, 16}, {512, 8}, {1, 2},     {4, 2}};
// Sides GLU scales to powers of two before making levels.
const std::vector<Shape> otherShapes = {{3, 3}, {5, 7}, {6, 2}, {1, 5}, {100, 60}, {300, 200}};

class MipmapLevelsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        openWindow(false);
    }
};

// Pictures of only black and white samples push every average to where the
// rounding decides: sums of 2 and 6 halves, 1 and 3 quarters.
enum class Samples { random, blackAndWhite };

// Every shape, RGB and RGBA, uploaded both ways: the same levels, byte for
// byte or, with `pixelsToo` false, in size only.
void expectShapesAgree(const std::vector<Shape>& shapes, Samples samples, bool pixelsToo, unsigned seed) {
    std::mt19937 random(seed);
    for (const std::int32_t channels : {3, 4}) {
        for (const Shape& shape : shapes) {
            Picture picture = randomPicture(shape.width, shape.height, channels, random);
            if (samples == Samples::blackAndWhite) {
                for (std::int32_t i = 0; i < picture.rowBytes * picture.height; ++i) {
                    picture.pixels[i] = (picture.pixels[i] & 1) != 0 ? 255 : 0;
                }
            }
            const std::string what = std::to_string(shape.width) + "x" + std::to_string(shape.height) + " with " +
                                     std::to_string(channels) + " channels" +
                                     (samples == Samples::blackAndWhite ? ", black and white" : "");
            expectSameLevels(levelsUploadedBy(gluLevels, picture), levelsUploadedBy(uploadOwnMipmaps, picture),
                             what, pixelsToo);
        }
    }
}

TEST_F(MipmapLevelsTest, RandomPicturesOfPowerOfTwoSidesGetGlusLevelsByteForByte) {
    expectShapesAgree(powerOfTwoShapes, Samples::random, true, 25);
}

TEST_F(MipmapLevelsTest, BlackAndWhitePicturesGetGlusLevelsByteForByte) {
    expectShapesAgree(powerOfTwoShapes, Samples::blackAndWhite, true, 7);
}

TEST_F(MipmapLevelsTest, TheCataloguesPicturesGetGlusLevelsByteForByte) {
    for (const char* name : textureCatalogue) {
        const std::string path = std::string("data/") + name;
        const std::unique_ptr<Picture> picture = loadJpegImage(path.c_str(), nullptr);
        ASSERT_TRUE(picture) << path;
        expectSameLevels(levelsUploadedBy(gluLevels, *picture), levelsUploadedBy(uploadOwnMipmaps, *picture), path,
                         true);
    }
}

// GLU scales such pictures with a filter of its own before halving; ours are
// scaled by scaleToPowerOfTwo, so only the sizes of the levels agree.
TEST_F(MipmapLevelsTest, OtherSidesAreScaledToTheSamePowersOfTwoAsGlusBeforeHalving) {
    expectShapesAgree(otherShapes, Samples::random, false, 3);
}

// An RGB picture 4 pixels wide has 12-byte rows, so the program leaves the
// unpack alignment at 4; GLU then uploads its first halved level, 2 pixels
// (6 bytes) wide and packed tight, as if its rows were padded to 8 bytes, and
// reads past its end for the last row. Our level holds the box filter's
// values, and each row of GLU's is the 6 bytes at 8 x row of ours, as far as
// ours goes; every other level, and RGBA, agrees byte for byte.
TEST_F(MipmapLevelsTest, FourPixelWideRgbPicturesDifferOnlyWhereGluMisreadsItsFirstHalvedLevel) {
    std::mt19937 random(11);
    for (const std::int32_t height : {4, 8, 64}) {
        for (const std::int32_t channels : {3, 4}) {
            const Picture picture = randomPicture(4, height, channels, random);
            const std::string what = "4x" + std::to_string(height) + " with " + std::to_string(channels) + " channels";
            std::vector<Level> glu = levelsUploadedBy(gluLevels, picture);
            std::vector<Level> own = levelsUploadedBy(uploadOwnMipmaps, picture);
            ASSERT_EQ(glu.size(), own.size()) << what;
            if (channels == 3) {
                const std::vector<std::uint8_t> tight = own[1].pixels;
                const std::size_t rowBytes = 6;
                for (std::size_t byte = 0; byte < glu[1].pixels.size(); ++byte) {
                    const std::size_t misread = byte / rowBytes * 8 + byte % rowBytes;
                    if (misread < tight.size()) {
                        ASSERT_EQ(int{glu[1].pixels[byte]}, int{tight[misread]}) << what << ": level 1, byte " << byte;
                    }
                }
                EXPECT_NE(glu[1].pixels, own[1].pixels) << what << ": GLU's first halved level read right";
                glu[1] = own[1];
            }
            expectSameLevels(glu, own, what, true);
        }
    }
}

}  // namespace
