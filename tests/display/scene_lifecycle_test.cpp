// The scene's construction, render state and size handling in a real context.
#include "platform/opengl.h"
#include "scene/extension_probe.h"
#include "scene/scene.h"
#include "shell/shell.h"
#include "shell/window_procedure.h"
#include "support/shell_fixture.h"
#include "support/scene_access.h"

#include <array>

namespace {

// Checks, against a live OpenGL context, what the scene sets up when it is built, how it answers
// size messages and what its teardown undoes. The tests open a window through the ShellTest
// fixture, which leaves the scene in shell().currentScene, and then compare what glGet calls or
// the scene's test access report. The helpers need a current context, so they may run only between
// openWindow and the end of the scene. Window messages are passed straight to handleWindowMessage,
// so their effect can be checked on the next line.
std::array<GLint, 4> viewport() {
    std::array<GLint, 4> box{};
    glGetIntegerv(GL_VIEWPORT, box.data());
    return box;
}

std::array<GLfloat, 4> lightValue(GLenum name) {
    std::array<GLfloat, 4> value{};
    glGetLightfv(GL_LIGHT0, name, value.data());
    return value;
}

// Asks for GL_FRONT because glGetMaterialfv accepts one face at a time.
std::array<GLfloat, 4> materialValue(GLenum name) {
    std::array<GLfloat, 4> value{};
    glGetMaterialfv(GL_FRONT, name, value.data());
    return value;
}

class SceneLifecycle : public ShellTest {};

TEST_F(SceneLifecycle, ProbeFindsBothExtensionsAndTheirEntryPoints) {
    openWindow(false);
    // Fatal, because the next line dereferences the scene.
    ASSERT_TRUE(shell().currentScene);
    EXPECT_TRUE(SceneTestAccess::capabilities(*shell().currentScene).multitexture());
    EXPECT_NE(arb::glActiveTextureARB, nullptr);
    EXPECT_NE(arb::glMultiTexCoord2fARB, nullptr);
}

TEST_F(SceneLifecycle, ConstructionSetsTheDefaults) {
    openWindow(false);
    const Scene& scene = *shell().currentScene;
    EXPECT_FLOAT_EQ(SceneTestAccess::state(scene).framesPerSecond, 200.0f);
    EXPECT_FALSE(SceneTestAccess::state(scene).lightingOn);
    EXPECT_EQ(SceneTestAccess::state(scene).viewBeneath, View::combinations);
    EXPECT_EQ(SceneTestAccess::state(scene).selectedSlot, 1);
    // The same numbers, 2 and 24, pick the scene's textures in shader_renderer_test.cpp's
    // TestTextures.
    EXPECT_EQ(SceneTestAccess::state(scene).slotTexture[0], 2u);
    EXPECT_EQ(SceneTestAccess::state(scene).slotTexture[1], 24u);
    EXPECT_FLOAT_EQ(SceneTestAccess::state(scene).slotAlpha[0], 1.0f);
    EXPECT_FLOAT_EQ(SceneTestAccess::state(scene).slotAlpha[1], 0.8f);
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_FLOAT_EQ(SceneTestAccess::state(scene).slotRed[slot], 1.0f);
        EXPECT_FLOAT_EQ(SceneTestAccess::state(scene).slotGreen[slot], 1.0f);
        EXPECT_FLOAT_EQ(SceneTestAccess::state(scene).slotBlue[slot], 1.0f);
    }
}

