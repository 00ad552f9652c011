// The texture environment check: every view's squares in every run, drawn
// by the chosen renderer and judged pixel by pixel against the equations.
#include "scene/scene.h"

#include "scene/check/check_frames.h"
#include "scene/check/check_picture.h"
#include "scene/check/check_pictures.h"
#include "scene/check/check_runs.h"
#include "scene/check/read_back_check.h"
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
    // Reads the squares that frames holds at the moment, so makeViewSquares must have run for this
    // view and run first.
    for (int index = 0; index < frames.squares.count; ++index) {
        SquareCheck check;
        check.square = frames.squares.squares[index];
        check.notCheckedBecause = reason;
        report.rows.push_back({view, run.lit, run.textures, check, nullptr});
    }
}

// The squares of every view in every run.
int squaresToCheck(std::uint32_t firstOwnRow, ViewSquares& squares) {
    // Counts by really making each view's squares in each run, with the inputs checkEveryView
    // uses, so the total matches the rows it adds. `squares` is only scratch room here and ends up
    // holding the last view's last run.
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
        // The exception can come in the middle of a run, so the renderer is put back into its
        // plain mode before the frame is cleared. It is looked up again because the one
        // checkEveryView held is out of scope, and it may be null.
        if (Renderer* drawing = rendererOf(kind, missing)) {
            drawing->setPlainMode();
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Rows already judged go too, so a false answer never comes with part of a check.
        report.rows.clear();
        report.rendererComparison.reset();
        return false;
    }
    return true;
}

// `tried` and readBacks.tried grow in step, the chosen renderer at index 0, because readBy holds
// indices that are looked up in `tried` at the end. Whatever adds to one must add to the other,
// and readBacks.tried must be empty on entry.
void Scene::chooseInputReaders(RendererKind kind, Renderer& drawing, std::uint32_t firstKnownRow, CheckFrames& frames,
                               ReadBacks& readBacks, InputReaders& readers) {
    const FrameSteps steps = capabilities.frameChannelSteps();
    const bool alphaShown = capabilities.combiner();
    glLoadIdentity();
    readBacks.tried.push_back(verifyReadBacks(drawing, kind, textureList, firstKnownRow, alphaShown, steps, frames));
    readBacks.chooseReaders();
    // Another renderer's read-backs, verified alike, read what those cannot.
    std::vector<Renderer*> tried{&drawing};
    for (const RendererRow& other : rendererTable) {
        // Once no other reader is wanted, the remaining renderers are passed over without being
        // made or verified.
        if (other.kind == kind || !readBacks.wantsAnotherReader(alphaShown)) {
            continue;
        }
        const char* otherMissing = nullptr;
        Renderer* reader = rendererOf(other.kind, otherMissing);
        if (!reader) {
            readBacks.tried.push_back(readBacksNotRun(other.kind, otherMissing));
            // A null holds the place of a renderer that cannot run. Without it, a reader found
            // next would sit one index too low and readBy would pick the wrong one.
            tried.push_back(nullptr);
            continue;
        }
        readBacks.tried.push_back(
            verifyReadBacks(*reader, other.kind, textureList, firstKnownRow, alphaShown, steps, frames));
        tried.push_back(reader);
        readBacks.chooseReaders();
    }
    // Indexed by the value of ReadBackPath, so this order has to follow that enumeration's.
    Renderer** byPath[readBackPathCount] = {&readers.primary, &readers.texel, &readers.texelAlpha};
    for (const ReadBackPath path : everyReadBackPath) {
        // An index of 1 picks the first other renderer tried; a negative one means none was chosen
        // for the path. The drawing renderer then stands in, so no reader is null, and
        // unreadableInputs is asked about each square before it is judged.
        const int by = readBacks.readBy[static_cast<int>(path)];
        *byPath[static_cast<int>(path)] = by >= 0 ? tried[static_cast<std::size_t>(by)] : &drawing;
    }
}

