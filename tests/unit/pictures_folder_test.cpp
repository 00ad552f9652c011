/*
 * Tests how the user's pictures folder is found, how a screenshot in it is named and when the
 * Layerfold folder for it is made. Most suites run a table of rows through one function and
 * compare the whole path or reason it returns. The naming rows share the set takenNames, which
 * must be filled before the name is asked for, while the folder rows work on a real temporary
 * directory. On POSIX systems the cases that drop rights or change the umask run in a child
 * process, and the lookup itself is tested with environment variables set for each row.
 */
#include "platform/pictures_folder.h"

#include "support/child_process.h"
#include "support/environment_variable.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// Gives googletest the row's own name in place of a running number. It works for each table here
// because their row types all have a name member. Names must be unique within a suite and made of
// letters, digits and underscores.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// One user-dirs file, given as text, with the home folder to put in for $HOME. An empty expected
// means the file yields no usable folder.
struct UserDirsCase {
    const char* name;
    const char* text;
    const char* home;
    const char* expected;
};

class UserDirsFile : public ::testing::TestWithParam<UserDirsCase> {};

// Text and home are passed in directly, so these rows need neither a file nor an environment
// variable.
TEST_P(UserDirsFile, NamesThePicturesFolder) {
    const UserDirsCase& row = GetParam();
    EXPECT_EQ(picturesFolderFromUserDirs(row.text, row.home), row.expected) << row.text;
}

// As xdg-user-dirs-update writes it.
constexpr const char* writtenByTheTool =
    "# This file is written by xdg-user-dirs-update\n"
    "# If you want to change or add directories, just edit the line you're\n"
    "# interested in. All local changes will be retained on the next run.\n"
    "# Format is XDG_xxx_DIR=\"$HOME/yyy\", where yyy is a shell-escaped\n"
    "# homedir-relative path, or XDG_xxx_DIR=\"/yyy\", where /yyy is an\n"
    "# absolute path. No other format is supported.\n"
    "# \n"
    "XDG_DESKTOP_DIR=\"$HOME/Plocha\"\n"
    "XDG_DOWNLOAD_DIR=\"$HOME/Stiahnut\xC3\xA9\"\n"
    "XDG_PICTURES_DIR=\"$HOME/Obr\xC3\xA1zky\"\n"
    "XDG_VIDEOS_DIR=\"$HOME/Vide\xC3\xA1\"\n";

