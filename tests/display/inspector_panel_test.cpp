// Where the inspector's panel goes, read from the frame itself: over a grid
// of cross positions in every view and at two sizes, the frame with the
// inspector differs from the frame without it only outside the square under
// the cross and a box around the cross, and each of the view's texts is
// covered whole or not at all. With the cross in one quadrant the panel lies
// in the corner across from it, and a frame that shows the panel from its
// copy shows the same pixels as the frame that drew it.
#include "platform/opengl.h"
#include "scene/inspector/inspector_placement.h"
#include "scene/scene.h"
#include "scene/view_layout.h"
#include "shell/shell.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The cross's arms reach 4 to 6 units from its point, plus a unit's margin.
constexpr int crossReach = 7;

struct ViewCase {
    const char* name;
    bool grid;
    bool combine;
};
constexpr ViewCase viewCases[] = {
    {"combinations", false, false},
    {"grid", true, false},
    {"combine", false, true},
};

struct PixelBox {
    int left, bottom, right, top;  // inclusive
    bool holds(int x, int y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

class InspectorPanel : public ShellTest {
protected:
    void open(int width, int height) {
        shell().settings.colorBits = 24;
        shell().settings.screenWidth = width;
        shell().settings.screenHeight = height;
        openWindow(false, width, height);
        frameWidth = width;
        frameHeight = height;
    }

    // One frame with the pointer over this pixel (rows from the bottom),
    // read back whole.
    std::vector<std::uint8_t> frameWithPointerAt(int pixelX, int pixelY, bool inspector) {
        shell().settings.lasting.inspectorShown = inspector;
        const POINT pointer{pixelX, frameHeight - 1 - pixelY};
        Shell& state = shell();
        state.currentScene->drawFrame({&state.keys, &state.keyPresses, state.settings.language,
                                       state.settings.lasting, &pointer, 60.0f});
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(frameWidth) * frameHeight * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // The pixels a box of the drawing space touches: pixel p spans [p, p + 1).
    PixelBox toPixels(float left, float bottom, float right, float top) const {
        const float toX = static_cast<float>(frameWidth) / 800.0f;
        const float toY = static_cast<float>(frameHeight) / 600.0f;
        return {static_cast<int>(std::floor(left * toX)), static_cast<int>(std::floor(bottom * toY)),
                static_cast<int>(std::ceil(right * toX)) - 1, static_cast<int>(std::ceil(top * toY)) - 1};
    }

    int frameWidth = 800;
    int frameHeight = 600;
};

// Drawn by the shaders the panel holds the fragment shader's lines too, and
// the HUD its mark: the same rules hold. A case per renderer and size, as
// each is some 400 frames with their read-backs.
struct PlacementCase {
    RendererKind renderer;
    int width, height;
};

class InspectorPanelPlacement : public InspectorPanel, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(InspectorPanelPlacement, NeverCoversTheSquareUnderTheCrossNorTheCross) {
    const RendererKind renderer = GetParam().renderer;
    const struct {
        int width, height;
    } size = {GetParam().width, GetParam().height};
    shell().settings.lasting.renderer = renderer;
    ASSERT_NO_FATAL_FAILURE(open(size.width, size.height));
    for (const ViewCase& view : viewCases) {
        SceneTestAccess::state(*shell().currentScene).viewBeneath = view.grid ? View::grid : View::combinations;
        shell().settings.lasting.lastingView = view.combine ? std::optional<View>(View::combine) : std::nullopt;
        // Cross positions in drawing units: a grid, and the places where
        // a tall panel used to cover the combine view's squares.
        std::vector<std::pair<float, float>> points = {{470.0f, 270.0f}, {466.0f, 306.0f}};
        for (float y = 8.0f; y < 600.0f; y += 53.0f) {
            for (float x = 8.0f; x < 800.0f; x += 67.0f) {
                points.emplace_back(x, y);
            }
        }
        for (const auto& [x, y] : points) {
            const int pixelX = static_cast<int>(x * size.width / 800.0f);
            const int pixelY = static_cast<int>(y * size.height / 600.0f);
            SCOPED_TRACE(::testing::Message() << rendererRow(renderer).name << ", " << size.width << " x "
                                              << size.height << ", " << view.name << ", pointer over pixel "
                                              << pixelX << ", " << pixelY);
            const std::vector<std::uint8_t> shown = frameWithPointerAt(pixelX, pixelY, true);
            const ViewSquare square = SceneTestAccess::inspected(*shell().currentScene).square;
            const FrameTexts texts = SceneTestAccess::frameTexts(*shell().currentScene);
            // The HUD's 15 texts and the view's labels, so that the check of
            // each text below has them all to look at.
            EXPECT_GE(texts.count, 26) << "the frame's texts were not kept for the panel";
            const std::vector<std::uint8_t> plain = frameWithPointerAt(pixelX, pixelY, false);

            const SceneState& state = SceneTestAccess::state(*shell().currentScene);
            const auto crossX = static_cast<float>(state.cursorX);
            const auto crossY = static_cast<float>(state.cursorY);
            const PixelBox cross = toPixels(crossX - crossReach, crossY - crossReach, crossX + crossReach,
                                            crossY + crossReach);
            PixelBox onSquare = {1, 1, 0, 0};
            if (square.kind != ViewSquare::Kind::none) {
                const SquarePlace& place = square.place;
                onSquare = toPixels(static_cast<float>(place.x), static_cast<float>(place.y),
                                    static_cast<float>(place.x + place.side),
                                    static_cast<float>(place.y + place.side));
            }
            int panelPixels = 0;
            int covered = 0;
            int firstCoveredX = -1;
            int firstCoveredY = -1;
            for (int row = 0; row < size.height; ++row) {
                for (int column = 0; column < size.width; ++column) {
                    const std::size_t at = (static_cast<std::size_t>(row) * size.width + column) * 4;
                    if (std::equal(&shown[at], &shown[at + 3], &plain[at])) {
                        continue;
                    }
                    ++panelPixels;
                    if (cross.holds(column, row) || onSquare.holds(column, row)) {
                        if (covered++ == 0) {
                            firstCoveredX = column;
                            firstCoveredY = row;
                        }
                    }
                }
            }
            EXPECT_GT(panelPixels, 1000) << "no panel drawn";
            // A text's pixels well inside its box (a turned label's box
            // holds background too, which a panel may cover or not).
            for (int index = 0; index < texts.count; ++index) {
                const TextBox& text = texts.boxes[index];
                const PixelBox inner = toPixels(text.x + 1.0f, text.y + 1.0f, text.x + text.width - 1.0f,
                                                text.y + text.height - 1.0f);
                int changed = 0;
                int kept = 0;
                for (int row = std::max(inner.bottom, 0); row <= std::min(inner.top, size.height - 1); ++row) {
                    for (int column = std::max(inner.left, 0); column <= std::min(inner.right, size.width - 1);
                         ++column) {
                        const std::size_t at = (static_cast<std::size_t>(row) * size.width + column) * 4;
                        ++(std::equal(&shown[at], &shown[at + 3], &plain[at]) ? kept : changed);
                    }
                }
                EXPECT_TRUE(changed == 0 || kept == 0)
                    << "the panel cuts the text at " << text.x << ", " << text.y << ": " << changed
                    << " of its pixels covered, " << kept << " not";
            }
            EXPECT_EQ(covered, 0) << "the panel covers " << covered << " pixels of the square or the cross, "
                                  << "the first at " << firstCoveredX << ", " << firstCoveredY;
            if (covered != 0) {
                return;
            }
        }
    }
    closeWindow();
}

INSTANTIATE_TEST_SUITE_P(InspectorPanelAt, InspectorPanelPlacement,
                         ::testing::Values(PlacementCase{RendererKind::fixedFunction, 800, 600},
                                           PlacementCase{RendererKind::fixedFunction, 1024, 768},
                                           PlacementCase{RendererKind::shaders, 800, 600},
                                           PlacementCase{RendererKind::shaders, 1024, 768}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             return std::string(rendererRow(info.param.renderer).name) +
                                    std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The smallest box holding every pixel that differs between two frames,
// leaving out `skip` (the cross, drawn over the panel's corner of the frame
// only when the cross is there); empty (left > right) when none does.
PixelBox changedBox(const std::vector<std::uint8_t>& shown, const std::vector<std::uint8_t>& plain, int width,
                    int height, const PixelBox& skip) {
    PixelBox box{width, height, -1, -1};
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::size_t at = (static_cast<std::size_t>(row) * width + column) * 4;
            if (skip.holds(column, row) || std::equal(&shown[at], &shown[at + 3], &plain[at])) {
                continue;
            }
            box = {std::min(box.left, column), std::min(box.bottom, row), std::max(box.right, column),
                   std::max(box.top, row)};
        }
    }
    return box;
}

// With the cross over a small grid square in one quadrant, the whole panel
// goes to the corner across from it: its pixels reach that corner's two
// edges of the frame and neither of the others.
TEST_F(InspectorPanel, GoesToTheCornerAcrossFromTheCrossInEachQuadrant) {
    const struct {
        const char* quadrant;
        float x, y;
        bool panelRight, panelTop;
    } rows[] = {
        {"lower left, grid row 3 column 0", 240.0f, 170.0f, true, true},
        {"lower right, grid row 3 column 4", 640.0f, 170.0f, false, true},
        {"upper left, grid row 0 column 0", 240.0f, 470.0f, true, false},
        {"upper right, grid row 0 column 4", 640.0f, 470.0f, false, false},
    };
    for (const auto& size : {std::pair{800, 600}, std::pair{1024, 768}}) {
        ASSERT_NO_FATAL_FAILURE(open(size.first, size.second));
        SceneTestAccess::state(*shell().currentScene).viewBeneath = View::grid;
        for (const auto& row : rows) {
            SCOPED_TRACE(::testing::Message() << size.first << " x " << size.second << ", cross " << row.quadrant);
            const int pixelX = static_cast<int>(row.x * frameWidth / 800.0f);
            const int pixelY = static_cast<int>(row.y * frameHeight / 600.0f);
            const std::vector<std::uint8_t> shown = frameWithPointerAt(pixelX, pixelY, true);
            ASSERT_EQ(SceneTestAccess::inspected(*shell().currentScene).square.kind, ViewSquare::Kind::gridSquare);
            const std::vector<std::uint8_t> plain = frameWithPointerAt(pixelX, pixelY, false);
            const PixelBox cross = toPixels(row.x - crossReach, row.y - crossReach, row.x + crossReach,
                                            row.y + crossReach);
            const PixelBox panel = changedBox(shown, plain, frameWidth, frameHeight, cross);
            ASSERT_LE(panel.left, panel.right) << "no panel drawn";
            const bool atLeft = panel.left == 0;
            const bool atRight = panel.right == frameWidth - 1;
            const bool atBottom = panel.bottom == 0;
            const bool atTop = panel.top == frameHeight - 1;
            EXPECT_TRUE(row.panelRight ? atRight && !atLeft : atLeft && !atRight)
                << "the panel spans pixels " << panel.left << " to " << panel.right << " across, expected at the "
                << (row.panelRight ? "right" : "left") << " edge only";
            EXPECT_TRUE(row.panelTop ? atTop && !atBottom : atBottom && !atTop)
                << "the panel spans rows " << panel.bottom << " to " << panel.top << ", expected at the "
                << (row.panelTop ? "top" : "bottom") << " edge only";
        }
        closeWindow();
    }
}

// A frame in the state of the one before shows the panel from that frame's
// copy: it must be the same pixels, whole, at each size and when the panel
// is split in two (the combine view with the cross at 470, 270).
TEST_F(InspectorPanel, AFrameThatReusesThePanelShowsItAsTheFrameThatDrewIt) {
    const struct {
        const char* name;
        int width, height;
        bool grid, combine;
        float x, y;
    } cases[] = {
        {"800 x 600, addition", 800, 600, false, false, 400.0f, 100.0f},
        {"1024 x 768, grid", 1024, 768, true, false, 340.0f, 250.0f},
        {"800 x 600, combine view, split panel", 800, 600, false, true, 470.0f, 270.0f},
        {"1024 x 768, combine view, split panel", 1024, 768, false, true, 470.0f, 270.0f},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(open(row.width, row.height));
        SceneTestAccess::state(*shell().currentScene).viewBeneath = row.grid ? View::grid : View::combinations;
        shell().settings.lasting.lastingView = row.combine ? std::optional<View>(View::combine) : std::nullopt;
        const int pixelX = static_cast<int>(row.x * frameWidth / 800.0f);
        const int pixelY = static_cast<int>(row.y * frameHeight / 600.0f);
        const std::vector<std::uint8_t> drawn = frameWithPointerAt(pixelX, pixelY, true);
        ASSERT_FALSE(SceneTestAccess::panelCopyAtHand(*shell().currentScene)) << "the first frame must draw the panel";
        if (row.combine) {
            ASSERT_EQ(SceneTestAccess::inspectorPanel(*shell().currentScene).partCount, 2)
                << "the case is meant to split the panel";
        }
        const std::vector<std::uint8_t> reused = frameWithPointerAt(pixelX, pixelY, true);
        ASSERT_TRUE(SceneTestAccess::panelCopyAtHand(*shell().currentScene))
            << "the second frame did not reuse the panel";
        int differing = 0;
        int firstX = -1;
        int firstY = -1;
        for (int y = 0; y < frameHeight; ++y) {
            for (int x = 0; x < frameWidth; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * frameWidth + x) * 4;
                if (!std::equal(&drawn[at], &drawn[at + 3], &reused[at]) && differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
        EXPECT_EQ(differing, 0) << "the reusing frame differs from the drawing one in " << differing
                                << " pixels, the first at " << firstX << ", " << firstY;
        closeWindow();
    }
}

}  // namespace
