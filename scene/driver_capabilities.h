// What the driver of one rendering context can do, each fact asked of the
// driver once. Multitexture is probed when the capabilities are made, as the
// scene cannot run without it; the rest when first needed, so a context asks
// the driver no more, and in no other order, than the features in use need.
#pragma once

#include "scene/equations/agreement.h"

#include <cstdint>
#include <optional>

class DriverCapabilities {
public:
    // Needs the rendering context current; sets the arb:: entry points.
    // `esContext`: the context is OpenGL ES 2.0 (WebGL 1), which has the
    // shading language and no fixed-function pipeline, so the generated
    // programs draw everything the combiner would.
    explicit DriverCapabilities(bool esContext = false);

    bool esContext() const { return isEsContext; }
    // GL_ARB_multitexture and GL_EXT_texture_env_add listed and their entry
    // points delivered; in an ES context, glActiveTexture delivered.
    bool multitexture() const { return hasMultitexture; }
    // Null when the driver has the texture combiner (an ES context's
    // programs have it), else the name of the first extension it lacks.
    const char* missingCombiner();
    bool combiner() { return missingCombiner() == nullptr; }
    // OpenGL 2.0, or GL_ARB_shading_language_100; always in an ES context.
    bool shadingLanguage();
    // GL_MAX_TEXTURE_SIZE.
    std::int32_t maximumTextureSide();
    // One step of each channel of the frame drawn into now, as its bits give
    // it, and whether it keeps alpha. Asked each time, not once: the window's
    // pixel format may have no alpha where an offscreen target has it.
    FrameSteps frameChannelSteps() const;

private:
    // The tests stand in for a driver without the combiner.
    friend struct SceneTestAccess;

    // What the version and extension strings say, read together.
    struct StringFacts {
        const char* missingCombiner = nullptr;
        bool shadingLanguage = false;
    };
    const StringFacts& stringFacts();

    bool isEsContext = false;
    bool hasMultitexture = false;
    std::optional<StringFacts> strings;
    std::optional<std::int32_t> maximumSide;
};
