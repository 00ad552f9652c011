// The inspector's panel draws every line whole: with the cross on each square
// of the grid, the combinations and the combine view, in English and Slovak,
// drawn by fixed function and by the shaders, the pieces the panel's layout
// draws join to its text's lines; the units' equations are the JSON's and
// the shader lines the generator's, each in full; every piece fits the
// panel's columns and its box; and the last character of each piece shows on
// the frame. At two window sizes, so the panel's width in pixels differs;
// the text scales are the layout's unit test's.
#include "platform/opengl.h"
#include "scene/inspector/inspector_json.h"
#include "scene/inspector/inspector_placement.h"
#include "scene/render/renderer_table.h"
#include "scene/scene.h"
#include "scene/shaders/glsl_program.h"
#include "shell/shell.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"
#include "text/bitmap_font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

struct ViewCase {
    const char* name;
    View beneath;
    bool combine;
};
constexpr ViewCase viewCases[] = {
    {"grid", View::grid, false},
    {"combinations", View::combinations, false},
    {"combine", View::combinations, true},
};

// The panel's background, as the frame stores it.
constexpr std::uint8_t panelBackground[3] = {15, 15, 31};

class InspectorPanelLines : public ShellTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        frameWidth = GetParam().first;
        frameHeight = GetParam().second;
        shell().settings.colorBits = 24;
        shell().settings.screenWidth = frameWidth;
        shell().settings.screenHeight = frameHeight;
        ASSERT_NO_FATAL_FAILURE(openWindow(false, frameWidth, frameHeight));
        shell().settings.lasting.inspectorShown = true;
    }

    // One frame with the pointer over the pixel holding this point of the
    // drawing space, read back whole.
    void drawWithCrossAt(float x, float y) {
        const int pixelX = static_cast<int>(x * static_cast<float>(frameWidth) / 800.0f);
        const int pixelY = static_cast<int>(y * static_cast<float>(frameHeight) / 600.0f);
        const POINT pointer{pixelX, frameHeight - 1 - pixelY};
        Shell& state = shell();
        state.currentScene->drawFrame({&state.keys, &state.keyPresses, state.settings.language,
                                       state.settings.lasting, &pointer, 60.0f});
        pixels.resize(static_cast<std::size_t>(frameWidth) * frameHeight * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }

    // Whether any pixel wholly inside this box of the drawing space differs
    // from the panel's background.
    bool inkIn(float left, float bottom, float right, float top) const {
        const float toX = static_cast<float>(frameWidth) / 800.0f;
        const float toY = static_cast<float>(frameHeight) / 600.0f;
        for (int row = static_cast<int>(std::ceil(bottom * toY)); row < static_cast<int>(top * toY); ++row) {
            for (int column = static_cast<int>(std::ceil(left * toX)); column < static_cast<int>(right * toX);
                 ++column) {
                const std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(row) * frameWidth + column) * 4];
                if (!std::equal(pixel, pixel + 3, panelBackground)) {
                    return true;
                }
            }
        }
        return false;
    }

    int frameWidth = 0;
    int frameHeight = 0;
    std::vector<std::uint8_t> pixels;
};

// The units' lines the panel must show, from the readout's JSON: "unit 1
// GL_COMBINE: C = ..., A = ...".
std::vector<std::string> unitLinesFromJson(const std::string& json, Language language) {
    static const std::regex unit(R"re(\{"mode": "([^"]*)", "texture": "(?:[^"\\]|\\.)*", "rgb": "([^"]*)", "alpha": "([^"]*)"\})re");
    std::vector<std::string> lines;
    int index = 0;
    for (auto found = std::sregex_iterator(json.begin(), json.end(), unit); found != std::sregex_iterator();
         ++found, ++index) {
        lines.push_back(std::string(language == Language::english ? "unit " : "jednotka ") + std::to_string(index) +
                        " " + (*found)[1].str() + ": " + (*found)[2].str() + ", " + (*found)[3].str());
    }
    return lines;
}

// The centre of each square.
std::vector<std::pair<float, float>> crossPlaces(const ViewSquares& squares) {
    std::vector<std::pair<float, float>> places;
    for (int index = 0; index < squares.count; ++index) {
        const SquarePlace& place = squares.squares[index].identity.place;
        places.emplace_back(static_cast<float>(place.x) + static_cast<float>(place.side) / 2.0f,
                            static_cast<float>(place.y) + static_cast<float>(place.side) / 2.0f);
    }
    return places;
}

