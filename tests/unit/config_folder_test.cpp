// Where the user's own start-up file is looked for; the Windows rows run in
// the Windows unit tests under Wine.
#include "platform/config_folder.h"

#include "support/environment_variable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XdgConfigFolder, TakesAnAbsoluteConfigHomeElseTheHomesConfigFolder) {
    const struct {
        const char* configHome;  // null: unset
        const char* home;
        const char* expected;
    } rows[] = {
        {"/srv/ana/cfg", "/home/ana", "/srv/ana/cfg"},
        {"/srv/ana/cfg//", "/home/ana", "/srv/ana/cfg"},
        {nullptr, "/home/ana", "/home/ana/.config"},
        {nullptr, "/home/ana/", "/home/ana/.config"},
        // Empty and relative values are not paths the rule accepts.
        {"", "/home/ana", "/home/ana/.config"},
        {"cfg", "/home/ana", "/home/ana/.config"},
        {"./cfg", "/home/ana", "/home/ana/.config"},
        {nullptr, "/", "/.config"},
        {"/srv/ana/cfg", "", "/srv/ana/cfg"},
        {nullptr, "", ""},
        {"cfg", "", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(xdgConfigFolder(row.configHome, row.home), row.expected)
            << "XDG_CONFIG_HOME " << (row.configHome ? row.configHome : "(unset)") << ", home '" << row.home << "'";
    }
}

struct EnvironmentCase {
    const char* configHome;  // XDG_CONFIG_HOME on Linux, APPDATA on Windows; null: unset
    const char* home;        // HOME (Linux only)
    const char* expected;
};

TEST(UserStartupFile, FollowsTheEnvironment) {
    const EnvironmentCase rows[] = {
#ifdef _WIN32
        {"C:\\Users\\ana\\AppData\\Roaming", nullptr, "C:\\Users\\ana\\AppData\\Roaming\\Layerfold\\init.txt"},
        {"C:\\Users\\ana\\AppData\\Roaming\\", nullptr, "C:\\Users\\ana\\AppData\\Roaming\\Layerfold\\init.txt"},
        // A name outside the ANSI code page arrives as UTF-8.
        {"C:\\Users\\\xc4\xbd\x75\x62o\xc5\xa1\\AppData\\Roaming", nullptr,
         "C:\\Users\\\xc4\xbd\x75\x62o\xc5\xa1\\AppData\\Roaming\\Layerfold\\init.txt"},
        {nullptr, nullptr, ""},
#else
        {"/srv/ana/cfg", "/home/ana", "/srv/ana/cfg/layerfold/init.txt"},
        {nullptr, "/home/ana", "/home/ana/.config/layerfold/init.txt"},
        {"", "/home/ana", "/home/ana/.config/layerfold/init.txt"},
        {"cfg", "/home/ana", "/home/ana/.config/layerfold/init.txt"},
#endif
    };
    for (const EnvironmentCase& row : rows) {
#ifdef _WIN32
        const EnvironmentVariable configHome("APPDATA", row.configHome);
#else
        const EnvironmentVariable configHome("XDG_CONFIG_HOME", row.configHome);
        const EnvironmentVariable home("HOME", row.home);
#endif
        EXPECT_EQ(userStartupFile(), row.expected) << (row.configHome ? row.configHome : "(unset)");
    }
}

}  // namespace
