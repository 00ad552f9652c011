/*
 * Checks that a picture written as PNG comes back unchanged and that a picture or place which
 * cannot be used is refused without leaving a stray file. A test builds its picture with
 * makePicture, sends it through writeOutcome, which turns the Result into a string, and then
 * compares that string, the file's bytes and the folder's listing from entriesOf. encodePng gives
 * the same PNG in memory and serves as the reference for the file. The tests that write make a
 * TempDir of their own, so they share no state. The POSIX tests write in a child process, because
 * they change its user or its namespaces, and judge the text it hands back.
 */
#include "images/png_decoder.h"
#include "images/png_writer.h"
#include "platform/reasons.h"

#include "support/child_process.h"
#include "support/png_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Names the cases of the parameterized suites here by their own name field. The operator is a
// template because each suite has a different case type; a type works with it if it has a name
// that converts to std::string. GoogleTest needs the names within a suite to be unique and free of
// spaces and punctuation.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// Bytes from a fixed generator: no two rows alike, so a flipped or shifted
// picture never passes for the original, and deflate cannot shrink them much.
Picture makePicture(int width, int height, int channels, std::uint32_t seed = 1) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.channels = channels;
    // Rows are packed without padding, so 7 pixels of 3 channels take 21 bytes. The padded_rows
    // case breaks exactly this.
    picture.rowBytes = width * channels;
    // Both factors are widened before the multiplication, so the product is not computed in int.
    const std::size_t size = static_cast<std::size_t>(picture.rowBytes) * static_cast<std::size_t>(height);
    picture.pixels.reset(new std::uint8_t[size]);
    std::uint32_t state = seed;
    for (std::size_t index = 0; index < size; ++index) {
        // Unsigned arithmetic wraps modulo 2^32, which keeps the sequence the same on every
        // platform. The top byte is the one used, as the low bits of such a generator repeat after
        // a short period.
        state = state * 1664525u + 1013904223u;
        picture.pixels[index] = static_cast<std::uint8_t>(state >> 24);
    }
    return picture;
}

std::string readFile(const std::string& path) {
    // The path is UTF-8, which a plain narrow string would not guarantee on Windows. Binary mode
    // keeps line-end bytes in the PNG as they are. A file that cannot be opened reads as an empty
    // string.
    std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// What writing the picture came to: "written", or the reason it was not.
std::string writeOutcome(const std::string& path, const Picture& picture) {
    const Result<void> written = writePngFile(path, picture);
    return written ? std::string("written") : written.reason().text();
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder))) {
        names.push_back(entry.path().filename().u8string());
    }
    // A directory iterator promises no order, so the names are sorted to compare equal with a
    // literal list or an earlier listing.
    std::sort(names.begin(), names.end());
    return names;
}

// Joins through filesystem paths and goes back to UTF-8, the form readFile and entriesOf decode.
// The name may hold folders of its own, such as "gone/shot.png".
std::string pathIn(const TempDir& folder, const std::string& name) {
    return (std::filesystem::u8path(folder.path()) / std::filesystem::u8path(name)).u8string();
}

// The shape is compared first, and a mismatch returns from here before memcmp could read past the
// smaller buffer. A fatal assertion ends only this helper, not the calling test, and needs a
// function returning void.
void expectSamePixels(const Picture& expected, const Picture& actual) {
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    ASSERT_EQ(actual.channels, expected.channels);
    ASSERT_EQ(actual.rowBytes, expected.rowBytes);
    const std::size_t size = static_cast<std::size_t>(expected.rowBytes) * static_cast<std::size_t>(expected.height);
    EXPECT_EQ(std::memcmp(actual.pixels.get(), expected.pixels.get(), size), 0);
}

struct RoundTripCase {
    const char* name;
    int width;
    int height;
    int channels;
};

class PngWriterRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// The picture goes to disk through the writer, back through the project's decoder, and is compared
// sample by sample. The file must also equal encodePng's result, so the way through the disk
// neither adds nor changes a byte.
TEST_P(PngWriterRoundTrip, TheFileDecodesToTheSamePicture) {
    const RoundTripCase& row = GetParam();
    const Picture picture = makePicture(row.width, row.height, row.channels);
    TempDir folder;
    // A name with an accent: UTF-8 paths reach the system as such.
    const std::string path = pathIn(folder, "snímka.png");
    ASSERT_EQ(writeOutcome(path, picture), "written");
    // The finished file has to be the only entry: a temporary file left beside it would make the
    // list longer.
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"snímka.png"});
    const std::string bytes = readFile(path);
    const PictureResult decoded = decodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(decoded) << decoded.reason().text();
    expectSamePixels(picture, *decoded.value());
    EXPECT_EQ(bytes, encodePng(picture));
}

// Both channel counts appear at the smallest size, one pixel, and at larger ones. Row lengths
// differ on purpose: 7 x 3 gives 21 bytes and 1023 x 3 gives 3069, neither a multiple of four,
// while 800 x 600 x 4 comes to 1,920,000 bytes of samples.
INSTANTIATE_TEST_SUITE_P(Pictures, PngWriterRoundTrip,
                         ::testing::Values(RoundTripCase{"rgb", 7, 5, 3}, RoundTripCase{"rgba", 6, 9, 4},
                                           RoundTripCase{"one_pixel_rgb", 1, 1, 3},
                                           RoundTripCase{"one_pixel_rgba", 1, 1, 4},
                                           RoundTripCase{"wide_rgb", 1023, 3, 3},
                                           RoundTripCase{"screen_rgba", 800, 600, 4}),
                         CaseName());

// Read with libpng's own simple reader, not the project's decoder, so that a
// flip made twice could not cancel out.
TEST(PngWriter, TheFilesFirstRowIsThePicturesTopRow) {
    Picture picture = makePicture(2, 3, 3);
    // Three rows of two RGB pixels, 18 bytes, which replace all that makePicture filled in. The
    // bottom row is red (10, 11), the middle one green (20, 21) and the top one blue (30, 31), so
    // a swap of rows, columns or channels each shows differently.
    const std::uint8_t bottomFirst[] = {10, 0, 0, 11, 0, 0, 0, 20, 0, 0, 21, 0, 0, 0, 30, 0, 0, 31};
    std::memcpy(picture.pixels.get(), bottomFirst, sizeof bottomFirst);
    const std::string bytes = encodePng(picture);
    png_image image{};
    // libpng's simple reader wants the struct zeroed and its version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    // The output format is chosen after the header is read and before the buffer is sized, since
    // PNG_IMAGE_SIZE depends on it: 2 x 3 pixels of 3 bytes make 18.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> topFirst(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means packed rows with the top one first, which is why the expected list
    // starts with the blue row.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, topFirst.data(), 0, nullptr));
    EXPECT_EQ(topFirst, (std::vector<std::uint8_t>{0, 0, 30, 0, 0, 31, 0, 20, 0, 0, 21, 0, 10, 0, 0, 11, 0, 0}));
}

TEST(PngWriter, TheSamePictureGivesTheSameBytesWithNoTimeOrTextChunk) {
    const Picture picture = makePicture(32, 16, 4);
    const std::string first = encodePng(picture);
    // encodePng answers a picture it refuses with an empty string, and two empty strings would
    // pass the comparison below.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(encodePng(picture), first);
    TempDir folder;
    ASSERT_EQ(writeOutcome(pathIn(folder, "a.png"), picture), "written");
    ASSERT_EQ(writeOutcome(pathIn(folder, "b.png"), picture), "written");
    EXPECT_EQ(readFile(pathIn(folder, "a.png")), first);
    EXPECT_EQ(readFile(pathIn(folder, "b.png")), first);
    std::vector<std::string> types;
    for (const png_fixture::Chunk& chunk : png_fixture::chunksOf(first)) {
        types.push_back(chunk.type);
    }
    // The whole list is compared, so an extra chunk of whatever type fails the test, and so would
    // samples split over two IDAT chunks.
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
}

