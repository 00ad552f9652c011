// A scene built for an OpenGL ES 2.0 context makes none of the calls ES
// lacks, from its start through every view with the inspector, the help
// overlay and a notice, at two sizes; and draws the pixels the desktop
// scene draws with its shaders. Mesa's desktop context takes either, so the
// calls are caught on their way to it.
#include "es_context/fixed_function_log.h"
#include "platform/opengl.h"
#include "platform/sdl/test_seam.h"
#include "scene/scene.h"
#include "shell/shell.h"
#include "support/kept_picture.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr float fixedRate = 60.0f;

// A state of the frame, the pointer on a square of its view (in an
// 800 x 600 frame from the top left, scaled to the frame's size).
struct FrameState {
    const char* name;
    View view;
    bool inspector;
    bool help;
    bool notice;
    int width, height;
    int pointerX, pointerY;
};
const FrameState frameStates[] = {
    {"combinations", View::combinations, false, false, false, 800, 600, 138, 422},
    {"combinations-inspector", View::combinations, true, false, false, 800, 600, 138, 422},
    {"grid-help", View::grid, false, true, false, 800, 600, 340, 229},
    {"grid-inspector-notice", View::grid, true, false, true, 800, 600, 340, 229},
    {"combine-inspector", View::combine, true, false, false, 800, 600, 400, 199},
    {"combine-help-notice", View::combine, false, true, true, 512, 384, 400, 199},
    {"grid-inspector-small", View::grid, true, false, false, 512, 384, 340, 229},
};

std::string joined(const std::vector<std::string>& calls) {
    std::string text;
    for (std::size_t index = 0; index < calls.size() && index < 20; ++index) {
        text += calls[index] + "\n";
    }
    return text;
}

class EsContext : public OpenWindowTest {
protected:
    SceneSetup esSetup() const {
        const Settings& settings = shell().settings;
        SceneSetup setup{shell().windowHandle, settings.screenWidth, settings.screenHeight, false};
        setup.esContext = true;
        return setup;
    }

    // The state's frame, drawn twice (the inspector's panel copy is made in
    // the first) and read back; the frame's size as the state's.
    std::vector<std::uint8_t> frameOf(Scene& scene, const FrameState& state) {
        LastingChoices& lasting = shell().settings.lasting;
        lasting.inspectorShown = state.inspector;
        EXPECT_TRUE(scene.showView(state.view, lasting));
        Scene::Choices choices;
        choices.helpShown = state.help;
        scene.choose(choices);
        scene.resize(state.width, state.height);
        // The clock stands still, so that the notice's two seconds outlast
        // frames however slow (a first frame compiles its programs).
        platform_seam::ManualClock clock;
        platform_seam::installClock(&clock);
        if (state.notice) {
            SceneTestAccess::showNotice(scene, "a notice over the frame");
        }
        const POINT pointer{state.width * state.pointerX / 800, state.height * state.pointerY / 600};
        for (int frame = 0; frame < 2; ++frame) {
            scene.drawFrame({nullptr, nullptr, shell().settings.language, lasting, &pointer, fixedRate});
        }
        platform_seam::installClock(nullptr);
        glFinish();
        return backBufferPixels(0, 0, state.width, state.height);
    }

    // Every state's frame by the desktop scene of the window, with shaders.
    std::vector<std::vector<std::uint8_t>> desktopShaderFrames() {
        Scene& desktop = *shell().currentScene;
        EXPECT_EQ(desktop.chooseRenderer(RendererKind::shaders, shell().settings.lasting), nullptr);
        std::vector<std::vector<std::uint8_t>> frames;
        for (const FrameState& state : frameStates) {
            frames.push_back(frameOf(desktop, state));
        }
        shell().settings.lasting = LastingChoices{};
        return frames;
    }
};

TEST_F(EsContext, MakesNoCallEsLacksAndDrawsTheShadersFrames) {
    const std::vector<std::vector<std::uint8_t>> expected = desktopShaderFrames();
    shell().currentScene.reset();

    startFixedFunctionLog();
    std::unique_ptr<Scene> scene = Scene::create(esSetup());
    ASSERT_TRUE(scene) << "no scene for an ES context";
    std::vector<std::string> calls = stopFixedFunctionLog();
    // As the program chooses where contexts lack fixed function.
    shell().settings.lasting.renderer = RendererKind::shaders;
    EXPECT_TRUE(calls.empty()) << calls.size() << " calls ES lacks at the start, the first:\n" << joined(calls);

    for (std::size_t index = 0; index < std::size(frameStates); ++index) {
        const FrameState& state = frameStates[index];
        SCOPED_TRACE(state.name);
        startFixedFunctionLog();
        const std::vector<std::uint8_t> drawn = frameOf(*scene, state);
        calls = stopFixedFunctionLog();
        EXPECT_TRUE(calls.empty()) << calls.size() << " calls ES lacks in the frame, the first:\n" << joined(calls);
        if (state.inspector) {
            EXPECT_NE(scene->inspectorReadout().square.kind, ViewSquare::Kind::none) << "the read-backs were not drawn";
        }
        if (drawn != expected[index]) {
            ADD_FAILURE() << "the ES scene draws another frame than the desktop shaders: "
                          << keptPicture(std::string("es-") + state.name, drawn, state.width, state.height)
                          << " against "
                          << keptPicture(std::string("desktop-") + state.name, expected[index], state.width,
                                         state.height);
        }
    }
    EXPECT_EQ(shell().settings.lasting.renderer, RendererKind::shaders);

    startFixedFunctionLog();
    scene.reset();
    calls = stopFixedFunctionLog();
    EXPECT_TRUE(calls.empty()) << calls.size() << " calls ES lacks at the end, the first:\n" << joined(calls);
}

// X has no fixed function to switch to: it says so and the shaders go on
// drawing, the GLSL mark in the corner.
TEST_F(EsContext, XShowsThatThereIsNoFixedFunction) {
    shell().currentScene.reset();
    std::unique_ptr<Scene> scene = Scene::create(esSetup());
    ASSERT_TRUE(scene);
    LastingChoices& lasting = shell().settings.lasting;
    EXPECT_EQ(scene->chooseRenderer(RendererKind::shaders, lasting), nullptr);
    pressKey('X');
    startFixedFunctionLog();
    drawFrameAsTheLoopDoes(*scene);
    const std::vector<std::string> calls = stopFixedFunctionLog();
    releaseKey('X');
    EXPECT_TRUE(calls.empty()) << joined(calls);
    EXPECT_STREQ(SceneTestAccess::notice(*scene), "OpenGL ES 2.0 has no fixed function");
    EXPECT_EQ(lasting.renderer, RendererKind::shaders);
}

// Fixed function chosen before an ES scene (a start-up file's choice) is
// not drawn with: the frame says so, and the first renderer the context has
// draws it.
TEST_F(EsContext, AFixedFunctionChoiceFallsToTheShaders) {
    shell().currentScene.reset();
    std::unique_ptr<Scene> scene = Scene::create(esSetup());
    ASSERT_TRUE(scene);
    LastingChoices& lasting = shell().settings.lasting;
    lasting.renderer = RendererKind::fixedFunction;
    startFixedFunctionLog();
    drawFrameAsTheLoopDoes(*scene);
    const std::vector<std::string> calls = stopFixedFunctionLog();
    EXPECT_TRUE(calls.empty()) << joined(calls);
    EXPECT_STREQ(SceneTestAccess::notice(*scene), "OpenGL ES 2.0 has no fixed function");
    EXPECT_EQ(lasting.renderer, RendererKind::shaders);
}

}  // namespace
