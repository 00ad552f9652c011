/*
 * Opens and closes the window together with its display mode, GL context and scene. Opening runs
 * in a fixed order in which each step needs the one before: class, display mode, window, device
 * context, pixel format, rendering context, scene. Each handle goes into the shell as soon as it
 * is acquired, and closeRenderWindow releases the ones that are not null. That lets failOpening
 * use the same routine to undo an opening that stopped halfway.
 */
#include "shell/render_window.h"

#include "platform/cursor.h"
#include "platform/gl_flavour.h"
#include "platform/message_box.h"
#include "platform/win32.h"
#include "scene/language.h"
#include "scene/scene.h"
#include "shell/shell.h"
#include "shell/window_procedure.h"

namespace {

const char* const windowClassName = "OpenGL";
constexpr int programIconId = 103;

// Describes the double-buffered RGBA surface that ChoosePixelFormat is to match. Only the first
// opening calls this, so a window built again asks for the same format.
void fillPixelFormatRequest(std::int32_t bits) {
    PIXELFORMATDESCRIPTOR& request = shell().pixelFormatRequest;
    request = {};
    request.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = static_cast<BYTE>(bits);
    request.cDepthBits = 16;
    request.iLayerType = PFD_MAIN_PLANE;
    shell().pixelFormatRequestFilled = true;
}

// The text shown for a refused display change, or nullptr for none.
const char* displayChangeText(LONG result) {
    switch (result) {
    case DISP_CHANGE_RESTART: return "The computer must be restarted in order for the graphics mode to work.";
    case DISP_CHANGE_BADFLAGS: return "An invalid set of flags was passed in.";
    case DISP_CHANGE_BADMODE: return "The graphics mode is not supported.";
    case DISP_CHANGE_FAILED: return "The display driver failed the specified graphics mode.";
    // Without a text of its own, a result skips the first box and the user gets only the question
    // about going on in a window.
    default: return nullptr;
    }
}

// Asks for the full-screen mode; false when the user would rather stop than go
// on in a window. Sets settings.fullscreen false when the program goes on in a window.
bool changeToFullscreen(std::int32_t width, std::int32_t height, std::int32_t bits) {
    DEVMODEA mode{};
    mode.dmSize = sizeof(DEVMODEA);
    // Windows heeds only the members flagged here.
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmBitsPerPel = static_cast<DWORD>(bits);
    // CDS_FULLSCREEN makes the change temporary, so closeRenderWindow can return to the stored
    // mode.
    const LONG result = ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
    if (result == DISP_CHANGE_SUCCESSFUL) {
        return true;
    }
    if (const char* text = displayChangeText(result)) {
        showMessageBox(nullptr, text, "Chyba pri inicializacii grafickeho rezimu", MB_OK | MB_ICONERROR);
    }
    if (showMessageBox(nullptr, "Chyba pri inicializacii grafickeho rezimu. Chcete pokracovat v okne?", "Chyba",
                    MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        // Returning true with the flag cleared lets openRenderWindow carry on and pick the
        // windowed style.
        shell().settings.fullscreen = false;
        return true;
    }
    showMessageBox(nullptr, "Program se uzavrie.", "ERROR", MB_OK | MB_ICONERROR);
    return false;
}

// Why opening failed. The window's boxes give the Slovak texts whatever the
// language; a hidden window's line on standard error (the command line's)
// gives the language chosen.
const Translations classNotRegistered = {"Cannot register the window class.", "Chyba pri registracii triedy okna."};
const Translations windowNotCreated = {"Cannot create the window.", "Chyba pri tvorbe okna."};
const Translations noDeviceContext = {"Cannot create a GL device context.", "Nejde vytvorit GL Device Context."};
// The hex escape ends at the j, which is no hex digit, so it puts a single byte into the text.
const Translations noPixelFormat = {"Cannot find a suitable pixel format.", "Nejde n\xE1jst PixelFormat."};
const Translations pixelFormatNotSet = {"Cannot set the pixel format.", "Nejde nastavit PixelFormat."};
const Translations noRenderingContext = {"Cannot create a GL rendering context.",
                                         "Nejde vytvorit GL Rendering Context."};
const Translations renderingContextInactive = {"Cannot activate the GL rendering context.",
                                               "Nejde aktivovat GL Rendering Context."};
const Translations sceneNotCreated = {"Cannot create the scene.", "Chyba pri vytvarani sceny."};

void tellOpeningFailed(const Translations& text, bool shown) {
    const Language language = shown ? Language::slovak : shell().settings.language;
    showMessageBox(nullptr, text[language], "ERROR", MB_OK | MB_ICONEXCLAMATION);
}

// Closes what was opened so far, then tells the user why opening failed.
bool failOpening(const Translations& text, bool shown) {
    // Closing comes first, so the display mode and the cursor are back before the box appears.
    closeRenderWindow();
    tellOpeningFailed(text, shown);
    return false;
}

// Reports without stopping: closeRenderWindow goes on to the next handle after a failed release.
void reportCloseFailure(const char* text) { showMessageBox(nullptr, text, "ERROR", MB_OK | MB_ICONINFORMATION); }

}  // namespace

bool openRenderWindow(const char* title, std::int32_t width, std::int32_t height, std::int32_t bits,
                      bool fullscreenWanted, bool shown) {
    Shell& state = shell();
    // Stored before anything else, because changeToFullscreen may clear it and the steps below
    // read the setting, not the parameter.
    state.settings.fullscreen = fullscreenWanted;

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    // CS_OWNDC gives the window a device context of its own, kept for as long as the window lives,
    // which suits a GL context bound to it.
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = handleWindowMessage;
    windowClass.hInstance = state.instanceHandle;
    windowClass.hIconSm = LoadIconA(state.instanceHandle, MAKEINTRESOURCEA(programIconId));
    windowClass.lpszClassName = windowClassName;
    if (!RegisterClassExA(&windowClass)) {
        // Nothing has been acquired yet, so this only tells the user and does not go through
        // failOpening.
        tellOpeningFailed(classNotRegistered, shown);
        return false;
    }

    if (state.settings.fullscreen && !changeToFullscreen(width, height, bits)) {
        return false;
    }

    // Chosen after the mode change, since the user may have settled for a window there.
    const DWORD style = state.settings.fullscreen ? WS_POPUP : WS_OVERLAPPEDWINDOW;
    const DWORD extendedStyle = state.settings.fullscreen ? WS_EX_APPWINDOW : WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    RECT outer{0, 0, width, height};
    // Grows the client rectangle by the frame, so the drawing area keeps the size asked for. With
    // borders of 8 and a caption of 31, {0, 0, 800, 600} becomes {-8, -31, 808, 608}, a window of
    // 816 by 639. A popup has no frame and stays 800 by 600.
    AdjustWindowRectEx(&outer, style, FALSE, extendedStyle);

    // Windows sends the first messages to handleWindowMessage before this call returns, while
    // windowHandle is still null and there is no scene.
    state.windowHandle = CreateWindowExA(extendedStyle, windowClassName, title,
                                         style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, outer.right - outer.left,
                                         outer.bottom - outer.top, nullptr, nullptr, state.instanceHandle, nullptr);
    if (!state.windowHandle) {
        return failOpening(windowNotCreated, shown);
    }
    // Pictures dropped on the window are added to the texture list.
    DragAcceptFiles(state.windowHandle, TRUE);
    if (!state.pixelFormatRequestFilled) {
        fillPixelFormatRequest(bits);
    }
    state.deviceContext = GetDC(state.windowHandle);
    if (!state.deviceContext) {
        return failOpening(noDeviceContext, shown);
    }
    const int pixelFormat = ChoosePixelFormat(state.deviceContext, &state.pixelFormatRequest);
    if (!pixelFormat) {
        return failOpening(noPixelFormat, shown);
    }
    // A window's pixel format can be set only once, and it has to be set before wglCreateContext.
    if (!SetPixelFormat(state.deviceContext, pixelFormat, &state.pixelFormatRequest)) {
        return failOpening(pixelFormatNotSet, shown);
    }
    state.renderContext = wglCreateContext(state.deviceContext);
    if (!state.renderContext) {
        return failOpening(noRenderingContext, shown);
    }
    // GL calls act on the thread's current context, so this must precede the creation of the
    // scene.
    if (!wglMakeCurrent(state.deviceContext, state.renderContext)) {
        return failOpening(renderingContextInactive, shown);
    }

    if (shown) {
        setCursorVisible(false);
        ShowWindow(state.windowHandle, SW_SHOW);
        SetForegroundWindow(state.windowHandle);
        SetFocus(state.windowHandle);
    }

    const Settings& settings = state.settings;
    // The scene takes its size from the settings, not from `width` and `height`; openWindow passes
    // the same values for both. The full-screen flag is by now what was really opened.
    SceneSetup setup{state.windowHandle, settings.screenWidth,  settings.screenHeight,
                     settings.fullscreen, &state.addedPictures, state.commandLinePictureSlots};
    setup.esContext = contextsLackFixedFunction();
    state.currentScene = Scene::create(setup);
    if (!state.currentScene) {
        return failOpening(sceneNotCreated, shown);
    }
    return true;
}

// Each handle is tested and then set to null, so this serves a full close as well as an opening
// that failed partway.
void closeRenderWindow() {
    Shell& state = shell();
    setCursorVisible(true);
    if (state.settings.fullscreen) {
        // A null mode returns to the one stored in the registry. The flag must still hold what it
        // held while the window was open.
        ChangeDisplaySettingsA(nullptr, 0);
    }
    if (state.renderContext) {
        // The context is detached from the thread before it is deleted.
        if (!wglMakeCurrent(nullptr, nullptr)) {
            reportCloseFailure("DC a RC chyba.");
        }
        if (!wglDeleteContext(state.renderContext)) {
            reportCloseFailure("Chyba: Delete Rendering Context.");
        }
        state.renderContext = nullptr;
    }
    if (state.deviceContext) {
        // ReleaseDC needs the window's handle, so it comes before DestroyWindow.
        if (!ReleaseDC(state.windowHandle, state.deviceContext)) {
            reportCloseFailure("Chyba: Uvolnenia Device Context.");
        }
        state.deviceContext = nullptr;
    }
    if (state.windowHandle) {
        if (!DestroyWindow(state.windowHandle)) {
            reportCloseFailure("Chyba: hWnd.");
        }
        state.windowHandle = nullptr;
    }
    // Windows refuses this while a window of the class exists, so it comes last. The next opening
    // registers the same name again, which would fail if the class were still there.
    if (!UnregisterClassA(windowClassName, state.instanceHandle)) {
        reportCloseFailure("Nejde odregistrovat okno.");
        state.instanceHandle = nullptr;
    }
}
