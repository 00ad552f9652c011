// The texts of the boxes for pictures that were not added: the names as
// typed, with what would break the line written out.
#include "shell/picture_intake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A list of names left out and the complete message expected for it.
struct LeftOutCase {
    const char* name;
    std::vector<std::string> leftOut;
    std::string text;
};

class LeftOutPictures : public ::testing::TestWithParam<LeftOutCase> {};

// Up to three names are written in full and the rest become a number: 40 names give three and "37
// more".
TEST_P(LeftOutPictures, SaysHowManyAndNamesTheFirstThree) {
    EXPECT_EQ(leftOutPicturesText(GetParam().leftOut), GetParam().text);
}

// The last row mixes control bytes, which are written as escapes, with UTF-8 letters, which stay.
// Its 'a' is spelled \x61 because a plain 'a' after \x8D would be read as a further hex digit of
// that escape.
INSTANTIATE_TEST_SUITE_P(
    Drops, LeftOutPictures,
    ::testing::Values(
        LeftOutCase{"one", {"/home/ana/a.png"}, "no more than 64 pictures can be added; 1 left out: /home/ana/a.png"},
        LeftOutCase{"three", {"a.png", "b.jpg", "c.bmp"},
                    "no more than 64 pictures can be added; 3 left out: a.png, b.jpg, c.bmp"},
        LeftOutCase{"four", {"a.png", "b.jpg", "c.bmp", "d.png"},
                    "no more than 64 pictures can be added; 4 left out: a.png, b.jpg, c.bmp and 1 more"},
        LeftOutCase{"many", std::vector<std::string>(40, "x.png"),
                    "no more than 64 pictures can be added; 40 left out: x.png, x.png, x.png and 37 more"},
        LeftOutCase{"names_written_out", {"new\nline.png", "\x1B]2;title\x07.png", "\xC4\x8D\x61j.jpg"},
                    "no more than 64 pictures can be added; 3 left out: new\\nline.png, \\e]2;title\\x07.png, "
                    "\xC4\x8D\x61j.jpg"}),
    [](const ::testing::TestParamInfo<LeftOutCase>& info) { return std::string(info.param.name); });

TEST(PictureFailure, NamesThePathWrittenOut) {
    // The path gets the same escapes as above, so a newline in a file name cannot split the
    // message.
    EXPECT_EQ(pictureFailureText("/tmp/a\nb\tc.png", "not a picture"), "/tmp/a\\nb\\tc.png: not a picture");
    EXPECT_EQ(pictureFailureText("/tmp/Obr\xC3\xA1zky/m.png", "not a picture"),
              "/tmp/Obr\xC3\xA1zky/m.png: not a picture");
}

}  // namespace
