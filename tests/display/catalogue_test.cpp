// The scene's load of the 28 catalogue textures: all of them from the shipped
// data, and a stop at the first one that fails.
#include "images/texture_catalogue.h"
#include "platform/opengl.h"
#include "scene/scene.h"
#include "shell/render_window.h"
#include "shell/shell.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"
#include "support/temp_dir.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Loads the textures through real scenes and asks OpenGL itself what became of them. Two tests use
// the shipped pictures; the other two switch to a temporary folder prepared without entry 5 and
// compare the message boxes as well. OpenGL answers only while a context is current, so the tests
// that look at textures keep the fixture's window open, even after the scene under test is
// destroyed.
constexpr int missingEntry = 5;

// A copy of the shipped data without catalogue entry 5. Every later entry is a
// text file, which ends the process with libjpeg's message if it is ever opened.
void writeDataMissingEntry5(const TempDir& folder) {
    folder.copyShippedData();
    // Ties the index to the file removed next: were the catalogue reordered, the wrong entry would
    // go missing. ASSERT only leaves this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(std::string(textureCatalogue[missingEntry]), "carrelage3.jpg");
    folder.remove("data/carrelage3.jpg");
    for (int index = missingEntry + 1; index < textureCount; ++index) {
        folder.write(std::string("data/") + textureCatalogue[index], "not a picture\n");
    }
}

const ExpectedBox missingJpegBox{"Unable to load JPG File!", "Error", MB_OK, true};
const ExpectedBox loadFailureBox{"Chyba na\xE8\xEDtania obr\xE1zka.", "data/carrelage3.jpg", MB_OK | MB_ICONERROR,
                                 false};

class Catalogue : public ShellTest {};

TEST_F(Catalogue, TheShippedDataGivesTwentyEightDistinctMipmappedTextures) {
    ASSERT_NO_FATAL_FAILURE(openWindow(false));
    const GLuint* textures = SceneTestAccess::textures(*shell().currentScene);
    const std::set<GLuint> distinct(textures, textures + textureCount);
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(textureCount));
    // The set counts zero like another name, so 28 distinct values alone would not rule out one
    // texture without a name.
    EXPECT_EQ(distinct.count(0), 0u);
    for (int index = 0; index < textureCount; ++index) {
        SCOPED_TRACE(textureCatalogue[index]);
        // Asked before the bind below, because binding a generated but unused name would itself
        // make it a texture.
        EXPECT_TRUE(glIsTexture(textures[index]));
        // Binding to another target than the texture's own is an error.
        glBindTexture(GL_TEXTURE_2D, textures[index]);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        GLint width = 0;
        GLint lastLevelWidth = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        // Each level halves the one before, so 256 reaches 1 at level 8 (256 / 2^8), the last of a
        // full chain.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 8, GL_TEXTURE_WIDTH, &lastLevelWidth);
        EXPECT_EQ(width, 256);
        EXPECT_EQ(lastLevelWidth, 1);
    }
}

TEST_F(Catalogue, AMissingEntryStopsTheLoadAndTheWindowFails) {
    const TempDir folder;
    ASSERT_NO_FATAL_FAILURE(writeDataMissingEntry5(folder));
    const WorkingDirectory inFolder(folder.path());
    EXPECT_FALSE(openRenderWindow("Layerfold", 800, 600, shell().settings.colorBits, false));
    // The third box comes from opening the window: the next test builds a scene directly and
    // expects only the first two.
    expectBoxes({missingJpegBox,
                 loadFailureBox,
                 {"Chyba pri vytvarani sceny.", "ERROR", MB_OK | MB_ICONEXCLAMATION, false}});
    EXPECT_FALSE(shell().currentScene);
    EXPECT_EQ(platform_seam::liveWindowCount(), 0);
}

TEST_F(Catalogue, EntriesBeforeTheMissingOneAreLoadedAndDeletedWithTheScene) {
    ASSERT_NO_FATAL_FAILURE(openWindow(false));
    const TempDir folder;
    ASSERT_NO_FATAL_FAILURE(writeDataMissingEntry5(folder));
    const WorkingDirectory inFolder(folder.path());
    // Outlives the inner block, so the names can still be checked after the scene is destroyed at
    // the block's end.
    std::vector<GLuint> loaded;
    {
        const Settings& settings = shell().settings;
        const std::unique_ptr<Scene> built =
            SceneTestAccess::build({shell().windowHandle, settings.screenWidth, settings.screenHeight, false});
        const Scene& scene = *built;
        EXPECT_FALSE(SceneTestAccess::complete(scene));
        expectBoxes({missingJpegBox, loadFailureBox});
        for (int index = 0; index < textureCount; ++index) {
            SCOPED_TRACE(textureCatalogue[index]);
            if (index < missingEntry) {
                EXPECT_TRUE(glIsTexture(SceneTestAccess::textures(scene)[index]));
                loaded.push_back(SceneTestAccess::textures(scene)[index]);
            } else {
                EXPECT_EQ(SceneTestAccess::textures(scene)[index], 0u);
            }
        }
    }
    for (const GLuint texture : loaded) {
        EXPECT_FALSE(glIsTexture(texture)) << texture;
    }
}

TEST_F(Catalogue, DestroyingTheSceneDeletesAllItsTextures) {
    ASSERT_NO_FATAL_FAILURE(openWindow(false));
    const GLuint* const textures = SceneTestAccess::textures(*shell().currentScene);
    // The names are copied first, since reset destroys the scene that holds them.
    const std::vector<GLuint> names(textures, textures + textureCount);
    shell().currentScene.reset();
    for (const GLuint texture : names) {
        EXPECT_FALSE(glIsTexture(texture)) << texture;
    }
}

}  // namespace
