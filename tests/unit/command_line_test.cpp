// The command line's pictures: relative paths follow the folder the user
// started in, whatever folder the launcher then runs the program from.
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* startFolder;
    std::vector<std::string> expected;
};

TEST(CommandLine, PicturePathsFollowTheStartFolder) {
    const PathCase cases[] = {
        {"none", {}, "/home/ucitel", {}},
        {"relative, from the launcher", {"fotka.png", "Obrázky/mapa.jpg"}, "/home/ucitel",
         {"/home/ucitel/fotka.png", "/home/ucitel/Obrázky/mapa.jpg"}},
        {"a start folder ending in a slash", {"a.png"}, "/tmp/", {"/tmp/a.png"}},
        {"absolute stays", {"/srv/b.png"}, "/home/ucitel", {"/srv/b.png"}},
        {"no launcher: the working directory", {"c.png"}, nullptr, {"c.png"}},
        {"an empty start folder", {"c.png"}, "", {"c.png"}},
        {"empty arguments are skipped", {"", "d.bmp"}, "/x", {"/x/d.bmp"}},
    };
    for (const PathCase& row : cases) {
        EXPECT_EQ(picturePaths(row.arguments, row.startFolder), row.expected) << row.name;
    }
}

}  // namespace
