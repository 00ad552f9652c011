// The box filter that makes mipmap levels, on pictures small enough to work
// out by hand. tests/display/mipmap_levels_test.cpp holds the levels against
// gluBuild2DMipmaps's.
#include "images/mipmap_levels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Packs the samples without row padding, so rowBytes is exactly width * channels. The buffer is
// sized from the samples, not from the sides, so a caller must pass width * height * channels of
// them.
Picture pictureOf(std::int32_t width, std::int32_t height, std::int32_t channels,
                  const std::vector<std::uint8_t>& samples) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.channels = channels;
    picture.rowBytes = width * channels;
    picture.pixels = std::make_unique<std::uint8_t[]>(samples.size());
    std::copy(samples.begin(), samples.end(), picture.pixels.get());
    return picture;
}

// Copies rowBytes * height bytes, padding included if there were any. The cast makes the product a
// std::size_t before it can overflow 32 bits.
std::vector<std::uint8_t> samplesOf(const Picture& picture) {
    return {picture.pixels.get(), picture.pixels.get() + static_cast<std::size_t>(picture.rowBytes) * picture.height};
}

// One picture and the level expected from it. Samples run row by row with the channels of a pixel
// side by side.
struct HalvingCase {
    std::string name;
    std::int32_t width;
    std::int32_t height;
    std::int32_t channels;
    std::vector<std::uint8_t> samples;
    std::int32_t halvedWidth;
    std::int32_t halvedHeight;
    std::vector<std::uint8_t> halved;
};

// Halves round differently by shape. In rgbaChannelsApart red is 255+255+0+0 = 510, and 127.5 goes
// up to 128; in rgbaRowPairs it is 255+0, and 127.5 goes down to 127. In blocksInPlace the left
// block is (0+4+8+12)/4 = 6 and the right one (100+104+108+112)/4 = 106.
const HalvingCase halvingCases[] = {
    // Block sums 1, 2 and 3: a quarter rounds down, a half and three quarters
    // up; 1018 (254.5) up to 255.
    {"blockRoundsToNearest", 2, 2, 3, {0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1}, 1, 1, {0, 1, 1}},
    {"blockNearWhite", 2, 2, 1, {255, 255, 255, 253}, 1, 1, {255}},
    // A row or a column halves by pairs, rounding down: 0+1, 254+255, 3+6.
    {"rowPairsRoundDown", 4, 1, 3, {0, 254, 3, 1, 255, 6, 10, 20, 30, 11, 20, 31}, 2, 1, {0, 254, 4, 10, 20, 30}},
    {"columnPairsRoundDown", 1, 4, 1, {0, 1, 254, 255}, 1, 2, {0, 254}},
    // Each block keeps to its own corner: bottom row first, left to right.
    {"blocksInPlace", 4, 2, 1, {0, 4, 100, 104, 8, 12, 108, 112}, 2, 1, {6, 106}},
    {"wideToARow", 8, 2, 1, {0, 0, 4, 4, 8, 8, 12, 12, 0, 0, 4, 4, 8, 8, 12, 12}, 4, 1, {0, 4, 8, 12}},
    {"tallToAColumn", 2, 4, 1, {0, 0, 4, 4, 8, 8, 12, 12}, 1, 2, {2, 10}},
    // Alpha is averaged on its own: a transparent pixel's colour still counts.
    {"rgbaChannelsApart", 2, 2, 4, {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 0, 0, 255, 255}, 1, 1,
     {128, 0, 128, 128}},
    {"rgbaRowPairs", 2, 1, 4, {255, 10, 0, 0, 0, 11, 1, 255}, 1, 1, {127, 10, 0, 127}},
};

class Halving : public ::testing::TestWithParam<HalvingCase> {};

TEST_P(Halving, AveragesAsGluDoes) {
    const HalvingCase& c = GetParam();
    const PictureResult halved = halvedPicture(pictureOf(c.width, c.height, c.channels, c.samples));
    // Stops here on a refusal, because the next line dereferences the value.
    ASSERT_TRUE(halved) << halved.reason().text();
    const Picture& level = *halved.value();
    // Width, height, channels and row bytes.
    EXPECT_EQ(std::make_tuple(level.width, level.height, level.channels, level.rowBytes),
              std::make_tuple(c.halvedWidth, c.halvedHeight, c.channels, c.halvedWidth * c.channels));
    EXPECT_EQ(samplesOf(level), c.halved);
}

INSTANTIATE_TEST_SUITE_P(Pictures, Halving, ::testing::ValuesIn(halvingCases),
                         [](const ::testing::TestParamInfo<HalvingCase>& info) { return info.param.name; });

TEST(MipmapChain, HalvingRepeatedReachesOneByOneThroughEverySize) {
    // A flat picture averages to itself under either rounding, so every level must hold nothing
    // but 9.
    const std::vector<std::uint8_t> samples(16 * 2 * 3, 9);
    std::unique_ptr<Picture> level = std::make_unique<Picture>(pictureOf(16, 2, 3, samples));
    std::vector<std::string> sizes;
    // Runs until both sides are 1. A side already at 1 stays there while the other halves, so 16x2
    // becomes 8x1 and then 4x1.
    while (level->width > 1 || level->height > 1) {
        PictureResult next = halvedPicture(*level);
        ASSERT_TRUE(next);
        // The new level was made from the old one and is complete in next, so the old picture can
        // be released by this assignment.
        level = std::move(next.value());
        sizes.push_back(std::to_string(level->width) + "x" + std::to_string(level->height));
        // The first halving already brings the height to 1, so the bytes of one row are the whole
        // level.
        EXPECT_EQ(samplesOf(*level), std::vector<std::uint8_t>(static_cast<std::size_t>(level->rowBytes), 9));
    }
    EXPECT_EQ(sizes, (std::vector<std::string>{"8x1", "4x1", "2x1", "1x1"}));
}

struct SidesCase {
    std::int32_t width;
    std::int32_t height;
    bool powersOfTwo;
};

TEST(MipmapSides, OnlyPowersOfTwoOnBothSidesAreHalved) {
    // Zero needs its own row: the usual test n & (n - 1) gives 0 for it too and would take it for
    // a power of two.
    const SidesCase cases[] = {{1, 1, true}, {256, 1, true}, {1, 1024, true}, {3, 4, false},
                               {4, 6, false}, {0, 4, false}, {-4, 4, false}, {255, 256, false}};
    for (const SidesCase& c : cases) {
        // Given sides but no pixels; the answer has to come from the sides alone.
        Picture picture;
        picture.width = c.width;
        picture.height = c.height;
        EXPECT_EQ(hasPowerOfTwoSides(picture), c.powersOfTwo) << c.width << "x" << c.height;
    }
}

}  // namespace
