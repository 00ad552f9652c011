// What the keys switch for longer than a scene: F1 builds a new scene in a
// new window, and these carry over to it, as the language does. The shell
// keeps them and hands them to every frame.
#pragma once

#include "scene/render/renderer_kind.h"
#include "scene/view_layout.h"

#include <optional>

struct LastingChoices {
    bool inspectorShown = false;     // I
    std::optional<View> lastingView;  // C: the combine view, over the view P chose
    RendererKind renderer = RendererKind::fixedFunction;  // X
};
