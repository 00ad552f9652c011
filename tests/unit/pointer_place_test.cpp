#include "scene/pointer_place.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace {

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

struct PointerCase {
    const char* name;
    POINT client;
    std::int32_t frameWidth, frameHeight;
    PointerPlace expected;
};

void PrintTo(const PointerCase& row, std::ostream* out) { *out << row.name; }

class PlacePointer : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PlacePointer, FindsThePixelAndTheDrawingUnitUnderThePointer) {
    const PointerCase& row = GetParam();
    const PointerPlace place = placePointer(row.client, row.frameWidth, row.frameHeight);
    EXPECT_EQ(place.pixelX, row.expected.pixelX);
    EXPECT_EQ(place.pixelY, row.expected.pixelY);
    EXPECT_EQ(place.drawingX, row.expected.drawingX);
    EXPECT_EQ(place.drawingY, row.expected.drawingY);
}

// At 800 x 600 a pixel is a drawing unit, so the cross sits where a pointer
// in screen pixels put it (rows from the bottom); at other sizes the unit
// holding the pixel's centre. Far outside, the values are held at the
// int32 limits (the sanitizer build would stop on an overflow).
INSTANTIATE_TEST_SUITE_P(
    Sizes, PlacePointer,
    ::testing::Values(
        PointerCase{"top_left_at_800x600", {0, 0}, 800, 600, {0, 599, 0, 599}},
        PointerCase{"inside_at_800x600", {100, 400}, 800, 600, {100, 199, 100, 199}},
        PointerCase{"bottom_right_at_800x600", {799, 599}, 800, 600, {799, 0, 799, 0}},
        PointerCase{"top_right_at_640x480", {639, 0}, 640, 480, {639, 479, 799, 599}},
        PointerCase{"middle_at_1600x1200", {800, 600}, 1600, 1200, {800, 599, 400, 299}},
        PointerCase{"odd_size_333x777", {111, 500}, 333, 777, {111, 276, 267, 213}},
        PointerCase{"left_of_the_window", {-30, 10}, 1024, 768, {-30, 757, -24, 591}},
        PointerCase{"below_the_window", {5, 900}, 1024, 768, {5, -133, 4, -104}},
        PointerCase{"no_pixels_at_all", {0, 0}, 0, 0, {0, -1, 400, -300}},
        PointerCase{"far_left_is_held", {int32Min, int32Min}, 10, int32Max, {int32Min, int32Max, int32Min, 600}},
        PointerCase{"far_right_is_held", {int32Max, int32Max}, 1, 1, {int32Max, -int32Max, int32Max, int32Min}}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return info.param.name; });

TEST(PixelCentre, IsHalfAPixelIntoThePixel) {
    EXPECT_DOUBLE_EQ(pixelCentre(0, 800, 800.0), 0.5);
    EXPECT_DOUBLE_EQ(pixelCentre(1, 1600, 800.0), 0.75);
    EXPECT_DOUBLE_EQ(pixelCentre(479, 480, 600.0), 599.375);
}

}  // namespace