bool holdsLine(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

TEST_P(InspectorPanelLines, EveryEquationAndShaderLineIsDrawnWholeWithinThePanel) {
    Scene& scene = *shell().currentScene;
    std::set<int> partCountsSeen;
    int wrappedLines = 0;
    int squaresSeen = 0;
    for (const ViewCase& view : viewCases) {
        SceneTestAccess::state(scene).viewBeneath = view.beneath;
        shell().settings.lasting.lastingView = view.combine ? std::optional<View>(View::combine) : std::nullopt;
        drawWithCrossAt(400.0f, 300.0f);
        const ViewSquares squares = SceneTestAccess::viewSquares(scene);
        ASSERT_GT(squares.count, 2) << view.name << ": the view made no squares";
        for (const RendererKind renderer : {RendererKind::fixedFunction, RendererKind::shaders}) {
            shell().settings.lasting.renderer = renderer;
            for (const Language language : {Language::english, Language::slovak}) {
                shell().settings.language = language;
                for (const auto& [crossX, crossY] : crossPlaces(squares)) {
                    SCOPED_TRACE(::testing::Message()
                                 << frameWidth << " x " << frameHeight << ", " << view.name << ", "
                                 << rendererRow(renderer).name << ", "
                                 << (language == Language::english ? "English" : "Slovak") << ", cross at "
                                 << crossX << ", " << crossY);
                    drawWithCrossAt(crossX, crossY);
                    const InspectorReadout& readout = SceneTestAccess::inspected(scene);
                    ASSERT_NE(readout.square.kind, ViewSquare::Kind::none) << "the cross found no square";
                    ASSERT_EQ(readout.renderer, renderer);
                    ++squaresSeen;
                    const InspectorText& text = SceneTestAccess::inspectorText(scene);
                    const PanelLayout& layout = SceneTestAccess::inspectorPanel(scene);

                    // The pieces, part by part, are the text's lines in order.
                    std::vector<std::string> joined(static_cast<std::size_t>(text.lineCount));
                    int nextPiece = 0;
                    for (int part = 0; part < layout.partCount; ++part) {
                        const PanelPart& panelPart = layout.parts[part];
                        ASSERT_EQ(panelPart.firstLine, nextPiece) << "part " << part << " skips or repeats pieces";
                        nextPiece += panelPart.lineCount;
                        const float advance = glyphAdvance * panelPart.textScale;
                        const PanelBox& box = panelPart.box;
                        EXPECT_TRUE(box.x >= 0.0f && box.x + box.width <= 800.0f)
                            << "part " << part << " reaches from " << box.x << " to " << box.x + box.width;
                        for (int piece = panelPart.firstLine; piece < panelPart.firstLine + panelPart.lineCount;
                             ++piece) {
                            const PanelLine& line = layout.lines[static_cast<std::size_t>(piece)];
                            const std::string shown(panelLineText(text, line));
                            joined[static_cast<std::size_t>(line.line)] += shown;
                            wrappedLines += line.continued ? 1 : 0;
                            EXPECT_LE(line.columns(), panelColumns) << "a piece wider than the panel: " << shown;
                            const float pieceLeft =
                                box.x + panelPadding + (line.continued ? panelContinuationIndent * advance : 0.0f);
                            const float pieceRight = pieceLeft + static_cast<float>(line.length) * advance;
                            EXPECT_LE(pieceRight, box.x + box.width - panelPadding + 0.01f)
                                << "a piece reaches past its box: " << shown;
                            // The last character that draws anything, where no
                            // other glyph reaches: right of the one before it.
                            const std::size_t last = shown.find_last_not_of(' ');
                            if (last == std::string::npos) {
                                continue;
                            }
                            const float cellLeft = pieceLeft + static_cast<float>(last) * advance;
                            const float penY = box.y + box.height - panelPadding -
                                               static_cast<float>(piece - panelPart.firstLine + 1) *
                                                   panelPart.lineHeight();
                            EXPECT_TRUE(inkIn(cellLeft + (16.0f - glyphAdvance) * panelPart.textScale, penY,
                                              cellLeft + 16.0f * panelPart.textScale,
                                              penY + panelPart.lineHeight()))
                                << "the last character of \"" << shown << "\" is not on the frame";
                        }
                    }
                    ASSERT_EQ(nextPiece, static_cast<int>(layout.lines.size())) << "pieces no part draws";
                    partCountsSeen.insert(layout.partCount);
                    for (int line = 0; line < text.lineCount; ++line) {
                        EXPECT_EQ(joined[static_cast<std::size_t>(line)], text.lines[static_cast<std::size_t>(line)].text)
                            << "line " << line << " is not drawn whole";
                    }

                    // The units' equations as the JSON has them, whole.
                    const std::vector<std::string> units = unitLinesFromJson(inspectorJson(readout), language);
                    ASSERT_FALSE(units.empty()) << inspectorJson(readout);
                    for (const std::string& unit : units) {
                        EXPECT_TRUE(holdsLine(joined, unit)) << "the panel does not show \"" << unit << "\"";
                    }
                    // The fragment shader's lines, whole, where the shaders
                    // drew; none where fixed function did.
                    const std::optional<ShaderState> program = scene.inspectedShaderState();
                    ASSERT_TRUE(program.has_value());
                    const std::vector<std::string> shaderLines = fragmentEquationLines(*program);
                    ASSERT_FALSE(shaderLines.empty());
                    for (const std::string& shaderLine : shaderLines) {
                        EXPECT_EQ(holdsLine(joined, shaderLine), renderer == RendererKind::shaders)
                            << "\"" << shaderLine << "\"";
                    }
                }
            }
        }
    }
    // What makes the test worth its frames: long lines that wrap, panels
    // whole and split.
    EXPECT_GT(squaresSeen, 100);
    EXPECT_GT(wrappedLines, 0) << "no line was long enough to wrap";
    EXPECT_EQ(partCountsSeen, (std::set<int>{1, 2})) << "the panel was not seen both whole and split";
}

INSTANTIATE_TEST_SUITE_P(InspectorPanelLinesAt, InspectorPanelLines,
                         ::testing::Values(std::pair<int, int>{800, 600}, std::pair<int, int>{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
