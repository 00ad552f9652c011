// X in a real scene: the shaders draw the frame fixed function draws but for
// the HUD's mark, the inspector then shows and reads the fragment shader's
// lines, X again returns to fixed function; on a driver without the shading
// language X only says what is missing, in the user's language.
#include "scene/render/shader_renderer.h"
#include "scene/scene.h"
#include "shell/shell.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

class RendererChoice : public OpenWindowTest {
protected:
    void pressX() {
        pressKey('X');
        drawFrameAsTheLoopDoes(*shell().currentScene);
        releaseKey('X');
        EXPECT_FALSE(pressStillWaiting('X')) << "X acts once";
    }

    // A frame between the mark's and the notice's row and the frame-rate figure's row.
    std::vector<std::uint8_t> frameAboveTheLastRow() {
        drawFrameAsTheLoopDoes(*shell().currentScene);
        return backBufferPixels(0, 30, 800, 550);
    }
    static bool anyLit(const std::vector<std::uint8_t>& pixels) {
        for (const std::uint8_t byte : pixels) {
            if (byte != 0) {
                return true;
            }
        }
        return false;
    }
    // The mark's corner: the last text row from x 740 on.
    static std::vector<std::uint8_t> markCorner() { return backBufferPixels(740, 0, 60, 30); }
};

TEST_F(RendererChoice, XDrawsWithShadersMarkedGlslAndXAgainReturns) {
    Scene& scene = *shell().currentScene;
    for (const View view : {View::combinations, View::grid}) {
        SCOPED_TRACE(viewRow(view).name);
        SceneTestAccess::state(scene).viewBeneath = view;
        const std::vector<std::uint8_t> fixed = frameAboveTheLastRow();
        EXPECT_FALSE(anyLit(markCorner())) << "fixed function adds no mark";
        pressX();
        ASSERT_EQ(shell().settings.lasting.renderer, RendererKind::shaders);
        EXPECT_EQ(frameAboveTheLastRow(), fixed) << "the shaders draw fixed function's frame";
        EXPECT_TRUE(anyLit(markCorner())) << "no GLSL mark";
        pressX();
        EXPECT_EQ(shell().settings.lasting.renderer, RendererKind::fixedFunction);
        EXPECT_EQ(frameAboveTheLastRow(), fixed);
        EXPECT_FALSE(anyLit(markCorner()));
    }
}

// The panel's lines after the heading are the generator's lines for the
// square's state, and the readout says the shaders drew; fixed function's
// panel has none of them.
TEST_F(RendererChoice, TheInspectorShowsTheFragmentShadersLines) {
    Scene& scene = *shell().currentScene;
    shell().settings.lasting.inspectorShown = true;
    shell().settings.lasting.renderer = RendererKind::shaders;
    SceneTestAccess::state(scene).viewBeneath = View::grid;
    drawFrameWithPointerOver(scene, 540, 270, 600);
    const InspectorReadout& readout = SceneTestAccess::inspected(scene);
    ASSERT_EQ(readout.square.kind, ViewSquare::Kind::gridSquare);
    EXPECT_EQ(readout.renderer, RendererKind::shaders);
    EXPECT_TRUE(readout.agrees) << "the pixel the shaders drew is the equations' C";
    const std::optional<ShaderState> state = scene.inspectedShaderState();
    ASSERT_TRUE(state.has_value());
    const std::vector<std::string> expected = fragmentEquationLines(*state);
    ASSERT_FALSE(expected.empty());
    const InspectorText& text = SceneTestAccess::inspectorText(scene);
    const int heading = text.firstCallLine + text.callLineCount;
    ASSERT_LT(heading, text.lineCount);
    EXPECT_EQ(text.lines[heading].text, "fragment shader:");
    std::vector<std::string> shown;
    for (int line = heading + 1; line < text.lineCount - 1; ++line) {
        shown.push_back(text.lines[line].text);
    }
    EXPECT_EQ(shown, expected);

    shell().settings.lasting.renderer = RendererKind::fixedFunction;
    drawFrameWithPointerOver(scene, 540, 270, 600);
    const InspectorText& fixedText = SceneTestAccess::inspectorText(scene);
    EXPECT_EQ(fixedText.firstCallLine + fixedText.callLineCount, fixedText.lineCount - 1) << "only the copy hint";
    EXPECT_EQ(SceneTestAccess::inspected(scene).renderer, RendererKind::fixedFunction);
}

TEST_F(RendererChoice, WithoutTheShadingLanguageXSaysWhatIsMissingAndNothingElseChanges) {
    Scene& scene = *shell().currentScene;
    SceneTestAccess::hideShadingLanguage(scene);
    const std::vector<std::uint8_t> before = frameAboveTheLastRow();
    pressX();
    EXPECT_EQ(shell().settings.lasting.renderer, RendererKind::fixedFunction);
    EXPECT_STREQ(SceneTestAccess::notice(scene),
                 "shaders are not supported: no OpenGL 2.0 or GL_ARB_shading_language_100");
    EXPECT_EQ(frameAboveTheLastRow(), before);
    EXPECT_FALSE(anyLit(markCorner()));
    useEnglish(0);
    pressX();
    EXPECT_STREQ(SceneTestAccess::notice(scene),
                 "shadery nie su podporovane: chyba OpenGL 2.0 or GL_ARB_shading_language_100");
    EXPECT_EQ(shell().settings.lasting.renderer, RendererKind::fixedFunction);
}

}  // namespace
