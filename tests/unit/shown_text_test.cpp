/*
 * Checks the two steps that make text fit to show: control characters turned into visible escapes,
 * and long text cut in the middle to a given length. Both are tables of input and expected output,
 * and the functions under test take and return plain strings. Lengths are counted in bytes, as
 * std::string counts them.
 */
#include "platform/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase {
    const char* name;
    // A std::string and not a char pointer, because one case holds a zero byte in the middle.
    std::string text;
    std::string shown;
};

class EscapedName : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapedName, ShowsControlCharactersAndKeepsTheRest) {
    EXPECT_EQ(escapedControlCharacters(GetParam().text), GetParam().shown);
}

// Newline, tab, return and escape have short forms; other control characters, 0x7F included,
// become \x and two hex digits. Bytes from 0x80 up stay, which keeps UTF-8 letters whole. The
// length 15 carries the text past its zero byte. The literal is split after \x07, and an e is
// written \x65, because a hex escape would otherwise swallow the letters that follow.
INSTANTIATE_TEST_SUITE_P(
    Names, EscapedName,
    ::testing::Values(
        EscapeCase{"plain", "photo.png", "photo.png"},
        EscapeCase{"empty", "", ""},
        EscapeCase{"newline_tab_return", "a\nb\tc\rd.png", "a\\nb\\tc\\rd.png"},
        EscapeCase{"terminal_escape", "\x1B[31mred.png", "\\e[31mred.png"},
        EscapeCase{"other_controls_in_hex", std::string("nul\0bel\x07" "del\x7F" "us\x1F", 15),
                   "nul\\x00bel\\x07del\\x7Fus\\x1F"},
        EscapeCase{"utf8_letters_kept", "Obr\xC3\xA1zky/\xC4\x8D\x65rven\xC3\xA1.png",
                   "Obr\xC3\xA1zky/\xC4\x8D\x65rven\xC3\xA1.png"},
        EscapeCase{"high_bytes_kept_whatever_they_are", "\x80\xFF\xA0", "\x80\xFF\xA0"},
        EscapeCase{"backslash_and_space_kept", "C:\\Users\\ana\\my photo.png", "C:\\Users\\ana\\my photo.png"}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

struct ShortenCase {
    const char* name;
    std::string text;
    std::size_t maxLength;
    std::string shown;
};

class ShortenedPath : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenedPath, KeepsItsStartAndItsLastPart) {
    const ShortenCase& row = GetParam();
    const std::string shown = shortenedInMiddle(row.text, row.maxLength);
    EXPECT_EQ(shown, row.shown);
    // The limit includes the three dots.
    EXPECT_LE(shown.size(), row.maxLength);
}

// The part from the last separator on is kept first, then the dots, and the start gets what
// remains: with 23 bytes, 3 dots and "/a.png" leave 14 for "/home/ana/Pict". If that last part
// does not fit, only its end stays, 17 bytes of 20. Without a separator the room is halved, 4 and
// 4 of 11. Below three bytes the dots themselves are cut.
INSTANTIATE_TEST_SUITE_P(
    Paths, ShortenedPath,
    ::testing::Values(
        ShortenCase{"fits", "/home/ana/Pictures/a.png", 24, "/home/ana/Pictures/a.png"},
        ShortenCase{"one_too_long", "/home/ana/Pictures/a.png", 23, "/home/ana/Pict.../a.png"},
        ShortenCase{"file_name_whole", "/home/ana/very/deep/folder/Layerfold/layerfold-20240305-070809.png", 40,
                    "/home/a.../layerfold-20240305-070809.png"},
        ShortenCase{"only_the_last_part_fits", "/home/ana/layerfold-20240305-070809.png", 33,
                    ".../layerfold-20240305-070809.png"},
        ShortenCase{"last_part_too_long_keeps_its_end", "/home/ana/layerfold-20240305-070809.png", 20,
                    "...240305-070809.png"},
        ShortenCase{"reason_after_the_path", "cannot create /home/ana/deep/Layerfold: permission denied", 48,
                    "cannot create /h.../Layerfold: permission denied"},
        ShortenCase{"no_separator", "abcdefghijklmnopqrstuvwxyz", 11, "abcd...wxyz"},
        ShortenCase{"room_for_the_dots_only", "/home/ana/a.png", 3, "..."},
        ShortenCase{"less_room_than_the_dots", "/home/ana/a.png", 2, ".."},
        ShortenCase{"trailing_separator", "/home/ana/Pictures/", 12, "/home/an.../"}),
    [](const ::testing::TestParamInfo<ShortenCase>& info) { return std::string(info.param.name); });

}  // namespace
