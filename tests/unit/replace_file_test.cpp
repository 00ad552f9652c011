/*
 * Checks that writeFileReplacing either puts the complete new file in place or leaves the folder
 * as it was, and that system error numbers turn into the right words. The caller passes a callback
 * that fills an open FILE, and the callback's Result decides whether the old file is replaced.
 * replaceWith wraps this for plain bytes and gives the outcome as a string. After each write the
 * tests look at the folder's entries too, so a temporary file left behind is noticed.
 */
#include "platform/reasons.h"
#include "platform/replace_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The order is whatever the system gives, which is enough here because the tests expect one entry
// or none.
std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder))) {
        names.push_back(entry.path().filename().u8string());
    }
    return names;
}

// What writing `bytes` with writeFileReplacing came to: "written", or the reason.
std::string replaceWith(const std::string& path, const std::string& bytes) {
    const Result<void> written = writeFileReplacing(path, [&bytes](std::FILE* file) -> Result<void> {
        // A short count means that not all bytes were accepted, and it must come back as a
        // failure. The empty Result returned otherwise stands for success.
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            return reason::cannotWrite;
        }
        return {};
    });
    return written ? std::string("written") : written.reason().text();
}

struct WriteErrorCase {
    const char* name;
    int error;
    const char* expected;
};

class WriteErrorReasons : public ::testing::TestWithParam<WriteErrorCase> {};

TEST_P(WriteErrorReasons, NameWhatTheSystemRefused) {
    // Turning the expected words into a std::string makes this compare characters and not
    // addresses.
    EXPECT_EQ(reasonForWriteError(GetParam().error).words, std::string(GetParam().expected));
}

// Several errors share a text: ENOENT and ENOTDIR both mean that the folder is not there, EACCES
// and EPERM that permission is denied. An error without words of its own, such as EIO, and even 0
// come out as "cannot write".
INSTANTIATE_TEST_SUITE_P(
    Errors, WriteErrorReasons,
    ::testing::Values(WriteErrorCase{"noEntry", ENOENT, "the folder does not exist"},
                      WriteErrorCase{"notAFolder", ENOTDIR, "the folder does not exist"},
                      WriteErrorCase{"access", EACCES, "permission denied"},
                      WriteErrorCase{"notPermitted", EPERM, "permission denied"},
                      WriteErrorCase{"readOnly", EROFS, "read-only file system"},
                      WriteErrorCase{"noSpace", ENOSPC, "disk full"},
                      WriteErrorCase{"noMemory", ENOMEM, "out of memory"},
                      WriteErrorCase{"other", EIO, "cannot write"},
                      WriteErrorCase{"none", 0, "cannot write"}),
    [](const ::testing::TestParamInfo<WriteErrorCase>& info) { return std::string(info.param.name); });

TEST(WriteFileReplacing, PutsTheWholeFileUnderItsNameAndNothingElse) {
    TempDir folder;
    // The old content is 5000 bytes and the new only 3, so a file overwritten but not cut short
    // would show.
    const std::string path = folder.write("notes.txt", std::string(5000, 'x'));
    ASSERT_EQ(replaceWith(path, "new"), "written");
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"notes.txt"});
}

TEST(WriteFileReplacing, AFailedWriteKeepsItsReasonAndTheOldFile) {
    TempDir folder;
    const std::string path = folder.write("notes.txt", "old");
    // The callback writes nothing and reports a full disk itself, so the failure needs no real
    // full disk. Its reason has to reach the caller unchanged.
    const Result<void> written =
        writeFileReplacing(path, [](std::FILE*) -> Result<void> { return reason::diskFull; });
    ASSERT_FALSE(written);
    EXPECT_EQ(written.reason().text(), "disk full");
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"notes.txt"});
}

struct BadTargetCase {
    const char* name;
    const char* relativePath;
    const char* expected;
};

class WriteFileReplacingBadTarget : public ::testing::TestWithParam<BadTargetCase> {};

TEST_P(WriteFileReplacingBadTarget, IsRefusedWithItsReasonAndLeavesNoFile) {
    TempDir folder;
    // Joined as plain text, so that "gone/" keeps its closing separator and names no file.
    const std::string path = folder.path() + "/" + GetParam().relativePath;
    EXPECT_EQ(replaceWith(path, "bytes"), GetParam().expected);
    EXPECT_TRUE(entriesOf(folder.path()).empty());
}

// The folder "gone" is absent in both cases, yet they expect different reasons: a path without a
// file name is "cannot write", not a missing folder.
INSTANTIATE_TEST_SUITE_P(
    Targets, WriteFileReplacingBadTarget,
    ::testing::Values(BadTargetCase{"missingFolder", "gone/notes.txt", "the folder does not exist"},
                      BadTargetCase{"noFileName", "gone/", "cannot write"}),
    [](const ::testing::TestParamInfo<BadTargetCase>& info) { return std::string(info.param.name); });

}  // namespace