TEST(PngWriter, AnExistingFileIsReplacedWhole) {
    TempDir folder;
    // The old file is far longer than a PNG of 3 x 2 pixels, so writing over its start without
    // cutting it would leave a tail of x that the comparison catches.
    const std::string path = folder.write("shot.png", std::string(100000, 'x'));
    const Picture picture = makePicture(3, 2, 3);
    ASSERT_EQ(writeOutcome(path, picture), "written");
    EXPECT_EQ(readFile(path), encodePng(picture));
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"shot.png"});
}

// One way to make a good picture bad. The lambdas below capture nothing and so convert to this
// plain function pointer.
struct BadPictureCase {
    const char* name;
    void (*spoil)(Picture&);
};

class PngWriterBadPicture : public ::testing::TestWithParam<BadPictureCase> {};

TEST_P(PngWriterBadPicture, IsRefusedAndWritesNothing) {
    Picture picture = makePicture(4, 4, 3);
    GetParam().spoil(picture);
    // Encoding and writing must both refuse: the first with an empty string, the second with its
    // reason and before anything appears in the folder.
    EXPECT_EQ(encodePng(picture), "");
    TempDir folder;
    EXPECT_EQ(writeOutcome(pathIn(folder, "bad.png"), picture), reason::badPicture.words);
    EXPECT_TRUE(entriesOf(folder.path()).empty());
}

// Each case spoils one thing and keeps the rest in agreement, so that no other check can refuse
// the picture in its place. Zero width also sets rowBytes to 0, and two channels set it to 4 x 2 =
// 8. In padded_rows the size and channels are good, but 13 bytes is one more than 4 x 3 = 12.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PngWriterBadPicture,
    ::testing::Values(BadPictureCase{"no_pixels", [](Picture& p) { p.pixels.reset(); }},
                      BadPictureCase{"zero_width", [](Picture& p) { p.width = 0, p.rowBytes = 0; }},
                      BadPictureCase{"zero_height", [](Picture& p) { p.height = 0; }},
                      BadPictureCase{"two_channels", [](Picture& p) { p.channels = 2, p.rowBytes = 8; }},
                      BadPictureCase{"padded_rows", [](Picture& p) { p.rowBytes = 13; }}),
    CaseName());

struct BadPlaceCase {
    const char* name;
    // Prepares the folder and gives the path to write to, relative to it.
    std::string (*prepare)(const TempDir&);
    const char* reason;  // null where the systems word it differently
};

class PngWriterBadPlace : public ::testing::TestWithParam<BadPlaceCase> {};