void Scene::checkEveryView(RendererKind kind, bool withPictures, CheckReport& report,
                           const SquaresChecked& squaresChecked) {
    const char* missing = nullptr;
    Renderer* drawing = rendererOf(kind, missing);
    // Both renderers, where the driver has both, for their comparison.
    const char* eitherMissing = nullptr;
    Renderer* fixed = rendererOf(RendererKind::fixedFunction, eitherMissing);
    auto* shaders = dynamic_cast<ShaderRenderer*>(rendererOf(RendererKind::shaders, eitherMissing));
    // The comparison exists only when both pointers are set, so testing it later is enough before
    // dereferencing them.
    if (fixed && shaders) {
        report.rendererComparison.emplace();
        report.rendererComparison->diagonal = shaders->quadDiagonal();
    }
    // Taken before addPictures appends to the list. With 30 textures there and 6 check pictures,
    // the check's own rows are 30 to 35 and the known texels start at row 36.
    const std::uint32_t firstOwnRow = textureList.size();
    // One list: the texture list makes textures only of pictures past those
    // it has seen.
    std::vector<AddedPicture> pictures = checkPictures();
    const auto firstKnownRow = firstOwnRow + static_cast<std::uint32_t>(pictures.size());
    for (AddedPicture& known : knownTexelPictures()) {
        pictures.push_back(std::move(known));
    }
    // A picture that fails is left out of the list, which would shift the rows after it. One
    // failure therefore rules out both the read-back verification and the runs on the check's own
    // pictures.
    const bool ownPicturesMade = addPictures(pictures, false);
    auto frames = std::make_unique<CheckFrames>();
    frames->width = viewportWidth;
    frames->height = viewportHeight;
    // Four bytes a pixel, so 800 x 600 takes 1,920,000. The cast comes first so that the whole
    // product is worked in size_t.
    std::vector<std::uint8_t> predicted(static_cast<std::size_t>(viewportWidth) * viewportHeight * 4);
    // The pictures' labels are written with the font the scene draws with;
    // where it cannot be read again, the pictures go without them.
    const std::unique_ptr<PictureFont> labelFont = withPictures ? PictureFont::load(fontFile) : nullptr;
    const FrameSteps steps = capabilities.frameChannelSteps();
    const int total = squaresToCheck(firstOwnRow, frames->squares);
    const bool alphaShown = capabilities.combiner();
    // All three stay null when the renderer cannot run, but the loop below then leaves each run
    // before anything is drawn.
    InputReaders readers{drawing, drawing, drawing};
    if (!drawing) {
        report.readBacks.tried.push_back(readBacksNotRun(kind, missing));
    } else if (!ownPicturesMade) {
        report.readBacks.tried.push_back(
            readBacksNotVerified(kind, "its pictures of known texels could not be made into textures"));
    } else {
        chooseInputReaders(kind, *drawing, firstKnownRow, *frames, report.readBacks, readers);
    }
    report.frameAlpha = steps.keepsAlpha;
    for (int viewIndex = 0; viewIndex < viewCount; ++viewIndex) {
        const ViewRow& row = viewTable[viewIndex];
        for (int runIndex = 0; runIndex < checkRunCount; ++runIndex) {
            const CheckRun& run = checkRuns[runIndex];
            if (squaresChecked) {
                squaresChecked(static_cast<int>(report.rows.size()), total);
            }
            makeViewSquares(row.view, checkRunInputs(run, firstOwnRow), frames->squares);
            // The first reason that applies is the one reported. Each way out still adds a row for
            // every square, which keeps the progress count in step with the total.
            if (!drawing) {
                addUnchecked(*frames, row.view, run, missing, report);
                continue;
            }
            if (row.needsCombiner && !capabilities.combiner()) {
                addUnchecked(*frames, row.view, run, capabilities.missingCombiner(), report);
                continue;
            }
            // Runs on the scene's other textures go on even when the check's pictures failed.
            if (run.ownPictures && !ownPicturesMade) {
                addUnchecked(*frames, row.view, run, "its RGBA pictures could not be made into textures", report);
                continue;
            }
            if (report.rendererComparison) {
                compareRenderers(*fixed, *shaders, frames->squares, row.placing, frames->width, frames->height,
                                 *report.rendererComparison);
            }
            // Set after the comparison, so the frames start from the identity matrix whether or
            // not it ran.
            glLoadIdentity();
            // Drawn once for the whole view; the squares below are all judged from these same
            // frames.
            drawCheckFrames(*drawing, readers, row.placing, textureList, alphaShown, *frames);
            for (int index = 0; index < frames->squares.count; ++index) {
                const Square& square = frames->squares.squares[index];
                // Decided square by square: one whose inputs cannot be read gets a row with the
                // reason, while its neighbours are still judged.
                if (const char* unread = report.readBacks.unreadableInputs(square.value, textureList, alphaShown)) {
                    SquareCheck check;
                    check.square = square;
                    check.notCheckedBecause = unread;
                    report.rows.push_back({row.view, run.lit, run.textures, check, nullptr});
                    continue;
                }
                CheckRow checked{row.view, run.lit, run.textures,
                                 checkSquare(square, *frames, textureList, steps, predicted), nullptr};
                // `predicted` is shared by all the squares, so a wrong square's picture has to be
                // made now, before the next check reuses the buffer.
                if (withPictures && checked.check.verdict == CheckVerdict::wrong) {
                    checked.picture = squarePicture(checked.check, *frames, predicted, labelFont.get());
                }
                report.rows.push_back(std::move(checked));
            }
        }
    }
    // The loop reports only before each run, so this last call is what brings the count up to the
    // total.
    if (squaresChecked) {
        squaresChecked(static_cast<int>(report.rows.size()), total);
    }
}
