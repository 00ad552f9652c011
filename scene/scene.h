// The one demonstration object: its textures, timer and state, built for
// every window and destroyed before the window goes.
#pragma once

#include "images/added_picture.h"
#include "images/texture_catalogue.h"
#include "platform/opengl.h"
#include "platform/win32.h"
#include "scene/frame_texts.h"
#include "scene/frame_timer.h"
#include "scene/inspector_readout.h"
#include "scene/inspector_text.h"
#include "scene/key_presses.h"
#include "scene/language.h"
#include "scene/lasting_choices.h"
#include "scene/scene_state.h"
#include "scene/view_layout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/bitmap_font.h"

// What a new scene needs to know about its window.
struct SceneSetup {
    HWND window;                // owner of the scene's message boxes, and its client size
    std::int32_t screenWidth;   // the drawing size when full screen
    std::int32_t screenHeight;
    bool fullscreen;
    // The pictures the user added; the first `pictureSlots` of them (at most
    // 2) go into slots "1" and "2", as the command line asks.
    const std::vector<AddedPicture>* pictures = nullptr;
    int pictureSlots = 0;
};

// What a frame is handed: the key table it reads and the one-shot keys'
// record (both absent from a rendered frame, whose state is its choices), and
// what the keys switch for longer than a scene: the language (Ctrl+L), the
// inspector (I) and the combine view (C).
struct FrameInput {
    const std::uint8_t (*keys)[256];
    KeyPresses* presses;
    Language& language;
    LastingChoices& lasting;
    // A rendered frame's own: the pointer's place in the frame's pixels (from
    // the top left) instead of the system's, and the frame rate the HUD shows
    // instead of the measured one.
    const POINT* pointer = nullptr;
    float fixedFrameRate = 0.0f;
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

    // Makes textures of the pictures it has none of yet, in their order after
    // the catalogue's; with `intoSelectedSlot` the first new one goes into the
    // slot the colour keys change. A picture whose texture cannot be made is
    // left out of the list, and false says so.
    bool addPictures(const std::vector<AddedPicture>& pictures, bool intoSelectedSlot);
    // Shows the first `count` added pictures (at most 2) in slots "1" and "2".
    void showPicturesInSlots(int count);

    // The choices a rendered frame is drawn with, set before its frame.
    struct Choices {
        bool grid = false;
        std::uint32_t slotTexture[2] = {2, 24};  // rows of the texture list
        Colour slotColour = {1.0f, 1.0f, 1.0f, 1.0f};
        bool lighting = false;
        bool texturesSwapped = false;  // as while S is held
        bool helpShown = false;        // as while H is held
    };
    void choose(const Choices& choices);
    // Turns the combine view on in `lasting` for the frames to come; false
    // (and nothing changed) where the driver has no combiner.
    bool showCombineView(LastingChoices& lasting);

    // What the inspector found in the last frame it was shown in.
    const InspectorReadout& inspectorReadout() const { return inspected; }

private:
    // The tests' one way in: they build scenes that failed, to look at what
    // those hold.
    friend struct SceneTestAccess;

    explicit Scene(const SceneSetup& setup);

    std::unique_ptr<BitmapFont> font;
    FrameTimer timer;
    GLuint textures[textureCount] = {};
    GLuint addedTextures[maxAddedPictures] = {};
    std::string addedNames[maxAddedPictures];
    bool addedHasAlpha[maxAddedPictures] = {};
    int addedCount = 0;       // textures made of the user's pictures
    int picturesSeen = 0;     // pictures of the list looked at, made or not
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
    static constexpr int panelGlyphCapacity = InspectorText::maxLines * 72;
    // The panel as last drawn, for the frames that show it unchanged.
    static constexpr GLint panelCopySide = 1024;
    GLuint panelCopy = 0;
    bool panelCopied = false;
    Language panelCopyLanguage = Language::english;
    float panelGlyphs[panelGlyphCapacity * GlyphBatch::floatsPerGlyph] = {};
    // The combine view's labels, gathered each frame it shows.
    static constexpr int combineLabelGlyphCapacity = 256;
    float combineLabelGlyphs[combineLabelGlyphCapacity * ProjectedGlyphs::floatsPerGlyph] = {};
    FrameSteps frameChannelSteps{0.0f, 0.0f, 0.0f, 0.0f};  // read from the driver when first needed
    int combineAvailable = -1;      // GL_ARB_texture_env_combine, looked up when first needed
    // The state the readout was taken in; a frame in the same state keeps it.
    struct InspectedState {
        std::int32_t pixelX = 0, pixelY = 0, viewportWidth = 0, viewportHeight = 0;
        int view = 0;
        bool lighting = false, swapped = false;
        std::uint32_t slotTexture[2] = {};
        float colour[2][4] = {};
        bool operator==(const InspectedState& other) const;
    };
    InspectedState inspectedStateNow() const;
    InspectedState inspectedState;
    bool readoutValid = false;    // inspectedState holds a readout's state
    bool readoutCurrent = false;  // this frame reuses it

    void drawCursorCross();
    void initRenderState(const SceneSetup& setup);
    void reportNotSupported(HWND owner);
    // A texture of the list: the catalogue's, then the added pictures'.
    GLuint textureAt(std::uint32_t index) const;
    const char* textureNameAt(std::uint32_t index) const;
    bool textureHasAlpha(std::uint32_t index) const;
    void drawViews();
    void drawGridView(GLuint destination, GLuint source);
    void drawCombineView(GLuint destination, GLuint source);
    // C: the combine view on or off where the driver has the combiner, else
    // the notice that it has not, naming what it lacks.
    void toggleCombineView(LastingChoices& lasting, Language language);
    int combinerChecked = -1;  // 1 when the driver has the combiner; looked up at the first C
    const char* missingCombinerName = nullptr;
    View currentView() const;
    void drawThreeCombinations(GLuint destination, GLuint source);
    void drawText(Language language, bool inspectorShown);
    void drawCombineLabels(Language language);
    // Before the views: which square is under the cross, and its inputs read
    // back from a one-pixel scissor that is cleared again. After the views:
    // the frame's pixel there, and the equations worked.
    void sampleInspectedSquare();
    void readInspectedPixel();
    void drawInspectorPanel(Language language);
    void copyInspectedCalls();
    // F12: the frame as drawn so far into the user's pictures folder, and the
    // notice of where it went (or why not), drawn after it for two seconds.
    void saveScreenshot(Language language);
    // A notice of `format` with `value` in it, shown for two seconds.
    void showNotice(const char* format, const char* value);
    void drawNotice();
    char noticeText[300] = {};
    DWORD noticeUntil = 0;
    bool combinerAvailable();
    void printNumber(std::int32_t column, std::int32_t row, float value);
    // The font's printing, each text's box kept in frameTexts for the panel.
    void printLabelAt(std::int32_t column, std::int32_t row, const char* text, std::int32_t charSet);
    void printLabelTransformed(std::int32_t x, std::int32_t y, const char* text, std::int32_t charSet, float angle,
                               float scaleX);
    void addLabel(ProjectedGlyphs& batch, std::int32_t x, std::int32_t y, const char* text, std::int32_t charSet,
                  float angle, float scaleX);
    FrameTexts frameTexts;
};
