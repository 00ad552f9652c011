// What the texture environment check found: the driver, a row per square of
// every view in every run, and the answers printed and written from it.
#pragma once

#include "images/picture.h"
#include "scene/check/read_back_rows.h"
#include "scene/check/renderer_comparison.h"
#include "scene/check/square_check.h"
#include "scene/render/renderer_kind.h"
#include "scene/view_layout.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct CheckRow {
    View view;
    bool lit;
    const char* textures;  // the run's name for its textures: "catalogue", "RGBA"
    SquareCheck check;
    // Of a wrong square where the report asked for pictures: drawn,
    // predicted, and the difference enlarged.
    std::unique_ptr<Picture> picture;
};

struct CheckReport {
    std::string vendor;  // the driver's strings
    std::string version;
    std::string rendererString;
    RendererKind renderer = RendererKind::fixedFunction;
    std::int32_t width = 0;
    std::int32_t height = 0;
    ReadBacks readBacks;  // verified before the squares
    bool frameAlpha = false;  // the frames kept alpha, so it was compared
    std::vector<CheckRow> rows;
    // Where the driver has both renderers.
    std::optional<RendererComparison> rendererComparison;
    double seconds = 0.0;

    // No read-back reads wrongly, every square checked agrees, and so do
    // the renderers.
    bool allAgree() const;
};

// "GL_MODULATE x GL_BLEND", "subtraction", "GL_INTERPOLATE x2", "preview of slot 1".
std::string squareName(const ViewSquare& square);
// The file a wrong square's picture goes into, e.g. "grid-GL_MODULATE-x-GL_BLEND-lit-RGBA.png".
std::string pictureFileName(const CheckRow& row);

// The table for standard output: the driver, a row per read-back, a row per
// square, a summary. Each square's largest difference and tolerance are per
// channel, RGBA, in 0-255 steps (see SquareCheck); alpha is "-" where the
// frame kept none.
std::string checkTable(const CheckReport& report);
// The same as JSON, with each wrong square's picture file where it has one.
std::string checkJson(const CheckReport& report);
