#include "scene/render/renderer_table.h"

#include "platform/programmer_error.h"
#include "scene/render/shader_renderer.h"

#include <cstring>

const RendererRow rendererTable[rendererCount] = {
    {RendererKind::fixedFunction, "fixed", nullptr, nullptr, nullptr, {"", ""}, nullptr, nullptr},
    {RendererKind::shaders, "shaders", "GLSL",
     [](DriverCapabilities& capabilities) { return capabilities.shadingLanguage(); },
     "OpenGL 2.0 or GL_ARB_shading_language_100",
     {"shaders are not supported: no %s", "shadery nie su podporovane: chyba %s"},
     [](const TextureNames& textures, Renderer& fixedFunction) -> std::unique_ptr<Renderer> {
         return ShaderRenderer::create(textures, fixedFunction);
     },
     "OpenGL 2.0 entry points"},
};

const RendererRow& rendererRow(RendererKind kind) {
    for (const RendererRow& row : rendererTable) {
        if (row.kind == kind) {
            return row;
        }
    }
    LAYERFOLD_ASSERT(false, "every RendererKind has its row");
    return rendererTable[0];
}

const RendererRow* rendererNamed(const char* name) {
    for (const RendererRow& row : rendererTable) {
        if (std::strcmp(row.name, name) == 0) {
            return &row;
        }
    }
    return nullptr;
}

RendererKind nextRenderer(RendererKind from) {
    for (int index = 0; index < rendererCount; ++index) {
        if (rendererTable[index].kind == from) {
            return rendererTable[(index + 1) % rendererCount].kind;
        }
    }
    LAYERFOLD_ASSERT(false, "every RendererKind has its row");
    return from;
}
