/*
 * Holds the table of renderers and finds a row by kind, by command-line name or as the successor
 * of another; a kind's numeric value is its row's index, so the order of the rows must follow the
 * enum.
 */
#include "scene/render/renderer_table.h"

#include "platform/programmer_error.h"
#include "scene/render/shader_renderer.h"

#include <cstring>

const RendererRow rendererTable[rendererCount] = {
    {RendererKind::fixedFunction, "fixed", nullptr,
     [](DriverCapabilities& capabilities) { return !capabilities.esContext(); }, "",
     {"OpenGL ES 2.0 has no fixed function%s", "OpenGL ES 2.0 nema fixnu funkciu%s"}, nullptr, nullptr},
    {RendererKind::shaders, "shaders", "GLSL",
     [](DriverCapabilities& capabilities) { return capabilities.shadingLanguage(); },
     "OpenGL 2.0 or GL_ARB_shading_language_100",
     {"shaders are not supported: no %s", "shadery nie su podporovane: chyba %s"},
     [](const TextureNames& textures, Renderer& fixedFunction) -> std::unique_ptr<Renderer> {
         return ShaderRenderer::create(textures, fixedFunction);
     },
     "OpenGL 2.0 entry points"},
};

// The index is not checked against the table's size, so `kind` must be one of the enum's values.
const RendererRow& rendererRow(RendererKind kind) {
    const RendererRow& row = rendererTable[static_cast<int>(kind)];
    LAYERFOLD_ASSERT(row.kind == kind, "the renderers' rows stand in the order of RendererKind");
    return row;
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
    // With two rows, fixedFunction (0) gives (0 + 1) % 2 = 1, shaders, and shaders gives (1 + 1) %
    // 2 = 0.
    return rendererTable[(static_cast<int>(rendererRow(from).kind) + 1) % rendererCount].kind;
}