// These fail for every user, root too.
TEST_P(PngWriterBadPlace, FailsWithItsReasonAndLeavesNoFile) {
    const BadPlaceCase& row = GetParam();
    TempDir folder;
    const std::string path = pathIn(folder, row.prepare(folder));
    // Listed after prepare has run, so what the case itself put there, such as notes.txt, counts
    // as present. The listing does not go into subfolders.
    const std::vector<std::string> before = entriesOf(folder.path());
    const std::string outcome = writeOutcome(path, makePicture(8, 8, 4));
    EXPECT_NE(outcome, "written");
    if (row.reason != nullptr) {
        EXPECT_EQ(outcome, row.reason);
    } else {
        // The text depends on the system here, but there still has to be one.
        EXPECT_FALSE(outcome.empty());
    }
    EXPECT_EQ(entriesOf(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PngWriterBadPlace,
    ::testing::Values(
        BadPlaceCase{"missing_folder", [](const TempDir&) { return std::string("gone/shot.png"); },
                     reason::noFolder.words},
        BadPlaceCase{"under_a_file",
                     [](const TempDir& folder) {
                         // A plain file stands where the path needs a folder. The expected reason
                         // is the same as for a folder that does not exist.
                         folder.write("notes.txt", "text");
                         return std::string("notes.txt/shot.png");
                     },
                     reason::noFolder.words},
        // Refused at the rename, after the whole file was written.
        BadPlaceCase{"onto_a_folder",
                     [](const TempDir& folder) {
                         folder.write("shot.png/inside.txt", "text");
                         return std::string("shot.png");
                     },
                     nullptr}),
    CaseName());

#ifndef _WIN32

// The child's answer is the write's outcome, and the parent then checks that the folder stayed
// empty. Only the child gives up its rights, so the test process can still restore the mode.
TEST(PngWriterPosix, AReadOnlyFolderIsPermissionDeniedAndGetsNoFile) {
    TempDir folder;
    const std::string shots = pathIn(folder, "shots");
    ASSERT_EQ(mkdir(shots.c_str(), 0755), 0);
    // Mode 0555 lets the folder be listed and entered, but no entry can be created in it.
    ASSERT_EQ(chmod(shots.c_str(), 0555), 0);
    // As root the folder's mode stops nobody: the write runs as "nobody" then.
    const std::string answer = child_process::run([&] {
        if (!child_process::becomeUnprivileged()) {
            // This text is no reason of the writer's, so the comparison below fails and shows it.
            return std::string("(cannot drop root)");
        }
        return writeOutcome(shots + "/shot.png", makePicture(8, 8, 3));
    });
    // Write permission comes back before the checks, since without it a file left inside could not
    // be deleted with the temporary folder.
    chmod(shots.c_str(), 0755);
    EXPECT_EQ(answer, reason::permission.words);
    EXPECT_TRUE(entriesOf(shots).empty());
}

// A small tmpfs in a private mount namespace of a child: a real ENOSPC in
// the middle of a write. Needs the right to make namespaces.
TEST(PngWriterPosix, AFullDiskIsDiskFullAndLeavesOnlyTheEarlierFile) {
    TempDir folder;
    const std::string small = pathIn(folder, "small");
    ASSERT_EQ(mkdir(small.c_str(), 0755), 0);
    const std::string answer = child_process::run([&] {
        // Both ids are read before unshare: in a new user namespace they are unmapped until the
        // maps are written, and the calls would give the overflow id.
        const uid_t user = geteuid();
        const gid_t group = getegid();
        if (user != 0) {
            // An ordinary user may not mount, but holds that right inside a user namespace of its
            // own. Root needs only the mount namespace.
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
                return std::string("(skip) no user namespace");
            }
            // The fields are the id inside, the id outside and the length of the range: "0 1000 1"
            // makes user 1000 root inside and maps nobody else.
            const std::string uidMap = "0 " + std::to_string(user) + " 1";
            const std::string gidMap = "0 " + std::to_string(group) + " 1";
            // Linux lets an unprivileged process write gid_map only after setgroups is denied, so
            // this comes first. Each temporary stream closes at the end of its statement, which
            // sends the text to the kernel in this order.
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << uidMap;
            std::ofstream("/proc/self/gid_map") << gidMap;
        } else if (unshare(CLONE_NEWNS) != 0) {
            return std::string("(skip) no mount namespace");
        }
        // Private first, so that the mount does not spread to the test's namespace.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
            return std::string("(skip) cannot mount a tmpfs");
        }
        // 16 x 16 x 3 is 768 bytes of samples, well within 64 KiB. It shows that the tmpfs takes
        // files at all, and gives the later failure an earlier file to leave alone.
        const std::string smallOutcome = writeOutcome(small + "/fits.png", makePicture(16, 16, 3));
        if (smallOutcome != "written") {
            return "small picture: " + smallOutcome;
        }
        // 1 MiB of samples that deflate cannot bring under 64 KiB.
        const std::string bigOutcome = writeOutcome(small + "/big.png", makePicture(512, 512, 4));
        if (bigOutcome == "written") {
            return std::string("big picture written");
        }
        std::string entries;
        // The listing has to be made in the child: the tmpfs is mounted in its namespace only, and
        // the parent sees the bare folder beneath.
        for (const std::string& name : entriesOf(small)) {
            entries += " " + name;
        }
        return bigOutcome + ":" + entries;
    });
    // rfind from position 0 matches only at the start. The skip is made here, in the test's own
    // process, and substr(7) drops "(skip) " to leave the cause.
    if (answer.rfind("(skip)", 0) == 0) {
        GTEST_SKIP() << answer.substr(7);
    }
    // Each entry was put after a space, so one surviving file gives "disk full: fits.png". A
    // partly written big.png or a temporary file would lengthen the text.
    EXPECT_EQ(answer, std::string(reason::diskFull.words) + ": fits.png");
}

#endif

}  // namespace