// Several assignments are settled in two steps. A line that cannot be read, such as one with an
// unclosed quote, is passed over and the earlier value stays. A readable line replaces the earlier
// value even when it is then no use: /srv/photos followed by the relative Pictures gives an empty
// result. In the accented names \xC3\xA1 is the UTF-8 form of one letter; a hex escape runs on
// through any hex digits, so a letter from a to f right behind it would be swallowed.
INSTANTIATE_TEST_SUITE_P(
    Lines, UserDirsFile,
    ::testing::Values(
        UserDirsCase{"written_by_the_tool", writtenByTheTool, "/home/ana", "/home/ana/Obr\xC3\xA1zky"},
        UserDirsCase{"quoted_home", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ana", "/home/ana/Pictures"},
        UserDirsCase{"braced_home", "XDG_PICTURES_DIR=\"${HOME}/Pictures\"", "/home/ana", "/home/ana/Pictures"},
        UserDirsCase{"unquoted_home", "XDG_PICTURES_DIR=$HOME/Pictures\n", "/home/ana", "/home/ana/Pictures"},
        UserDirsCase{"absolute", "XDG_PICTURES_DIR=\"/srv/photos\"\n", "/home/ana", "/srv/photos"},
        UserDirsCase{"absolute_without_home", "XDG_PICTURES_DIR=\"/srv/photos\"\n", "", "/srv/photos"},
        UserDirsCase{"escapes_in_quotes", "XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" \\$Shots\\\\\"\n", "/home/ana",
                     "/home/ana/My \"Best\" $Shots\\"},
        UserDirsCase{"space_escaped_unquoted", "XDG_PICTURES_DIR=$HOME/My\\ Shots\n", "/home/ana",
                     "/home/ana/My Shots"},
        UserDirsCase{"comment_after_value", "XDG_PICTURES_DIR=\"$HOME/Pictures\"  # mine\n", "/home/ana",
                     "/home/ana/Pictures"},
        UserDirsCase{"indented_and_crlf", "\r\n  XDG_PICTURES_DIR=\"$HOME/Pictures\"\r\n", "/home/ana",
                     "/home/ana/Pictures"},
        UserDirsCase{"home_itself_when_disabled", "XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ana", "/home/ana"},
        UserDirsCase{"trailing_slashes_dropped", "XDG_PICTURES_DIR=\"/srv/photos//\"\n", "/home/ana", "/srv/photos"},
        UserDirsCase{"home_with_trailing_slash", "XDG_PICTURES_DIR=\"$HOME/Pictures\"", "/home/ana/",
                     "/home/ana/Pictures"},
        UserDirsCase{"home_is_root", "XDG_PICTURES_DIR=\"$HOME/Pictures\"", "/", "/Pictures"},
        UserDirsCase{"last_assignment_counts",
                     "XDG_PICTURES_DIR=\"/srv/old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", "/home/ana",
                     "/home/ana/New"},
        UserDirsCase{"unterminated_quote_ignored",
                     "XDG_PICTURES_DIR=\"/srv/photos\"\nXDG_PICTURES_DIR=\"/srv/broken\n", "/home/ana",
                     "/srv/photos"},
        UserDirsCase{"commented_out", "# XDG_PICTURES_DIR=\"/srv/photos\"\n", "/home/ana", ""},
        UserDirsCase{"missing_entry", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/ana", ""},
        UserDirsCase{"empty_file", "", "/home/ana", ""},
        UserDirsCase{"relative_entry", "XDG_PICTURES_DIR=\"Pictures\"\n", "/home/ana", ""},
        UserDirsCase{"empty_entry", "XDG_PICTURES_DIR=\"\"\n", "/home/ana", ""},
        UserDirsCase{"nothing_after_equals", "XDG_PICTURES_DIR=", "/home/ana", ""},
        UserDirsCase{"lone_quote_at_the_end", "XDG_PICTURES_DIR=\"/srv/photos\"\nXDG_PICTURES_DIR=\"", "/home/ana",
                     "/srv/photos"},
        UserDirsCase{"later_relative_entry_wins",
                     "XDG_PICTURES_DIR=\"/srv/photos\"\nXDG_PICTURES_DIR=\"Pictures\"\n", "/home/ana", ""},
        UserDirsCase{"single_quotes_are_literal", "XDG_PICTURES_DIR='$HOME/Pictures'\n", "/home/ana", ""},
        UserDirsCase{"escaped_dollar_is_literal", "XDG_PICTURES_DIR=\"\\$HOME/Pictures\"\n", "/home/ana", ""},
        UserDirsCase{"other_variable_is_not_home", "XDG_PICTURES_DIR=\"$HOMEDIR/Pictures\"\n", "/home/ana", ""},
        UserDirsCase{"home_needed_but_empty", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "", ""},
        UserDirsCase{"longer_key", "XDG_PICTURES_DIRS=\"/srv/photos\"\n", "/home/ana", ""},
        UserDirsCase{"spaces_around_equals", "XDG_PICTURES_DIR = \"/srv/photos\"\n", "/home/ana", ""}),
    CaseName());

// The paths that count as existing files. It stands at file scope because isTaken is given nothing
// but the path, and it outlives each case, so a test has to clear it before use.
std::set<std::string> takenNames;

// Stands in for the disk. It compares whole paths as text, so a folder joined with another
// separator would not be found.
bool isTaken(const std::string& path) {
    return takenNames.count(path) != 0;
}

// Makes the search for a free name run to its limit without creating a single file.
bool everyNameTaken(const std::string&) {
    return true;
}

// std::tm counts years from 1900 and months from 0, so 2024, 3, 5 is stored as 124, 2, 5. The
// weekday, the day of the year and the daylight saving flag stay 0. No time zone is involved, so
// the names come out alike on each machine.
std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

// A string and not a character, so that it can be joined with + to the literals and paths below.
const std::string separator(1, pathSeparator);

// A pictures folder, a time and a number of names already in use, with the file name that must
// come out. The folder part is put in front by the test.
struct ScreenshotNameCase {
    const char* name;
    const char* picturesFolder;
    std::tm time;
    int taken;  // how many of the names, in the order they are tried, exist
    const char* expectedFile;
};

class ScreenshotName : public ::testing::TestWithParam<ScreenshotNameCase> {};

// The first name tried has no number and the second ends in -2, so with two names taken the answer
// ends in -3.
TEST_P(ScreenshotName, IsTheTimeWithASuffixWhileTaken) {
    const ScreenshotNameCase& row = GetParam();
    // The expected folder is the same for each row, so the row whose pictures folder ends in a
    // separator also checks that the separator is not doubled.
    const std::string folder = "/home/ana/Pictures" + separator + "Layerfold" + separator;
    // Spells out fixedTime. A row with another time must leave taken at 0, since the names filled
    // in below would not be the ones it tries.
    const std::string stem = folder + "layerfold-20240305-070809";
    takenNames.clear();
    for (int number = 1; number <= row.taken; ++number) {
        // Number 1 is the plain name; from 2 on the number is appended. With taken at 3 the set
        // holds the plain name, -2 and -3.
        takenNames.insert(stem + (number == 1 ? "" : "-" + std::to_string(number)) + ".png");
    }
    EXPECT_EQ(screenshotPath(row.picturesFolder, row.time, isTaken), folder + row.expectedFile);
}

// Each part after the year has a single digit, so the expected 20240305-070809 shows that all of
// them are padded with a zero.
const std::tm fixedTime = localTime(2024, 3, 5, 7, 8, 9);

// The row with eleven names taken goes past -9 to a suffix of two digits. The two rows at the turn
// of the year catch a month or year that is off by one, since January is stored as 0 and December
// as 11.
INSTANTIATE_TEST_SUITE_P(
    Names, ScreenshotName,
    ::testing::Values(
        ScreenshotNameCase{"free", "/home/ana/Pictures", fixedTime, 0, "layerfold-20240305-070809.png"},
        ScreenshotNameCase{"first_taken", "/home/ana/Pictures", fixedTime, 1, "layerfold-20240305-070809-2.png"},
        ScreenshotNameCase{"two_taken", "/home/ana/Pictures", fixedTime, 2, "layerfold-20240305-070809-3.png"},
        ScreenshotNameCase{"eleven_taken", "/home/ana/Pictures", fixedTime, 11,
                           "layerfold-20240305-070809-12.png"},
        ScreenshotNameCase{"folder_with_trailing_separator", "/home/ana/Pictures/", fixedTime, 0,
                           "layerfold-20240305-070809.png"},
        ScreenshotNameCase{"new_year_midnight", "/home/ana/Pictures", localTime(1999, 1, 1, 0, 0, 0), 0,
                           "layerfold-19990101-000000.png"},
        ScreenshotNameCase{"last_second_of_the_year", "/home/ana/Pictures", localTime(2038, 12, 31, 23, 59, 59), 0,
                           "layerfold-20381231-235959.png"}),
    CaseName());

// The search gives up after some number of tries and returns an empty path. Without such a limit
// this test would never end.
TEST(ScreenshotNameLimit, IsEmptyWhenEveryNameIsTaken) {
    EXPECT_EQ(screenshotPath("/home/ana/Pictures", fixedTime, everyNameTaken), "");
}

// Why the folder was not made; empty when it was.
std::string reasonOf(const Result<void>& made) {
    // The reason is asked for only when the result is a failure.
    return made ? std::string() : made.reason().text();
}

// Joins the parts the tables test separately: the folder is really made, pathExists looks at the
// real disk, and the same question is asked before and after a file appears.
TEST(ScreenshotNameOnDisk, SkipsAFileOfTheSameNameThroughPathExists) {
    TempDir pictures;
    const Result<void> made = createScreenshotFolder(pictures.path(), pictures.path());
    // Without the folder the remaining checks mean nothing, so the test stops here and prints the
    // reason.
    ASSERT_TRUE(made) << reasonOf(made);
    const std::string first = screenshotPath(pictures.path(), fixedTime, pathExists);
    EXPECT_FALSE(pathExists(first));
    pictures.write("Layerfold/layerfold-20240305-070809.png", "taken");
    // Confirms that the file just written is the very path that was offered. If the two differed,
    // the check of the -2 name below would not be about a clash.
    EXPECT_TRUE(pathExists(first));
    EXPECT_TRUE(pathExists(screenshotFolder(pictures.path())));
    EXPECT_EQ(screenshotPath(pictures.path(), fixedTime, pathExists),
              screenshotFolder(pictures.path()) + separator + "layerfold-20240305-070809-2.png");
}

// The reason of a row that succeeds. The unused parameter is there to fit FolderCase::reason.
std::string noReason(const std::string&) {
    return "";
}

// Used for refusals where the folder is missing and may not be made, because it lies outside home
// or home itself is missing.
std::string noPicturesFolder(const std::string& pictures) {
    return "no pictures folder " + pictures;
}

std::string picturesNotAFolder(const std::string& pictures) {
    return pictures + " is not a folder";
}

// Every name under `folder`, to see that a refusal leaves nothing behind.
std::set<std::string> namesUnder(const std::string& folder) {
    // A directory is listed in no fixed order; the set sorts the names, so two listings can be
    // compared directly.
    std::set<std::string> names;
    // The paths are UTF-8. u8path converts them to the system's own form, which keeps accented
    // names right on Windows, and u8string below turns them back.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::u8path(folder))) {
        names.insert(entry.path().u8string());
    }
    return names;
}

// One starting situation on disk and how the attempt must end. The functions take paths as
// arguments because the temporary root is not known until the test runs.
struct FolderCase {
    const char* name;
    // Prepares the pictures folder under `root` and gives its path.
    std::string (*prepare)(const TempDir& root);
    const char* home;  // under `root`
    bool made;
    // Gets the path that prepare returned and gives the whole expected reason, which is empty when
    // the folder is made.
    std::string (*reason)(const std::string& picturesFolder);
};

class ScreenshotFolder : public ::testing::TestWithParam<FolderCase> {};

// A missing pictures folder is created along with its missing parents, but only below a home
// folder that exists. Otherwise the call has to fail with a reason and leave the disk as it was.
TEST_P(ScreenshotFolder, IsMadeWithAMissingPicturesFolderOnlyInsideHome) {
    const FolderCase& row = GetParam();
    TempDir root;
    const std::string pictures = row.prepare(root);
    // Taken after prepare, so the row's own files are included, and before the call, so whatever
    // the call adds shows up as a difference.
    const std::set<std::string> before = namesUnder(root.path());
    // An empty home in the row makes the root itself the home folder.
    const Result<void> made = createScreenshotFolder(pictures, root.path() + row.home);
    EXPECT_EQ(static_cast<bool>(made), row.made);
    EXPECT_EQ(reasonOf(made), row.reason(pictures));
    // False for a missing path and also for a plain file, so the row where Layerfold is a file
    // fits the same check as the others.
    EXPECT_EQ(std::filesystem::is_directory(std::filesystem::u8path(screenshotFolder(pictures))), row.made);
    if (!row.made) {
        EXPECT_EQ(namesUnder(root.path()), before) << "a refusal made folders";
    }
}

// The rows for "missing" pair a pictures folder with a home: inside it, beside it, or reached by
// climbing out of it. The rest place a plain file at one level of the path, and the reason must
// name that level.
INSTANTIATE_TEST_SUITE_P(
    Folders, ScreenshotFolder,
    ::testing::Values(FolderCase{"made", [](const TempDir& root) { return root.path(); }, "", true, noReason},
                      FolderCase{"already_there",
                                 [](const TempDir& root) {
                                     // Writing a file inside also makes the Layerfold folder, so
                                     // the call meets one that exists and must accept it.
                                     root.write("Layerfold/old.png", "old");
                                     return root.path();
                                 },
                                 "", true, noReason},
                      FolderCase{"accented_pictures_folder",
                                 [](const TempDir& root) {
                                     // TempDir::write takes narrow paths, which Windows reads as ANSI.
                                     const std::string pictures = root.path() + "/Obr\xC3\xA1zky";
                                     std::filesystem::create_directory(std::filesystem::u8path(pictures));
                                     return pictures;
                                 },
                                 "", true, noReason},
                      FolderCase{"missing_pictures_folder_in_home",
                                 [](const TempDir& root) { return root.path() + "/Pictures"; }, "", true, noReason},
                      FolderCase{"missing_with_its_parents_in_home",
                                 [](const TempDir& root) { return root.path() + "/my/own/Obr\xC3\xA1zky"; }, "",
                                 true, noReason},
                      FolderCase{"missing_below_a_trailing_separator_of_home",
                                 [](const TempDir& root) { return root.path() + "/Pictures"; }, "/", true,
                                 noReason},
                      FolderCase{"missing_outside_home",
                                 [](const TempDir& root) {
                                     // The file is there only to make the home folder exist.
                                     // Without it the refusal could come from the missing home and
                                     // not from the place of the pictures folder.
                                     root.write("home/.profile", "");
                                     return root.path() + "/mnt/nas/Pictures";
                                 },
                                 "/home", false, noPicturesFolder},
                      FolderCase{"missing_beside_home_with_a_longer_name",
                                 [](const TempDir& root) {
                                     root.write("home/.profile", "");
                                     // The path of homestead begins with the letters of home, so
                                     // comparing the two as plain text would count it as inside.
                                     // The comparison has to respect whole folder names.
                                     return root.path() + "/homestead/Pictures";
                                 },
                                 "/home", false, noPicturesFolder},
                      FolderCase{"climbing_out_of_home",
                                 [](const TempDir& root) {
                                     root.write("home/.profile", "");
                                     // Begins with home as text, but the two dots lead back up,
                                     // and the folder meant is Pictures beside home.
                                     return root.path() + "/home/../Pictures";
                                 },
                                 "/home", false, noPicturesFolder},
                      FolderCase{"home_missing",
                                 [](const TempDir& root) { return root.path() + "/gone/Pictures"; }, "/gone", false,
                                 noPicturesFolder},
                      FolderCase{"home_is_the_pictures_folder_missing",
                                 [](const TempDir& root) { return root.path() + "/gone"; }, "/gone", false,
                                 noPicturesFolder},
                      FolderCase{"pictures_folder_is_a_file",
                                 [](const TempDir& root) { return root.write("Pictures", "a file"); }, "", false,
                                 picturesNotAFolder},
                      FolderCase{"a_parent_is_a_file",
                                 [](const TempDir& root) {
                                     // The plain file my stands where a parent folder is needed,
                                     // so Pictures cannot be made below it.
                                     root.write("my", "a file");
                                     return root.path() + "/my/Pictures";
                                 },
                                 "", false,
                                 [](const std::string& pictures) {
                                     // Nine is the length of "/Pictures". Cutting it off leaves
                                     // the parent, which is the file the reason has to name.
                                     return pictures.substr(0, pictures.size() - 9) + " is not a folder";
                                 }},
                      FolderCase{"layerfold_is_a_file",
                                 [](const TempDir& root) {
                                     // The pictures folder itself is fine here; a plain file
                                     // already has the name of the folder to be made.
                                     root.write("Layerfold", "a file");
                                     return root.path();
                                 },
                                 "", false,
                                 [](const std::string& pictures) {
                                     return screenshotFolder(pictures) + " is not a folder";
                                 }},
                      FolderCase{"no_path", [](const TempDir&) { return std::string(); }, "", false,
                                 [](const std::string&) { return std::string("no pictures folder"); }}),
    CaseName());

#ifndef _WIN32

// The reason has to name the folder that could not be created, Layerfold, and give the cause in
// words.
TEST(ScreenshotFolderPosix, AReadOnlyPicturesFolderIsPermissionDenied) {
    TempDir root;
    const std::string pictures = root.path() + "/Pictures";
    ASSERT_EQ(mkdir(pictures.c_str(), 0555), 0);
    // mkdir takes the umask off the mode it is given; chmod sets exactly 0555, which lets no one
    // write.
    ASSERT_EQ(chmod(pictures.c_str(), 0555), 0);
    // As root the mode stops nobody: the attempt runs as "nobody" then.
    const std::string answer = child_process::run([&] {
        if (!child_process::becomeUnprivileged()) {
            // This text matches no expected answer, so a test that could not give up root's rights
            // fails and does not pass by accident.
            return std::string("(cannot drop root)");
        }
        const Result<void> made = createScreenshotFolder(pictures, root.path());
        return made ? std::string("made") : reasonOf(made);
    });
    EXPECT_EQ(answer, "cannot create " + pictures + "/Layerfold: permission denied");
    // Asked in the test's own process, after the child has finished.
    EXPECT_FALSE(pathExists(pictures + "/Layerfold"));
}

// Two levels are missing, deep and Pictures. The attempt stops at the first, so the reason names
// deep and not the whole path.
TEST(ScreenshotFolderPosix, AMissingPicturesFolderInAReadOnlyHomeIsPermissionDenied) {
    TempDir root;
    const std::string home = root.path() + "/home";
    ASSERT_EQ(mkdir(home.c_str(), 0555), 0);
    ASSERT_EQ(chmod(home.c_str(), 0555), 0);
    const std::string answer = child_process::run([&] {
        if (!child_process::becomeUnprivileged()) {
            return std::string("(cannot drop root)");
        }
        // home is passed as the home folder, so the location is allowed and only the missing write
        // permission is left to stop it.
        const Result<void> made = createScreenshotFolder(home + "/deep/Pictures", home);
        return made ? std::string("made") : reasonOf(made);
    });
    EXPECT_EQ(answer, "cannot create " + home + "/deep: permission denied");
    EXPECT_FALSE(pathExists(home + "/deep"));
}

// Made as `mkdir` makes them: the mode 0777 less the umask, whatever it is.
TEST(ScreenshotFolderPosix, AMissingPicturesFolderTakesTheUmask) {
    TempDir root;
    // The three masks leave the modes 0755, 0700 and 0775. Each gets a parent folder of its own,
    // named after the mask in decimal (18, 63 and 2), so the folders are new in each round.
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        const std::string pictures = root.path() + "/" + std::to_string(mask) + "/Pictures";
        const std::string modes = child_process::run([&] {
            // The umask belongs to the whole process. Changing it in the child leaves the test
            // program's own mask alone.
            umask(mask);
            const Result<void> made = createScreenshotFolder(pictures, root.path());
            if (!made) {
                return reasonOf(made);
            }
            std::string found;
            // The call makes all three levels: the folder named after the mask, Pictures in it and
            // Layerfold at the bottom. A level made with another mode shows up at its place in the
            // answer.
            for (const std::string& folder : {pictures.substr(0, pictures.rfind('/')), pictures,
                                              screenshotFolder(pictures)}) {
                struct stat status;
                // Only the permission bits are kept, since st_mode also holds the file type. A
                // folder that cannot be read gives a question mark, which matches no mode.
                found += stat(folder.c_str(), &status) == 0 ? std::to_string(status.st_mode & 0777) + " " : "? ";
            }
            return found;
        });
        // Both sides print the mode in decimal, so for mask 022 the answer is "493 493 493 ",
        // where 493 is 0755. The final space comes from the loop above.
        const std::string expected = std::to_string(0777 & ~mask);
        EXPECT_EQ(modes, expected + " " + expected + " " + expected + " ") << "umask " << std::oct << mask;
    }
}

