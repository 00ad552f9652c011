// The tests' way into a scene: its state, textures and font, and building one
// the way Scene::create does but keeping it when it fails.
#pragma once

#include "scene/render/shader_renderer.h"
#include "scene/scene.h"
#include "text/bitmap_font.h"

#include <memory>

struct SceneTestAccess {
    static std::unique_ptr<Scene> build(const SceneSetup& setup) { return std::unique_ptr<Scene>(new Scene(setup)); }
    static bool complete(const Scene& scene) { return scene.complete; }
    static SceneState& state(Scene& scene) { return scene; }
    static const SceneState& state(const Scene& scene) { return scene; }
    static GLuint* textures(Scene& scene) { return scene.textureList.catalogue; }
    static const GLuint* textures(const Scene& scene) { return scene.textureList.catalogue; }
    static const TextureNames& textureNames(const Scene& scene) { return scene.textureList; }
    static std::unique_ptr<BitmapFont>& font(Scene& scene) { return scene.font; }
    static void drawCursorCross(Scene& scene) { scene.drawCursorCross(); }
    static const InspectorReadout& inspected(const Scene& scene) { return scene.inspector.inspected; }
    static const ViewSquares& viewSquares(const Scene& scene) { return scene.viewSquares; }
    static const InspectorText& inspectorText(const Scene& scene) { return scene.inspector.panelText; }
    // The inspector's panel as last drawn: its parts and the lines they draw.
    static const PanelLayout& inspectorPanel(const Scene& scene) { return scene.inspector.panelLayout; }
    static const FrameTexts& frameTexts(const Scene& scene) { return scene.hud.frameTexts(); }
    // The last frame kept the readout of the one before and had that frame's
    // copy of the panel to show.
    static bool panelCopyAtHand(const Scene& scene) {
        return scene.inspector.readoutCurrent && scene.inspector.panelCopied;
    }
    static const DriverCapabilities& capabilities(const Scene& scene) { return scene.capabilities; }
    // As if the probe had found the driver without the combiner.
    static void hideCombiner(Scene& scene, const char* missing) {
        DriverCapabilities::StringFacts facts = scene.capabilities.stringFacts();
        facts.missingCombiner = missing;
        scene.capabilities.strings = facts;
    }
    // As if the driver had neither OpenGL 2.0 nor GL_ARB_shading_language_100.
    static void hideShadingLanguage(Scene& scene) {
        DriverCapabilities::StringFacts facts = scene.capabilities.stringFacts();
        facts.shadingLanguage = false;
        scene.capabilities.strings = facts;
    }
    static const char* notice(const Scene& scene) { return scene.notice.text(); }
    static void showNotice(Scene& scene, const char* text) { scene.notice.show("%s", text); }
    // The scene's shader renderer, null until it was first chosen.
    static const ShaderRenderer* shaderRenderer(const Scene& scene) {
        return dynamic_cast<const ShaderRenderer*>(
            scene.madeRenderers[static_cast<int>(RendererKind::shaders)].get());
    }
    static ShaderRenderer* shaderRenderer(Scene& scene) {
        return dynamic_cast<ShaderRenderer*>(scene.madeRenderers[static_cast<int>(RendererKind::shaders)].get());
    }
};
