// The one demonstration object: its textures, timer and state, built for
// every window and destroyed before the window goes.
#pragma once

#include "images/texture_catalogue.h"
#include "platform/opengl.h"
#include "platform/win32.h"
#include "scene/frame_timer.h"
#include "scene/inspector_readout.h"
#include "scene/inspector_text.h"
#include "scene/language.h"
#include "scene/scene_state.h"

#include <cstdint>
#include <memory>

class BitmapFont;

// What a new scene needs to know about its window.
struct SceneSetup {
    HWND window;                // owner of the scene's message boxes, and its client size
    std::int32_t screenWidth;   // the drawing size when full screen
    std::int32_t screenHeight;
    bool fullscreen;
};

// What a frame is handed: the key table it reads (one-shot keys are cleared
// in it), the screen height that turns the pointer's rows around, and what
// the keys switch for longer than a scene: the language (Ctrl+L) and the
// inspector (I).
struct FrameInput {
    std::uint8_t (&keys)[256];
    std::int32_t screenHeight;
    Language& language;
    bool& inspectorShown;
};

class Scene : private SceneState {
public:
    // Needs the window's rendering context current and the cursor hidden.
    // Nothing when the scene could not be built (the user has been told
    // why; what it had acquired is released) or not even allocated.
    static std::unique_ptr<Scene> create(const SceneSetup& setup);
    // Needs the rendering context that was current during construction.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // One frame: clear, input, views, text. The caller swaps the buffers.
    void drawFrame(const FrameInput& input);

    // Viewport over the new client size and the 800 x 600 drawing space.
    void resize(std::int32_t width, std::int32_t height);

private:
    // The tests' one way in: they build scenes that failed, to look at what
    // those hold.
    friend struct SceneTestAccess;

    explicit Scene(const SceneSetup& setup);

    std::unique_ptr<BitmapFont> font;
    FrameTimer timer;
    GLuint textures[textureCount] = {};
    char numberText[30] = {};
    bool complete = false;  // every texture and the font were made
    HWND owner = nullptr;   // of the scene's message boxes and the clipboard
    std::int32_t viewportWidth = 1;
    std::int32_t viewportHeight = 1;

    // The inspector's findings of this frame, its panel and the calls Ctrl+C
    // copies; kept here so that a frame allocates nothing.
    InspectorReadout inspected;
    InspectorText inspectorText;
    char callsText[1024] = {};
    float frameChannelStep = 0.0f;  // read from the driver when first needed
    GLint inspectedPixelX = 0;
    GLint inspectedPixelY = 0;

    void drawCursorCross();
    void initRenderState(const SceneSetup& setup);
    void reportNotSupported(HWND owner);
    void drawViews();
    void drawGridView(GLuint destination, GLuint source);
    void drawThreeCombinations(GLuint destination, GLuint source);
    void drawText(Language language, bool inspectorShown);
    // Before the views: which square is under the cross, and its inputs read
    // back from a one-pixel scissor that is cleared again. After the views:
    // the frame's pixel there, and the equations worked.
    void sampleInspectedSquare();
    void readInspectedPixel();
    void drawInspectorPanel(Language language);
    void copyInspectedCalls();
    void printNumber(std::int32_t column, std::int32_t row, float value);
};