// An environment with a home folder, perhaps a config folder and perhaps a user-dirs file, and the
// pictures folder that must be found in it.
struct UserFolderCase {
    const char* name;
    const char* configHome;  // under the home folder; null: XDG_CONFIG_HOME unset
    const char* fileAt;      // where the user-dirs file is, under the home folder; null: none
    const char* fileText;
    const char* expected;  // under the home folder
};

class UserPicturesFolderPosix : public ::testing::TestWithParam<UserFolderCase> {};

// This time the file lies on disk and is found through the environment. Where it gives no usable
// folder, the answer is Pictures in the home folder.
TEST_P(UserPicturesFolderPosix, ComesFromTheUserDirsFileOrFallsBack) {
    const UserFolderCase& row = GetParam();
    TempDir home;
    if (row.fileAt != nullptr) {
        home.write(row.fileAt, row.fileText);
    }
    // Kept in a named string because the pointer handed to the variable below must stay valid
    // while it is being read.
    const std::string configHome = row.configHome != nullptr ? home.path() + row.configHome : "";
    // Points HOME at the temporary folder, so the files of whoever runs the tests play no part.
    EnvironmentVariable homeVariable("HOME", home.path().c_str());
    EnvironmentVariable configVariable("XDG_CONFIG_HOME", row.configHome != nullptr ? configHome.c_str() : nullptr);
    EXPECT_EQ(userPicturesFolder(), home.path() + row.expected);
}

