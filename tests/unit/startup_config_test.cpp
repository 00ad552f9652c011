/*
 * Writes start-up files into temporary folders, reads them back through the program's own readers
 * and compares the outcome with expected values. Most tests reduce the configuration to a flat
 * ReadSettings, so a table row can state the whole result in one brace list. The table tests hand
 * the reader an explicit path; the tests of the default path instead set the configuration
 * folder's environment variable and the working directory, and both must be in place before
 * readStartupConfig runs. The line reader is also driven directly, to pin down how long lines are
 * split and what remains in its buffers at the end of the file.
 */
#include "shell/settings.h"
#include "shell/startup_config.h"
#include "shell/startup_file.h"
#include "support/environment_variable.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

namespace {

// What a start-up file gave, with the language as 1 = English, 0 = Slovak.
struct ReadSettings {
    bool ask;
    int width;
    int height;
    int bits;
    bool fullscreen;
    // The opposite sense to the file's own number: a line "language=1" selects Slovak and gives 0
    // here, while "language=0" or a word gives 1.
    int english;
};

ReadSettings summary(const StartupConfig& config) {
    const Settings& read = config.settings;
    return {config.askAboutFullscreen, read.screenWidth,  read.screenHeight, read.colorBits,
            read.fullscreen,           read.language == Language::english ? 1 : 0};
}

// The result holds plain values and the file is read before the return, so nothing refers to the
// temporary folder once it goes out of scope.
ReadSettings readFile(const std::string& content) {
    TempDir dir;
    const std::string path = dir.write("init.txt", content);
    return summary(readStartupConfigFrom(path.c_str()));
}

// Leaves the ask flag to the caller, because a missing file and the shipped file differ in it.
// Width and fullscreen are parameters; height 600, 16 bits and English are fixed.
void expectBuiltInValuesBut(const ReadSettings& got, int width, bool fullscreen) {
    EXPECT_EQ(got.width, width);
    EXPECT_EQ(got.height, 600);
    EXPECT_EQ(got.bits, 16);
    EXPECT_EQ(got.fullscreen, fullscreen);
    EXPECT_EQ(got.english, 1);
}

struct ConfigCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // A std::string rather than a C string, so that a row can carry a zero byte.
    std::string content;
    ReadSettings expected;
};

class StartupFile : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(StartupFile, ReadsSettings) {
    const ConfigCase& row = GetParam();
    const ReadSettings got = readFile(row.content);
    EXPECT_EQ(got.ask, row.expected.ask);
    EXPECT_EQ(got.width, row.expected.width);
    EXPECT_EQ(got.height, row.expected.height);
    EXPECT_EQ(got.bits, row.expected.bits);
    EXPECT_EQ(got.fullscreen, row.expected.fullscreen);
    EXPECT_EQ(got.english, row.expected.english);
}

// Two slashes and 97 letters fill a 100-byte buffer together with its terminating zero. Whatever
// follows on the same line arrives as a new piece that no longer starts with slashes, so
// "width=320" after it takes effect, while "/width=320" is still a comment.
const std::string longComment = "//" + std::string(97, 'x');  // exactly 99 bytes

