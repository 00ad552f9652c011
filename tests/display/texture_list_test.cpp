// The texture list on its own, in a real context: its rows in order, the
// pictures it leaves out, and deleting what it made.
#include "scene/texture_list.h"
#include "shell/shell.h"
#include "support/shell_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A 4 x 4 picture of one grey, RGB or RGBA.
AddedPicture picture(const std::string& name, int channels) {
    AddedPicture added;
    added.name = name;
    added.picture = std::make_unique<Picture>();
    Picture& made = *added.picture;
    made.width = 4;
    made.height = 4;
    made.channels = channels;
    made.rowBytes = 4 * channels;
    // The closing parentheses zero the buffer, so the texels are black and in the RGBA case have
    // alpha 0. Rows are packed without padding: 12 bytes for 3 channels, 16 for 4, which makes 48
    // or 64 bytes in all.
    made.pixels.reset(new std::uint8_t[static_cast<std::size_t>(made.rowBytes) * 4]());
    return added;
}

// One whose file could not be read: a name and no picture.
AddedPicture unreadable(const std::string& name) {
    AddedPicture added;
    added.name = name;
    return added;
}

// The window is opened in SetUp because creating textures and asking glIsTexture need a current GL
// context. The lists themselves are locals of the tests.
class TextureListTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        openWindow(false);
    }
};

TEST_F(TextureListTest, TheCatalogueFillsTheFirstRowsInItsOrder) {
    TextureList list;
    // Fatal on failure, because the loop below asks for rows that would lie past the end of a list
    // that did not load.
    ASSERT_TRUE(list.loadCatalogue(shell().windowHandle));
    EXPECT_EQ(list.size(), static_cast<std::uint32_t>(textureCount));
    for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(textureCount); ++row) {
        EXPECT_TRUE(glIsTexture(list.textureAt(row))) << row;
        EXPECT_STREQ(list.nameAt(row), textureCatalogue[row]) << row;
        EXPECT_FALSE(list.hasAlpha(row)) << row;
    }
}

// Asking past the end is the caller's fault: a debug build stops and names
// it, a release build answers nothing rather than reading past the arrays.
TEST_F(TextureListTest, ARowPastTheEndStopsADebugBuild) {
    TextureList list;
    ASSERT_TRUE(list.loadCatalogue(shell().windowHandle));
    // The first value is one past the last catalogue row and catches an off-by-one check; the
    // second is the largest 32-bit row, which would wrap to 0 if a check added 1 to it.
    for (const std::uint32_t pastTheEnd : {static_cast<std::uint32_t>(textureCount), 0xFFFFFFFFu}) {
#ifdef NDEBUG
        EXPECT_EQ(list.textureAt(pastTheEnd), 0u) << pastTheEnd;
        EXPECT_STREQ(list.nameAt(pastTheEnd), "") << pastTheEnd;
        EXPECT_FALSE(list.hasAlpha(pastTheEnd)) << pastTheEnd;
#else
        // EXPECT_DEATH makes the call in a child process and matches the text against its error
        // output, so the list here survives for the next call.
        EXPECT_DEATH(list.textureAt(pastTheEnd), "a row of the texture list") << pastTheEnd;
        EXPECT_DEATH(list.nameAt(pastTheEnd), "a row of the texture list") << pastTheEnd;
        EXPECT_DEATH(list.hasAlpha(pastTheEnd), "a row of the texture list") << pastTheEnd;
#endif
    }
}

TEST_F(TextureListTest, PicturesFollowTheCatalogueAndTheUnreadableAreLeftOut) {
    TextureList list;
    ASSERT_TRUE(list.loadCatalogue(shell().windowHandle));
    std::vector<AddedPicture> pictures;
    // The unreadable picture stands first, so the test shows that it takes up no row: plain.bmp
    // gets row textureCount, not textureCount + 1.
    pictures.push_back(unreadable("broken.png"));
    pictures.push_back(picture("plain.bmp", 3));
    pictures.push_back(picture("masked.png", 4));

    const TextureList::Addition first = list.addPictures(pictures);
    EXPECT_FALSE(first.allMade);
    ASSERT_TRUE(first.firstRow.has_value());
    EXPECT_EQ(*first.firstRow, static_cast<std::uint32_t>(textureCount));
    EXPECT_EQ(list.picturesMade(), 2);
    EXPECT_EQ(list.size(), static_cast<std::uint32_t>(textureCount + 2));
    const struct {
        std::uint32_t row;
        const char* name;
        bool alpha;
    } rows[] = {
        {textureCount, "plain.bmp", false},
        {textureCount + 1, "masked.png", true},
    };
    for (const auto& row : rows) {
        EXPECT_TRUE(glIsTexture(list.textureAt(row.row))) << row.name;
        EXPECT_STREQ(list.nameAt(row.row), row.name);
        EXPECT_EQ(list.hasAlpha(row.row), row.alpha) << row.name;
    }

    // Pictures already looked at are not made again, the unreadable one included.
    const TextureList::Addition again = list.addPictures(pictures);
    EXPECT_TRUE(again.allMade);
    EXPECT_FALSE(again.firstRow.has_value());
    // The vector now holds four pictures and is passed whole. The fourth is the new one, so
    // allMade is true although broken.png is still in the vector, and its row follows the two made
    // earlier.
    pictures.push_back(picture("later.png", 3));
    const TextureList::Addition later = list.addPictures(pictures);
    EXPECT_TRUE(later.allMade);
    ASSERT_TRUE(later.firstRow.has_value());
    EXPECT_EQ(*later.firstRow, static_cast<std::uint32_t>(textureCount + 2));
    EXPECT_STREQ(list.nameAt(textureCount + 2), "later.png");
}

// No catalogue is loaded here, yet the pictures' rows still start at textureCount, as the name and
// size checks at the end show.
TEST_F(TextureListTest, AFullListLeavesTheRestOut) {
    TextureList list;
    std::vector<AddedPicture> pictures;
    // The <= makes one picture more than the limit, with indices 0 to maxAddedPictures; the last
    // of them is the one that finds no room.
    for (int index = 0; index <= maxAddedPictures; ++index) {
        pictures.push_back(picture("picture" + std::to_string(index) + ".png", 3));
    }
    const TextureList::Addition addition = list.addPictures(pictures);
    EXPECT_FALSE(addition.allMade);
    EXPECT_EQ(list.picturesMade(), maxAddedPictures);
    EXPECT_STREQ(list.nameAt(textureCount + maxAddedPictures - 1),
                 ("picture" + std::to_string(maxAddedPictures - 1) + ".png").c_str());
    EXPECT_EQ(list.size(), static_cast<std::uint32_t>(textureCount + maxAddedPictures)) << "nothing past the full list";
}

TEST_F(TextureListTest, ReleaseDeletesEveryTextureItMade) {
    TextureList list;
    ASSERT_TRUE(list.loadCatalogue(shell().windowHandle));
    std::vector<AddedPicture> pictures;
    pictures.push_back(picture("one.png", 3));
    pictures.push_back(picture("two.png", 4));
    list.addPictures(pictures);
    // The texture names are copied out before release(), so that GL can be asked about them
    // afterwards. The window is still open at that point, as glIsTexture needs.
    std::vector<GLuint> made;
    for (std::uint32_t row = 0; row < list.size(); ++row) {
        made.push_back(list.textureAt(row));
    }
    list.release();
    for (const GLuint texture : made) {
        EXPECT_FALSE(glIsTexture(texture)) << texture;
    }
}

}  // namespace