// With XDG_CONFIG_HOME set, a file in .config is not consulted: the third row has a good entry
// there and still gets Pictures. The last row shows that a relative entry, which the parser turns
// into an empty result, leads to the same fallback.
INSTANTIATE_TEST_SUITE_P(
    Environments, UserPicturesFolderPosix,
    ::testing::Values(
        UserFolderCase{"default_config_folder", nullptr, ".config/user-dirs.dirs",
                       "XDG_PICTURES_DIR=\"$HOME/Fotky\"\n", "/Fotky"},
        UserFolderCase{"config_home_set", "/cfg", "cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotky\"\n",
                       "/Fotky"},
        UserFolderCase{"config_home_set_file_elsewhere", "/cfg", ".config/user-dirs.dirs",
                       "XDG_PICTURES_DIR=\"$HOME/Fotky\"\n", "/Pictures"},
        UserFolderCase{"no_file", nullptr, nullptr, "", "/Pictures"},
        UserFolderCase{"relative_entry", nullptr, ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"Fotky\"\n",
                       "/Pictures"}),
    CaseName());

#else

// The folder depends on the account that runs the test, so only the form of the path can be
// checked.
TEST(UserPicturesFolderWindows, IsAnAbsolutePathWithADrive) {
    const std::string folder = userPicturesFolder();
    // Stops the test when the path is too short, because substr throws if it starts beyond the end
    // of the string.
    ASSERT_GE(folder.size(), 3u);
    // The characters after the drive letter must be a colon and a backslash, as in C:\.
    EXPECT_EQ(folder.substr(1, 2), ":\\") << folder;
}

#endif

}  // namespace
