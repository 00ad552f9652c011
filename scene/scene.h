// The one demonstration object: the driver's capabilities, its texture list,
// notice, timer and state, built for every window and destroyed before the
// window goes.
#pragma once

#include "images/added_picture.h"
#include "platform/opengl.h"
#include "platform/win32.h"
#include "scene/check/check_progress.h"
#include "scene/check/check_report.h"
#include "scene/driver_capabilities.h"
#include "scene/frame_timer.h"
#include "scene/hud.h"
#include "scene/inspector/inspector.h"
#include "scene/key_presses.h"
#include "scene/language.h"
#include "scene/lasting_choices.h"
#include "scene/output/notice.h"
#include "scene/render/fixed_function_renderer.h"
#include "scene/render/renderer_table.h"
#include "scene/shaders/glsl_program.h"
#include "scene/scene_state.h"
#include "scene/texture_list.h"
#include "scene/view_layout.h"
#include "scene/views/views.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "text/bitmap_font.h"

// What a new scene needs to know about its window.
struct CheckFrames;
struct InputReaders;

struct SceneSetup {
    HWND window;                // owner of the scene's message boxes, and its client size
    std::int32_t screenWidth;   // the drawing size when full screen
    std::int32_t screenHeight;
    bool fullscreen;
    // The pictures the user added; the first `pictureSlots` of them (at most
    // 2) go into slots "1" and "2", as the command line asks.
    const std::vector<AddedPicture>* pictures = nullptr;
    int pictureSlots = 0;
    // The context is OpenGL ES 2.0 (WebGL 1): the squares, the text and the
    // cross are drawn only by programs in GLSL ES 1.00, and no call of the
    // fixed-function pipeline is made.
    bool esContext = false;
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
        std::uint32_t slotTexture[2] = {2, 24};  // rows of the texture list
        Colour slotColour = {1.0f, 1.0f, 1.0f, 1.0f};
        bool lighting = false;
        bool texturesSwapped = false;  // as while S is held
        bool helpShown = false;        // as while H is held
    };
    void choose(const Choices& choices);
    // Shows `shown` in the frames to come, a view that lasts through
    // `lasting`; false (and nothing changed) where it needs the combiner and
    // the driver has none.
    bool showView(View shown, LastingChoices& lasting);

    // Draws the frames to come with the renderer of `kind`, a choice that
    // lasts through `lasting`; where the driver cannot run it, nothing
    // changes and the answer names what the driver lacks (else null).
    const char* chooseRenderer(RendererKind kind, LastingChoices& lasting);

    // The texture environment check: every square of every view the driver
    // can draw, in each of the check's runs, drawn by the renderer of `kind`
    // over the whole viewport and judged pixel by pixel, a row each in
    // `report`; with `withPictures` a wrong square's row keeps its picture.
    // Adds the check's pictures to the texture list; leaves the frame cleared.
    // False, and no rows, where there was not the memory for its frames.
    // Before each view's run, and at the end, `squaresChecked` hears how
    // many squares of how many have their rows.
    bool check(RendererKind kind, bool withPictures, CheckReport& report,
               const SquaresChecked& squaresChecked = {});

    // What the inspector found in the last frame it was shown in.
    const InspectorReadout& inspectorReadout() const { return inspector.readout(); }
    // The program state of the square that readout is of; nothing where the
    // cross was on no square.
    std::optional<ShaderState> inspectedShaderState() const;

private:
    // The tests' one way in: they build scenes that failed, to look at what
    // those hold.
    friend struct SceneTestAccess;

    explicit Scene(const SceneSetup& setup);

    DriverCapabilities capabilities;  // first: without multitexture nothing else is made
    std::unique_ptr<BitmapFont> font;
    FrameTimer timer;
    TextureList textureList;
    Notice notice;
    bool complete = false;  // every texture and the font were made
    HWND owner = nullptr;   // of the scene's message boxes and the clipboard
    std::int32_t viewportWidth = 1;
    std::int32_t viewportHeight = 1;

    // Kept here, as all of a frame's room is, so that a frame allocates nothing.
    Inspector inspector;

    void drawCursorCross();
    void initRenderState(const SceneSetup& setup);
    // The state the shaders' frames need, without the fixed pipeline's.
    void initEsRenderState();
    void reportNotSupported(HWND owner);
    // The renderer draws with the list's textures; the frame reaches it only
    // through its seam.
    FixedFunctionRenderer fixedFunction{textureList};
    // The other renderers, each made when first chosen, by their rows.
    std::unique_ptr<Renderer> madeRenderers[rendererCount];
    Renderer* renderer = &fixedFunction;  // the frame's
    // The renderer the font's way of drawing was last chosen for.
    std::optional<RendererKind> textDrawnFor;
    // The renderer of `kind`, made where it is not yet; null where the
    // driver cannot run it, and `missing` then names what it lacks.
    Renderer* rendererOf(RendererKind kind, const char*& missing);
    // X: shaders or fixed function where the driver has the shading
    // language, else the notice that it has not.
    void toggleRenderer(LastingChoices& lasting, Language language);
    // The frame's renderer as `lasting` chose it; a choice this scene's
    // driver cannot run falls back to fixed function, with the notice.
    void takeFrameRenderer(LastingChoices& lasting, Language language);
    // The frame's view as its squares, made before the inspector looks at them.
    ViewSquares viewSquares;
    ViewInputs viewInputs() const;
    void drawViews();
    // C: the combine view on or off where the driver has the combiner, else
    // the notice that it has not, naming what it lacks.
    void toggleCombineView(LastingChoices& lasting, Language language);
    void checkEveryView(RendererKind kind, bool withPictures, CheckReport& report,
                        const SquaresChecked& squaresChecked);
    // The check's read-backs by `drawing`, of `kind`, verified on its pictures
    // of known texels from `firstKnownRow`, and another renderer's where one
    // of those is not right, into `readBacks`; the renderer that reads each
    // input, into `readers`.
    void chooseInputReaders(RendererKind kind, Renderer& drawing, std::uint32_t firstKnownRow, CheckFrames& frames,
                            ReadBacks& readBacks, InputReaders& readers);
    // Its texts of the frame are what the inspector's panel keeps clear of.
    Hud hud;
};
