// F12 in a real scene where the pictures folder does not exist yet: it is
// made, the frame saved, and the notice's path, however long, fits the
// lower-left corner with the file name whole, at more than one window size.
#include "platform/pictures_folder.h"
#include "scene/scene.h"
#include "shell/shell.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The glyphs of the notice that fit across the 800 units: 7.7 units each
// (11 at scale 0.7) between margins of 4.
constexpr std::size_t glyphsAcross = 102;

struct NoticeCase {
    const char* name;
    const char* picturesUnderHome;  // as user-dirs.dirs names it after $HOME/
    int width;
    int height;
    bool shortened;
};

class ScreenshotNotice : public ShellTest, public ::testing::WithParamInterface<NoticeCase> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        shell().settings.colorBits = 24;
        home.write(".config/user-dirs.dirs",
                   std::string("XDG_PICTURES_DIR=\"$HOME/") + GetParam().picturesUnderHome + "\"\n");
        keep("HOME", home.path());
        keep("XDG_CONFIG_HOME", nullptr);
    }

    void TearDown() override {
        ShellTest::TearDown();
        for (const auto& [name, value] : previous) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
    }

    void keep(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        previous.emplace_back(name, old ? old : "");
        setenv(name, value.c_str(), 1);
    }
    void keep(const char* name, std::nullptr_t) {
        const char* old = std::getenv(name);
        previous.emplace_back(name, old ? old : "");
        unsetenv(name);
    }

    // The rightmost column in the notice's glyph rows that is lit, or -1.
    int rightmostLitColumn(int width, int height) {
        const int rows = 14 * height / 600;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * rows * 3));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, rows, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        int rightmost = -1;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < width; ++column) {
                const std::uint8_t* pixel = &pixels[static_cast<std::size_t>((row * width + column) * 3)];
                // The notice's yellow: red and green high, blue lower.
                if (pixel[0] > 128 && pixel[1] > 128 && pixel[2] < pixel[0] && column > rightmost) {
                    rightmost = column;
                }
            }
        }
        return rightmost;
    }

    TempDir home;
    std::vector<std::pair<std::string, std::string>> previous;
};

TEST_P(ScreenshotNotice, MakesTheMissingFolderAndShowsTheFileName) {
    const NoticeCase& row = GetParam();
    openWindow(false, row.width, row.height);
    const std::string pictures = home.path() + "/" + row.picturesUnderHome;
    ASSERT_FALSE(pathExists(pictures));
    const POINT away{-100, -100};
    platform_seam::placeCursor(&away);
    shell().keys[VK_F12] = 1;
    drawFrameAsTheLoopDoes(*shell().currentScene);

    ASSERT_TRUE(std::filesystem::is_directory(screenshotFolder(pictures)))
        << "no folder made; the notice: " << SceneTestAccess::notice(*shell().currentScene);
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(screenshotFolder(pictures))) {
        saved.push_back(entry.path().filename().string());
    }
    ASSERT_EQ(saved.size(), 1u) << "one picture in the new folder";
    const std::string notice = SceneTestAccess::notice(*shell().currentScene);
    EXPECT_LE(notice.size(), glyphsAcross) << notice;
    EXPECT_EQ(notice.compare(0, 7, "saved: "), 0) << notice;
    ASSERT_GE(notice.size(), saved[0].size() + 1);
    EXPECT_EQ(notice.substr(notice.size() - saved[0].size() - 1), "/" + saved[0]) << "the file name whole: " << notice;
    EXPECT_EQ(notice.find("...") != std::string::npos, row.shortened) << notice;
    if (!row.shortened) {
        EXPECT_EQ(notice, "saved: " + screenshotFolder(pictures) + "/" + saved[0]);
    }
    // Drawn inside the window; a shortened one reaches across most of it.
    const int rightmost = rightmostLitColumn(row.width, row.height);
    EXPECT_GT(rightmost, 0) << "no notice drawn";
    EXPECT_LT(rightmost, row.width - 1) << "the notice runs out of the window";
    if (row.shortened) {
        EXPECT_GT(rightmost, row.width * 9 / 10) << "the shortened notice uses the width it has";
    }
}

const std::string deepFolders = "a-folder-with-a-long-name/and-another-one-inside-it/and-a-third/and-a-fourth/Pictures";

INSTANTIATE_TEST_SUITE_P(
    Folders, ScreenshotNotice,
    ::testing::Values(NoticeCase{"short_800x600", "Pictures", 800, 600, false},
                      NoticeCase{"long_800x600", deepFolders.c_str(), 800, 600, true},
                      NoticeCase{"long_640x480", deepFolders.c_str(), 640, 480, true},
                      NoticeCase{"long_1000x700", deepFolders.c_str(), 1000, 700, true}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

}  // namespace