// Expected values are ask, width, height, bits, fullscreen, english; keys a row leaves out stay at
// 800, 600, 16, fullscreen and English. Blanks and further equals signs vanish before the number
// is read, so "600 = 700" becomes 600700. The binary row needs its explicit length, 9 + 5 + 9 = 23
// bytes, because a plain literal would end at the zero byte after "wid".
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFile,
    ::testing::Values(
        ConfigCase{"empty_file_starts_fullscreen_without_asking", "", {false, 800, 600, 16, true, 1}},
        ConfigCase{"all_keys", "width=1024\nheight=768\ncolorbit=32\nfullscreen=n\nlanguage=1\n",
                   {false, 1024, 768, 32, false, 0}},
        ConfigCase{"key_case_is_ignored", "Width = 1024\nHEIGHT=700\n", {false, 1024, 700, 16, true, 1}},
        ConfigCase{"spaces_and_tabs_anywhere", " w i\tdth \t= 1 0 2 4\n\tfull screen = yes\n",
                   {false, 1024, 600, 16, true, 1}},
        ConfigCase{"key_must_match_exactly", "colorbits = 32\nwidths=5\n", {false, 800, 600, 16, true, 1}},
        ConfigCase{"zero_and_no_digits_fall_back", "width = 0\nheight = abc\ncolorbit =\n",
                   {false, 800, 600, 16, true, 1}},
        ConfigCase{"atoi_reads_sign_and_leading_digits", "width=-640\nheight=12abc\ncolorbit=+24\n",
                   {false, -640, 12, 24, true, 1}},
        ConfigCase{"huge_numbers_are_held_at_the_limits", "width=99999999999999999999\nheight=-99999999999999999999\n",
                   {false, INT_MAX, INT_MIN, 16, true, 1}},
        ConfigCase{"comment_after_value", "width = 1024 // window width\n", {false, 1024, 600, 16, true, 1}},
        ConfigCase{"first_slash_ends_the_line", "width = 10/24\n/height=1\n", {false, 10, 600, 16, true, 1}},
        ConfigCase{"further_equals_signs_are_dropped", "height = 600 = 700\n", {false, 800, 600700, 16, true, 1}},
        ConfigCase{"fullscreen_by_first_letter", "fullscreen=Ano\n", {false, 800, 600, 16, true, 1}},
        ConfigCase{"fullscreen_no", "fullscreen = Nie\n", {false, 800, 600, 16, false, 1}},
        ConfigCase{"fullscreen_maybe_asks", "fullscreen = maybe\n", {true, 800, 600, 16, true, 1}},
        ConfigCase{"fullscreen_other_values_do_nothing", "fullscreen=n\nfullscreen = 1\nfullscreen=\n",
                   {false, 800, 600, 16, false, 1}},
        ConfigCase{"ask_stays_set_and_later_lines_still_count", "fullscreen=m\nfullscreen=n\n",
                   {true, 800, 600, 16, false, 1}},
        ConfigCase{"later_line_overrides", "width=1024\nwidth=640\n", {false, 640, 600, 16, true, 1}},
        ConfigCase{"language_other_numbers_do_nothing", "language=1\nlanguage=2\n", {false, 800, 600, 16, true, 0}},
        ConfigCase{"language_word_reads_as_zero", "language=1\nlanguage = sk\n", {false, 800, 600, 16, true, 1}},
        ConfigCase{"crlf_lines_read_like_plain_ones", "width=1024\r\nfullscreen=n\r\nlanguage=1\r\n",
                   {false, 1024, 600, 16, false, 0}},
        ConfigCase{"unknown_keys_and_lines_without_key", "colour=3\n=5\n\n   \nwidth=700\n",
                   {false, 700, 600, 16, true, 1}},
        ConfigCase{"last_line_without_newline", "height=480\nwidth=640", {false, 640, 480, 16, true, 1}},
        ConfigCase{"long_comment_rest_is_parsed_as_a_line", longComment + "width=320\n",
                   {false, 320, 600, 16, true, 1}},
        ConfigCase{"long_comment_rest_with_slash_stays_comment", longComment + "/width=320\n",
                   {false, 800, 600, 16, true, 1}},
        ConfigCase{"binary_bytes", std::string("wid\0th=5\n\xff\xfe=\x01\nheight=7\n", 23),
                   {false, 800, 7, 16, true, 1}}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

// A file that cannot be opened is not the same as an empty one: the values are equal, but here the
// question is asked.
TEST(StartupFileMissing, AsksAndKeepsBuiltInValues) {
    const ReadSettings got = summary(readStartupConfigFrom("/nonexistent/layerfold/init.txt"));
    EXPECT_TRUE(got.ask);
    expectBuiltInValuesBut(got, 800, true);
}

// The user's configuration folder pointed into a temporary folder of the
// test's, so that neither the tester's own start-up file nor its absence
// decides a result.
class UserConfigFolder {
public:
    UserConfigFolder()
#ifdef _WIN32
        : configHome("APPDATA", folder.path().c_str())
#else
        : configHome("XDG_CONFIG_HOME", folder.path().c_str())
#endif
    {
    }
    // Where the program looks for the user's own start-up file.
    std::string startupFile() const {
#ifdef _WIN32
        // The choice test compares this path with startupFilePath() as a string, so separators and
        // capitals count.
        return folder.path() + "\\Layerfold\\init.txt";
#else
        return folder.path() + "/layerfold/init.txt";
#endif
    }
    // The parent folder is created first because fopen does not make folders, and binary mode
    // keeps line ends as given. A failed ASSERT leaves this function but not the calling test,
    // which goes on without the file.
    void writeStartupFile(const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(startupFile()).parent_path());
        std::FILE* file = std::fopen(startupFile().c_str(), "wb");
        ASSERT_NE(file, nullptr) << startupFile();
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

private:
    // Must stay declared before configHome: members are initialised in declaration order, and
    // configHome's value is taken from this folder's path.
    TempDir folder;
    EnvironmentVariable configHome;
};

TEST(StartupFileDefaultPath, ReadsDataInitTxtInTheWorkingDirectory) {
    const UserConfigFolder nothingOfTheUsers;
    TempDir dir;
    dir.write("data/init.txt", "width=1234\nfullscreen=m\n");
    WorkingDirectory inside(dir.path());
    const ReadSettings got = summary(readStartupConfig());
    EXPECT_TRUE(got.ask);
    EXPECT_EQ(got.width, 1234);
}

// The user's own file, when it is there, is read instead of the data
// folder's; anything else at its place leaves the data folder's in force.
TEST(StartupFileChoice, TheUsersOwnFileComesBeforeTheDataFolders) {
    // The width tells which source was read: 640 is the user's file, 1234 the data folder's, 800
    // the built-in value.
    const struct {
        const char* name;
        const char* ownFile;  // null: none
        bool ownIsFolder;     // a folder stands at its place
        bool dataFile;        // data/init.txt is there
        ReadSettings expected;
    } rows[] = {
        {"own file only", "width=640\nfullscreen=n\n", false, false, {false, 640, 600, 16, false, 1}},
        {"both: the own one counts", "width=640\nfullscreen=n\n", false, true, {false, 640, 600, 16, false, 1}},
        {"an empty own file still counts", "", false, true, {false, 800, 600, 16, true, 1}},
        {"the own file asks in Slovak", "language=1\nfullscreen=m\n", false, true, {true, 800, 600, 16, true, 0}},
        {"no own file", nullptr, false, true, {false, 1234, 600, 16, false, 1}},
        {"a folder in its place", nullptr, true, true, {false, 1234, 600, 16, false, 1}},
        {"neither: the question", nullptr, false, false, {true, 800, 600, 16, true, 1}},
    };
    for (const auto& row : rows) {
        const UserConfigFolder user;
        // Tests the pointer, not the length: "" still creates an empty file, which counts as the
        // user's own.
        if (row.ownFile) {
            user.writeStartupFile(row.ownFile);
        }
        if (row.ownIsFolder) {
            std::filesystem::create_directories(user.startupFile());
        }
        TempDir dir;
        // Without a data file the same text goes under another name, so the data folder exists but
        // holds no init.txt.
        dir.write(row.dataFile ? "data/init.txt" : "data/other.txt", "width=1234\nfullscreen=n\n");
        WorkingDirectory inside(dir.path());
        const ReadSettings got = summary(readStartupConfig());
        const ReadSettings& want = row.expected;
        EXPECT_EQ(got.ask, want.ask) << row.name;
        EXPECT_EQ(got.width, want.width) << row.name;
        EXPECT_EQ(got.fullscreen, want.fullscreen) << row.name;
        EXPECT_EQ(got.english, want.english) << row.name;
        // With neither file present the path is still data/init.txt, and opening it then fails,
        // which leads to the question.
        EXPECT_EQ(startupFilePath(), row.ownFile ? user.startupFile() : "data/init.txt") << row.name;
    }
}

TEST(ConfigLine, SplitsKeyAndValueAndReadsInPiecesOf99Bytes) {
    TempDir dir;
    const std::string path = dir.write("lines.txt", "a b=c=d\r\n" + std::string(150, 'k') + "\nlast");
    // Binary mode, so that the carriage return reaches the reader on Windows too.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char line[100];
    char key[100] = "untouched";
    char value[100] = "untouched";

    // The blank and the second equals sign are dropped and the newline is removed, but the
    // carriage return stays in the value.
    ASSERT_TRUE(readConfigLine(line, file, key, value, 100));
    EXPECT_STREQ(key, "ab");
    EXPECT_STREQ(value, "cd\r");

    // The 150 letters come as 99 and then 51. A piece without an equals sign is all key, and the
    // value left from the line before is cleared.
    ASSERT_TRUE(readConfigLine(line, file, key, value, 100));
    EXPECT_EQ(std::string(line).size(), 99u);
    EXPECT_EQ(std::string(key), std::string(99, 'k'));
    EXPECT_STREQ(value, "");

    ASSERT_TRUE(readConfigLine(line, file, key, value, 100));
    EXPECT_EQ(std::string(key), std::string(51, 'k'));

    ASSERT_TRUE(readConfigLine(line, file, key, value, 100));
    EXPECT_STREQ(key, "last");

    // At the end of the file the line is emptied but the key keeps its old text, so a caller must
    // check the result before using the key.
    EXPECT_FALSE(readConfigLine(line, file, key, value, 100));
    EXPECT_STREQ(line, "");
    EXPECT_STREQ(key, "last");
    std::fclose(file);
}

}  // namespace

namespace {

// Tied to the contents of the shipped data/init.txt: changing its size, depth, language or
// fullscreen setting fails here. Windowed mode differs from the built-in value, so the file must
// really have been read.
TEST(ShippedStartupFile, StartsInAnEnglish800By600WindowWithoutAsking) {
    const UserConfigFolder nothingOfTheUsers;
    // The tests run in the repository root, beside the shipped data/.
    const ReadSettings got = summary(readStartupConfig());
    EXPECT_FALSE(got.ask);
    expectBuiltInValuesBut(got, 800, false);
}

}  // namespace
