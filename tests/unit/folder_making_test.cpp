// A folder made with its missing parents, as the command line's reports and
// shaders need it: deep, already there, with a separator at its end; a file
// in the way at the folder or above it, and a folder the user may not write
// into, are refused with their reason and leave nothing made.
#include "platform/folder_making.h"

#include "support/child_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

std::string reasonOf(const Result<void>& made) { return made ? std::string("made") : made.reason().text(); }

std::set<std::string> namesUnder(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::u8path(folder))) {
        names.insert(entry.path().u8string());
    }
    return names;
}

struct ParentsCase {
    const char* name;
    const char* folder;         // under the test's root
    const char* fileInTheWay;   // written first, under the root; or none
    const char* answer;         // "made", or the reason with {} for the root
};

class FolderWithParents : public ::testing::TestWithParam<ParentsCase> {};

TEST_P(FolderWithParents, IsMadeOrRefusedWithItsReason) {
    const ParentsCase& row = GetParam();
    TempDir root;
    if (row.fileInTheWay) {
        root.write(row.fileInTheWay, "in the way");
    }
    const std::set<std::string> before = namesUnder(root.path());
    const std::string folder = root.path() + row.folder;
    std::string expected = row.answer;
    if (const std::size_t at = expected.find("{}"); at != std::string::npos) {
        expected.replace(at, 2, root.path());
    }
    EXPECT_EQ(reasonOf(makeFolderWithParents(folder)), expected);
    if (expected == "made") {
        EXPECT_TRUE(isFolder(folder));
    } else {
        EXPECT_EQ(namesUnder(root.path()), before) << "a refusal made folders";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FolderWithParents,
    ::testing::Values(ParentsCase{"one_level", "/report", nullptr, "made"},
                      ParentsCase{"three_levels", "/a/b/report", nullptr, "made"},
                      ParentsCase{"separator_at_the_end", "/a/b/", nullptr, "made"},
                      ParentsCase{"already_there", "/kept", "kept/old.json", "made"},
                      ParentsCase{"accented", "/Spr\xC3\xA1vy/kontrola", nullptr, "made"},
                      ParentsCase{"file_at_the_folder", "/report", "report", "{}/report is not a folder"},
                      ParentsCase{"file_above_the_folder", "/plain/deeper/report", "plain",
                                  "{}/plain is not a folder"}),
    [](const ::testing::TestParamInfo<ParentsCase>& info) { return std::string(info.param.name); });

#ifndef _WIN32

TEST(FolderWithParentsPosix, AParentTheUserMayNotWriteIsPermissionDenied) {
    TempDir root;
    const std::string locked = root.path() + "/locked";
    ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    // As root the mode stops nobody: the attempt runs as "nobody" then.
    const std::string answer = child_process::run([&] {
        if (!child_process::becomeUnprivileged()) {
            return std::string("(cannot drop root)");
        }
        return reasonOf(makeFolderWithParents(locked + "/deep/report"));
    });
    EXPECT_EQ(answer, "cannot create " + locked + "/deep: permission denied");
    EXPECT_FALSE(isFolder(locked + "/deep"));
}

#endif

}  // namespace
