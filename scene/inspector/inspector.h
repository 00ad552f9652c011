// The inspector: what the pipeline computed at the cross, the panel that
// shows it and the calls Ctrl+C copies. Its readout, text, layout and the
// panel's copy are its own and keep their room, so a frame that shows it
// allocates nothing once the panel has been shown. The scene calls it at
// three points of a frame and hands it what each needs.
#pragma once

#include "platform/opengl.h"
#include "platform/win32.h"
#include "scene/driver_capabilities.h"
#include "scene/frame_texts.h"
#include "scene/inspector/inspected_state.h"
#include "scene/inspector/inspector_placement.h"
#include "scene/inspector/inspector_readout.h"
#include "scene/inspector/inspector_text.h"
#include "scene/language.h"
#include "scene/render/renderer.h"
#include "scene/shaders/glsl_program.h"
#include "scene/texture_list.h"
#include "scene/views/views.h"
#include "text/bitmap_font.h"

#include <optional>
#include <string>
#include <vector>

class Inspector {
public:
    Inspector() = default;
    // Needs the rendering context the panel was drawn in.
    ~Inspector();
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    // Before the views: which of `squares` is under the cross, and its
    // inputs read back from a one-pixel scissor that is cleared again.
    void sample(const InspectedState& now, const ViewSquares& squares, Renderer& renderer, const TextureList& textures,
                DriverCapabilities& capabilities);
    // After the views: the frame's pixel there, and the equations worked.
    void readPixel();
    // In the text phase, after the frame's other texts: the panel, clear of
    // the square and of the cross at (crossX, crossY) in the drawing space.
    void drawPanel(Language language, float crossX, float crossY, const FrameTexts& texts, BitmapFont& font);
    // Ctrl+C: the calls of the panel last drawn onto the clipboard, and the
    // square's shaders where shaders drew it, in the GLSL the context runs
    // (1.10 on the desktop, ES 1.00 in an ES context such as WebGL's).
    void copyCalls(HWND owner);

    // What it found in the last frame it was shown in.
    const InspectorReadout& readout() const { return inspected; }

private:
    friend struct SceneTestAccess;

    // Fills equationLines with `program`'s, unless they are its already.
    void keepEquationLines(const ShaderState& program);

    InspectorReadout inspected;
    InspectorText panelText;
    PanelLayout panelLayout;  // of the panel last drawn
    char callsText[1024] = {};
    // The program state of the square under the cross, where shaders drew it.
    std::optional<ShaderState> inspectedProgram;
    GlslDialect copiedDialect = GlslDialect::desktop110;  // the context's, for Ctrl+C
    // The equation lines last written and the program they are of: writing
    // them allocates, so they are written again only for another program
    // (not while a held key changes the square's colours frame by frame).
    std::optional<ShaderState> linedProgram;
    std::vector<std::string> equationLines;
    // The state the readout was taken in; a frame in the same state keeps it.
    InspectedState inspectedState;
    bool readoutValid = false;    // inspectedState holds a readout's state
    bool readoutCurrent = false;  // this frame reuses it
    // The panel as last drawn, for the frames that show it unchanged.
    static constexpr GLint panelCopySide = 1024;
    GLuint panelCopy = 0;
    // Its internal format as the context takes it: an ES context wants the
    // pixels' format itself.
    GLint panelCopyFormat = GL_RGB8;
    bool panelCopied = false;
    Language panelCopyLanguage = Language::english;
    // The panel's glyphs, grown to the most it has shown.
    std::vector<float> panelGlyphs;
};
