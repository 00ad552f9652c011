// The platform's answers that differ between systems; the Windows rows run
// in the Windows unit tests under Wine.
#include "platform/absolute_path.h"
#include "platform/display_name.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct PathCase {
    std::string path;
    bool absolute;
};

TEST(AbsolutePath, TellsARootedPathFromOneInTheCurrentFolder) {
    // On Windows a drive letter or a leading backslash is enough, so "C:a.png" counts as absolute
    // even without a slash after the colon. Elsewhere only a leading slash counts.
    const PathCase rows[] = {
        {"", false},
        {"a.png", false},
        {"pictures/a.png", false},
        {"./a.png", false},
        {"../a.png", false},
        {"/srv/a.png", true},
        {"/", true},
#ifdef _WIN32
        {"C:\\Users\\ana\\a.png", true},
        {"C:/Users/ana/a.png", true},
        {"C:a.png", true},
        {"\\\\server\\share\\a.png", true},
        {"\\a.png", true},
        {"pictures\\a.png", false},
#else
        // A backslash and a colon are parts of a name here.
        {"C:\\Users\\ana\\a.png", false},
        {"C:/Users/ana/a.png", false},
        {"\\\\server\\share\\a.png", false},
        {"\\a.png", false},
#endif
    };
    for (const PathCase& row : rows) {
        EXPECT_EQ(isAbsolutePath(row.path), row.absolute) << '"' << row.path << '"';
    }
}

#ifdef _WIN32
TEST(DisplayName, WindowsAlwaysHasItsDesktop) { EXPECT_TRUE(displayNamed()); }
#else
struct DisplayCase {
    const char* name;
    const char* display;  // null: unset
    bool named;
};

TEST(DisplayName, FollowsTheDisplayVariable) {
    const char* before = std::getenv("DISPLAY");
    // Copied before the loop, because changing the variable may invalidate the text that getenv
    // returned. Afterwards the pointer is only tested for null.
    const std::string kept = before ? before : "";
    const DisplayCase rows[] = {
        {"unset", nullptr, false},
        {"empty", "", false},
        {"local server", ":0", true},
        {"remote screen", "host:10.0", true},
    };
    for (const DisplayCase& row : rows) {
        // Unset and empty are different states, and setenv cannot make a variable unset, so null
        // takes its own branch.
        if (row.display) {
            setenv("DISPLAY", row.display, 1);
        } else {
            unsetenv("DISPLAY");
        }
        // EXPECT, not ASSERT, so that a failing row still reaches the code that restores the
        // variable.
        EXPECT_EQ(displayNamed(), row.named) << row.name;
    }
    // Puts back the state found at the start for later tests in the same process; a variable that
    // was unset is unset again, not left empty.
    if (before) {
        setenv("DISPLAY", kept.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}
#endif

}  // namespace
