// The one demonstration object: its textures, timer and state, built for
// every window and destroyed before the window goes.
#pragma once

#include "images/texture_catalogue.h"
#include "platform/opengl.h"
#include "scene/frame_timer.h"
#include "scene/scene_state.h"

#include <cstdint>
#include <memory>

class BitmapFont;

// The black rectangle behind the help overlay.
void drawHelpBackdrop();

// 1 after a scene construction failed; read by the window layer.
extern std::int32_t sceneFailed;

class Scene : public SceneState {
public:
    // Needs the window's rendering context current and the cursor hidden.
    // Reports failure only through sceneFailed; a failed scene is still
    // complete and is destroyed the ordinary way.
    Scene();
    // Needs the rendering context that was current during construction.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // One frame: clear, input, views, text. The caller swaps the buffers.
    void drawFrame();

    // Viewport over the new client size and the 800 x 600 drawing space.
    void resize(std::int32_t width, std::int32_t height);

    std::unique_ptr<BitmapFont> font;
    FrameTimer timer;
    GLuint textures[textureCount] = {};
    char numberText[30] = {};

    // The combined square of the given side from the origin, both units set up.
    void drawCombinedSquare(int side);
    void drawCursorCross();

private:
    void initRenderState();
    void reportNotSupported();
    void drawViews();
    void drawGridView(GLuint destination, GLuint source);
    void drawThreeCombinations(GLuint destination, GLuint source);
    void drawText();
    void printNumber(std::int32_t column, std::int32_t row, float value);
};
