// The texture environment check: every view's squares in every run, drawn
// by the chosen renderer and judged pixel by pixel against the equations.
#include "scene/scene.h"

#include "scene/check/check_frames.h"
#include "scene/check/check_picture.h"
#include "scene/check/check_pictures.h"
#include "scene/check/check_runs.h"
#include "scene/check/renderer_comparison.h"
#include "scene/check/square_check.h"
#include "scene/render/shader_renderer.h"
#include "text/bitmap_font.h"
#include "text/picture_text.h"

#include <memory>
#include <new>

namespace {

// The view's squares as rows that could not be checked, and why.
void addUnchecked(const CheckFrames& frames, View view, const CheckRun& run, const char* reason,
                  CheckReport& report) {
    for (int index = 0; index < frames.squares.count; ++index) {
        SquareCheck check;
        check.square = frames.squares.squares[index];
        check.notCheckedBecause = reason;
        report.rows.push_back({view, run.lit, run.textures, check, nullptr});
    }
}

// The squares of every view in every run.
int squaresToCheck(std::uint32_t firstOwnRow, ViewSquares& squares) {
    int total = 0;
    for (int viewIndex = 0; viewIndex < viewCount; ++viewIndex) {
        for (int runIndex = 0; runIndex < checkRunCount; ++runIndex) {
            makeViewSquares(viewTable[viewIndex].view, checkRunInputs(checkRuns[runIndex], firstOwnRow), squares);
            total += squares.count;
        }
    }
    return total;
}

}  // namespace

bool Scene::check(RendererKind kind, bool withPictures, CheckReport& report,
                  const SquaresChecked& squaresChecked) {
    try {
        checkEveryView(kind, withPictures, report, squaresChecked);
    } catch (const std::bad_alloc&) {
        // The frames read back are seven of the viewport's size.
        const char* missing = nullptr;
        if (Renderer* drawing = rendererOf(kind, missing)) {
            drawing->setPlainMode();
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        report.rows.clear();
        report.rendererComparison.reset();
        return false;
    }
    return true;
}

void Scene::checkEveryView(RendererKind kind, bool withPictures, CheckReport& report,
                           const SquaresChecked& squaresChecked) {
    const char* missing = nullptr;
    Renderer* drawing = rendererOf(kind, missing);
    // Both renderers, where the driver has both, for their comparison.
    const char* eitherMissing = nullptr;
    Renderer* fixed = rendererOf(RendererKind::fixedFunction, eitherMissing);
    auto* shaders = dynamic_cast<ShaderRenderer*>(rendererOf(RendererKind::shaders, eitherMissing));
    if (fixed && shaders) {
        report.rendererComparison.emplace();
        report.rendererComparison->diagonal = shaders->quadDiagonal();
    }
    const std::uint32_t firstOwnRow = textureList.size();
    const bool ownPicturesMade = addPictures(checkPictures(), false);
    auto frames = std::make_unique<CheckFrames>();
    frames->width = viewportWidth;
    frames->height = viewportHeight;
    std::vector<std::uint8_t> predicted(static_cast<std::size_t>(viewportWidth) * viewportHeight * 4);
    // The pictures' labels are written with the font the scene draws with;
    // where it cannot be read again, the pictures go without them.
    const std::unique_ptr<PictureFont> labelFont = withPictures ? PictureFont::load(fontFile) : nullptr;
    const FrameSteps steps = capabilities.frameChannelSteps();
    const int total = squaresToCheck(firstOwnRow, frames->squares);
    for (int viewIndex = 0; viewIndex < viewCount; ++viewIndex) {
        const ViewRow& row = viewTable[viewIndex];
        for (int runIndex = 0; runIndex < checkRunCount; ++runIndex) {
            const CheckRun& run = checkRuns[runIndex];
            if (squaresChecked) {
                squaresChecked(static_cast<int>(report.rows.size()), total);
            }
            makeViewSquares(row.view, checkRunInputs(run, firstOwnRow), frames->squares);
            if (!drawing) {
                addUnchecked(*frames, row.view, run, missing, report);
                continue;
            }
            if (row.needsCombiner && !capabilities.combiner()) {
                addUnchecked(*frames, row.view, run, capabilities.missingCombiner(), report);
                continue;
            }
            if (run.ownPictures && !ownPicturesMade) {
                addUnchecked(*frames, row.view, run, "its RGBA pictures could not be made into textures", report);
                continue;
            }
            if (report.rendererComparison) {
                compareRenderers(*fixed, *shaders, frames->squares, row.placing, frames->width, frames->height,
                                 *report.rendererComparison);
            }
            glLoadIdentity();
            drawCheckFrames(*drawing, row.placing, textureList, capabilities.combiner(), *frames);
            for (int index = 0; index < frames->squares.count; ++index) {
                CheckRow checked{row.view, run.lit, run.textures,
                                 checkSquare(frames->squares.squares[index], *frames, textureList, steps, predicted),
                                 nullptr};
                if (withPictures && checked.check.verdict == CheckVerdict::wrong) {
                    checked.picture = squarePicture(checked.check, *frames, predicted, labelFont.get());
                }
                report.rows.push_back(std::move(checked));
            }
        }
    }
    if (squaresChecked) {
        squaresChecked(static_cast<int>(report.rows.size()), total);
    }
}