TEST_F(SceneLifecycle, RenderStateIsSetOnce) {
    openWindow(false);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // The light is on while lighting as a whole is off, so enabling GL_LIGHTING is enough to light
    // a square.
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));
    // With colour material off, glColor leaves the material alone, and lit drawing uses the
    // material values checked below.
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    GLint value = 0;
    glGetIntegerv(GL_SHADE_MODEL, &value);
    EXPECT_EQ(value, GL_SMOOTH);
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &value);
    EXPECT_EQ(value, GL_NICEST);
    // Drawing code may call glLoadIdentity without choosing a matrix first; any other mode here
    // would make it wipe the projection.
    glGetIntegerv(GL_MATRIX_MODE, &value);
    EXPECT_EQ(value, GL_MODELVIEW);

    // Starts at ones so that a query that wrote nothing could not pass for the expected zeros.
    GLfloat clear[4] = {1, 1, 1, 1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    // The inner parentheses keep the commas of the template arguments and braces from splitting
    // the macro's arguments.
    EXPECT_EQ((std::array<GLfloat, 4>{clear[0], clear[1], clear[2], clear[3]}), (std::array<GLfloat, 4>{0, 0, 0, 0}));
    GLfloat depth = 0;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    EXPECT_FLOAT_EQ(depth, 1.0f);
    GLfloat ambient[4] = {};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    EXPECT_EQ((std::array<GLfloat, 4>{ambient[0], ambient[1], ambient[2], ambient[3]}),
              (std::array<GLfloat, 4>{0.3f, 0.3f, 0.3f, 1.0f}));
    EXPECT_EQ(lightValue(GL_DIFFUSE), (std::array<GLfloat, 4>{1.5f, 1.5f, 1.5f, 1.0f}));
    // With w at 0 this is a direction, held in eye space after the modelview matrix was applied;
    // reading it back unchanged shows that the matrix did not turn or scale it.
    EXPECT_EQ(lightValue(GL_POSITION), (std::array<GLfloat, 4>{1.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(lightValue(GL_SPECULAR), (std::array<GLfloat, 4>{1.0f, 1.0f, 1.0f, 1.0f})) << "left at its default";
    EXPECT_EQ(materialValue(GL_AMBIENT), (std::array<GLfloat, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(materialValue(GL_DIFFUSE), (std::array<GLfloat, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(materialValue(GL_SPECULAR), (std::array<GLfloat, 4>{0.9f, 0.9f, 0.9f, 1.0f}));
    GLfloat shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    // 128 is the largest shininess fixed-function OpenGL accepts.
    EXPECT_FLOAT_EQ(shininess, 128.0f);
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ((std::array<GLfloat, 4>{colour[0], colour[1], colour[2], colour[3]}),
              (std::array<GLfloat, 4>{1, 1, 1, 1}));
}

TEST_F(SceneLifecycle, DrawingSpaceIs800By600WhateverTheWindowSize) {
    // One size larger than 800 by 600 and one narrower with another aspect ratio, so a projection
    // taken from the window would show.
    for (const auto& size : {std::pair{1024, 768}, std::pair{300, 600}}) {
        openWindow(false, size.first, size.second);
        EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, size.first, size.second}));
        GLfloat projection[16] = {};
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        // An orthographic projection in column-major order: x = 0 gives -1, and x = 800 gives 800
        // * 2 / 800 - 1 = 1. Elements 12 and 13 hold the -1 offsets.
        EXPECT_FLOAT_EQ(projection[0], 2.0f / 800.0f);
        EXPECT_FLOAT_EQ(projection[5], 2.0f / 600.0f);
        EXPECT_FLOAT_EQ(projection[10], -1.0f);
        EXPECT_FLOAT_EQ(projection[12], -1.0f);
        EXPECT_FLOAT_EQ(projection[13], -1.0f);
        closeWindow();
    }
}

TEST_F(SceneLifecycle, InAWindowTheInitialViewportIsTheClientAreaNotTheSetting) {
    // Set before the window opens and different from its 640 by 480, so a viewport taken from the
    // settings would be caught.
    shell().settings.screenWidth = 1000;
    shell().settings.screenHeight = 700;
    openWindow(false, 640, 480);
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 640, 480}));
}

TEST_F(SceneLifecycle, InFullScreenTheInitialViewportIsTheRequestedMode) {
    shell().settings.screenWidth = 640;
    shell().settings.screenHeight = 400;
    // Makes the mode change report success whatever the display supports, so the requested 640 by
    // 400 counts as granted.
    platform_seam::forceDisplayChangeResult(DISP_CHANGE_SUCCESSFUL);
    openWindow(true, 800, 600);
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 640, 400}));
}

TEST_F(SceneLifecycle, SizeMessagesReachTheSceneIncludingMinimisedZero) {
    openWindow(false);
    // A height of 0 is expected to come back as 1, while a width of 0 stays 0.
    struct Row {
        int width, height;
        std::array<GLint, 4> viewport;
    } rows[] = {{640, 0, {0, 0, 640, 1}}, {0, 480, {0, 0, 0, 480}}, {0, 0, {0, 0, 0, 1}}, {1024, 768, {0, 0, 1024, 768}}};
    for (const Row& row : rows) {
        // WM_SIZE carries the width in the low word and the height in the high word: 1024 by 768
        // is (768 << 16) | 1024.
        handleWindowMessage(shell().windowHandle, WM_SIZE, SIZE_RESTORED, (row.height << 16) | row.width);
        EXPECT_EQ(viewport(), row.viewport) << row.width << " x " << row.height;
    }
    // The high word of wParam marks the window as minimised. The size message that follows must
    // still reach the scene while the shell is inactive; the last row left 1024 by 768, so an
    // ignored message would show.
    handleWindowMessage(shell().windowHandle, WM_ACTIVATE, WA_INACTIVE | (WPARAM{1} << 16), 0);
    EXPECT_FALSE(shell().active);
    handleWindowMessage(shell().windowHandle, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 0, 1}));
}

TEST_F(SceneLifecycle, TeardownShowsTheCursor) {
    openWindow(false);
    EXPECT_FALSE(platform_seam::cursorVisible());
    // Ends the scene while its window is still open, so the cursor's return comes from the scene's
    // teardown and not from closing the window.
    shell().currentScene.reset();
    EXPECT_TRUE(platform_seam::cursorVisible());
}

TEST_F(SceneLifecycle, CloseRequestsFromTheSystemBecomeTheQuitMessage) {
    openWindow(false);
    // The close command of the system menu, and Alt+F4, where bit 29 of lParam says that Alt is
    // held.
    struct Row {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } rows[] = {{WM_SYSCOMMAND, SC_CLOSE, 0}, {WM_SYSKEYDOWN, VK_F4, LPARAM{1} << 29}};
    for (const Row& row : rows) {
        MSG message{};
        // Empties the queue first, so a quit message found later was posted by this row.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        handleWindowMessage(shell().windowHandle, row.message, row.wParam, row.lParam);
        bool quitPosted = false;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Stays true once the quit message is seen, while the loop drains the rest; wParam is
            // the exit code.
            quitPosted = quitPosted || (message.message == WM_QUIT && message.wParam == 0);
        }
        EXPECT_TRUE(quitPosted) << std::hex << row.message;
        EXPECT_EQ(platform_seam::liveWindowCount(), 1) << "the window stays until the loop ends";
    }
}

}  // namespace
