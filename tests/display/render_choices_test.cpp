// A rendered frame takes S and H from its choices, not from the key table:
// the frame drawn with the choice is the frame drawn with the key held.
#include "platform/opengl.h"
#include "scene/scene.h"
#include "shell/shell.h"
#include "support/shell_fixture.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int frameWidth = 800;
constexpr int frameHeight = 600;
constexpr float fixedRate = 60.0f;
const POINT awayFromTheFrame{-100, -100};

struct HeldKeyCase {
    const char* name;
    bool swapped;  // S held, or chosen
    bool help;     // H held, or chosen
};

class RenderChoices : public ShellTest, public ::testing::WithParamInterface<HeldKeyCase> {
protected:
    std::vector<std::uint8_t> backBuffer() {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(frameWidth) * frameHeight * 3);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, frameWidth, frameHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // A frame with the keys of the shell's table, at a fixed rate so the HUD's figure matches.
    std::vector<std::uint8_t> frameWithKeys() {
        Shell& state = shell();
        state.currentScene->drawFrame({&state.keys, &state.keyPresses, state.settings.language,
                                       state.settings.lasting, &awayFromTheFrame, fixedRate});
        return backBuffer();
    }

    // A rendered frame: no keys, only the scene's choices.
    std::vector<std::uint8_t> renderedFrame() {
        Shell& state = shell();
        state.currentScene->drawFrame(
            {nullptr, nullptr, state.settings.language, state.settings.lasting, &awayFromTheFrame, fixedRate});
        return backBuffer();
    }
};

TEST_P(RenderChoices, DrawTheFrameOfTheKeysHeld) {
    const HeldKeyCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(openWindow(false, frameWidth, frameHeight));
    const std::vector<std::uint8_t> plain = renderedFrame();

    shell().keys['S'] = row.swapped ? 1 : 0;
    shell().keys['H'] = row.help ? 1 : 0;
    const std::vector<std::uint8_t> held = frameWithKeys();
    ASSERT_NE(held, plain) << "the keys held change nothing in the frame, so the comparison below shows nothing";

    // The table still says held: a rendered frame must not read it.
    Scene::Choices choices;
    choices.texturesSwapped = row.swapped;
    choices.helpShown = row.help;
    shell().currentScene->choose(choices);
    EXPECT_TRUE(renderedFrame() == held) << "the frame chosen is not the frame of the keys held";

    shell().currentScene->choose(Scene::Choices{});
    EXPECT_TRUE(renderedFrame() == plain) << "with the choices back at none the keys held still show";
}

INSTANTIATE_TEST_SUITE_P(HeldKeys, RenderChoices,
                         ::testing::Values(HeldKeyCase{"swap", true, false}, HeldKeyCase{"help", false, true},
                                           HeldKeyCase{"swap_and_help", true, true}),
                         [](const ::testing::TestParamInfo<HeldKeyCase>& info) { return info.param.name; });

}  // namespace
