// The renderers the user chooses between, one row each: its name on the
// command line, the HUD's mark while it draws, what the driver needs for it
// and how the scene makes it. A new renderer is one more row.
#pragma once

#include "scene/driver_capabilities.h"
#include "scene/language.h"
#include "scene/render/renderer.h"
#include "scene/render/renderer_kind.h"

#include <memory>

struct RendererRow {
    RendererKind kind;
    const char* name;     // as --renderer takes it
    const char* hudMark;  // shown while it draws; null adds nothing to the frame
    // Null where every driver the scene runs on has it; else whether this one
    // does, what a driver without it lacks, and the notice that names it.
    // The scene draws with the first row its driver has where the chosen
    // one is missing.
    bool (*driverHas)(DriverCapabilities& capabilities);
    const char* requirement;
    Translations unsupported;  // a %s for what is missing
    // Null for the fixed-function renderer, which the scene always holds
    // (drawing the squares the others cannot, where its context has it);
    // else makes the renderer over the list's textures, `fixedFunction`
    // drawing what it cannot, or nothing where the driver's entry points are
    // missing (then `entryPoints` names them).
    std::unique_ptr<Renderer> (*make)(const TextureNames& textures, Renderer& fixedFunction);
    const char* entryPoints;
};

inline constexpr int rendererCount = 2;
// In the order of RendererKind.
extern const RendererRow rendererTable[rendererCount];

const RendererRow& rendererRow(RendererKind kind);
// The row of that --renderer name, or nothing.
const RendererRow* rendererNamed(const char* name);
// The renderer X switches to from `from`: the next row, round to the first.
RendererKind nextRenderer(RendererKind from);
