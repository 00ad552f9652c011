#include "shell/render_window.h"

#include "shell/picture_intake.h"

#include "platform/cursor.h"
#include "platform/message_box.h"
#include "platform/win32.h"
#include "scene/scene.h"
#include "shell/picture_intake.h"
#include "shell/settings.h"
#include "shell/window_procedure.h"


std::unique_ptr<Scene> currentScene;
HINSTANCE instanceHandle = nullptr;
HWND windowHandle = nullptr;
HDC deviceContext = nullptr;
HGLRC renderContext = nullptr;

namespace {

const char* const windowClassName = "OpenGL";
constexpr int programIconId = 103;

// One request for the life of the program, filled by the first opening.
PIXELFORMATDESCRIPTOR pixelFormatRequest{};
bool pixelFormatRequestFilled = false;

void fillPixelFormatRequest(std::int32_t bits) {
    pixelFormatRequest = {};
    pixelFormatRequest.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pixelFormatRequest.nVersion = 1;
    pixelFormatRequest.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pixelFormatRequest.iPixelType = PFD_TYPE_RGBA;
    pixelFormatRequest.cColorBits = static_cast<BYTE>(bits);
    pixelFormatRequest.cDepthBits = 16;
    pixelFormatRequest.iLayerType = PFD_MAIN_PLANE;
    pixelFormatRequestFilled = true;
}

// The text shown for a refused display change, or nullptr for none.
const char* displayChangeText(LONG result) {
    switch (result) {
    case DISP_CHANGE_RESTART: return "The computer must be restarted in order for the graphics mode to work.";
    case DISP_CHANGE_BADFLAGS: return "An invalid set of flags was passed in.";
    case DISP_CHANGE_BADMODE: return "The graphics mode is not supported.";
    case DISP_CHANGE_FAILED: return "The display driver failed the specified graphics mode.";
    default: return nullptr;
    }
}

// Asks for the full-screen mode; false when the user would rather stop than go
// on in a window. Sets settings.fullscreen false when the program goes on in a window.
bool changeToFullscreen(std::int32_t width, std::int32_t height, std::int32_t bits) {
    DEVMODEA mode{};
    mode.dmSize = sizeof(DEVMODEA);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmBitsPerPel = static_cast<DWORD>(bits);
    const LONG result = ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
    if (result == DISP_CHANGE_SUCCESSFUL) {
        return true;
    }
    if (const char* text = displayChangeText(result)) {
        showMessageBox(nullptr, text, "Chyba pri inicializacii grafickeho rezimu", MB_OK | MB_ICONERROR);
    }
    if (showMessageBox(nullptr, "Chyba pri inicializacii grafickeho rezimu. Chcete pokracovat v okne?", "Chyba",
                    MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        settings.fullscreen = false;
        return true;
    }
    showMessageBox(nullptr, "Program se uzavrie.", "ERROR", MB_OK | MB_ICONERROR);
    return false;
}

// Closes what was opened so far, then tells the user why opening failed.
bool failOpening(const char* text) {
    closeRenderWindow();
    showMessageBox(nullptr, text, "ERROR", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void reportCloseFailure(const char* text) { showMessageBox(nullptr, text, "ERROR", MB_OK | MB_ICONINFORMATION); }

}  // namespace

bool openRenderWindow(const char* title, std::int32_t width, std::int32_t height, std::int32_t bits,
                      bool fullscreenWanted, bool shown) {
    settings.fullscreen = fullscreenWanted;

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = handleWindowMessage;
    windowClass.hInstance = instanceHandle;
    windowClass.hIconSm = LoadIconA(instanceHandle, MAKEINTRESOURCEA(programIconId));
    windowClass.lpszClassName = windowClassName;
    if (!RegisterClassExA(&windowClass)) {
        showMessageBox(nullptr, "Chyba pri registracii triedy okna.", "ERROR", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }

    if (settings.fullscreen && !changeToFullscreen(width, height, bits)) {
        return false;
    }

    const DWORD style = settings.fullscreen ? WS_POPUP : WS_OVERLAPPEDWINDOW;
    const DWORD extendedStyle = settings.fullscreen ? WS_EX_APPWINDOW : WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, style, FALSE, extendedStyle);

    windowHandle = CreateWindowExA(extendedStyle, windowClassName, title, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                   0, 0, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                                   instanceHandle, nullptr);
    if (!windowHandle) {
        return failOpening("Chyba pri tvorbe okna.");
    }
    // Pictures dropped on the window are added to the texture list.
    DragAcceptFiles(windowHandle, TRUE);
    if (!pixelFormatRequestFilled) {
        fillPixelFormatRequest(bits);
    }
    deviceContext = GetDC(windowHandle);
    if (!deviceContext) {
        return failOpening("Nejde vytvorit GL Device Context.");
    }
    const int pixelFormat = ChoosePixelFormat(deviceContext, &pixelFormatRequest);
    if (!pixelFormat) {
        return failOpening("Nejde n\xE1jst PixelFormat.");
    }
    if (!SetPixelFormat(deviceContext, pixelFormat, &pixelFormatRequest)) {
        return failOpening("Nejde nastavit PixelFormat.");
    }
    renderContext = wglCreateContext(deviceContext);
    if (!renderContext) {
        return failOpening("Nejde vytvorit GL Rendering Context.");
    }
    if (!wglMakeCurrent(deviceContext, renderContext)) {
        return failOpening("Nejde aktivovat GL Rendering Context.");
    }

    if (shown) {
        setCursorVisible(false);
        ShowWindow(windowHandle, SW_SHOW);
        SetForegroundWindow(windowHandle);
        SetFocus(windowHandle);
    }

    currentScene = Scene::create({windowHandle, settings.screenWidth, settings.screenHeight, settings.fullscreen,
                                  &addedPictures, commandLinePictureSlots});
    if (!currentScene) {
        return failOpening("Chyba pri vytvarani sceny.");
    }
    return true;
}

void closeRenderWindow() {
    setCursorVisible(true);
    if (settings.fullscreen) {
        ChangeDisplaySettingsA(nullptr, 0);
    }
    if (renderContext) {
        if (!wglMakeCurrent(nullptr, nullptr)) {
            reportCloseFailure("DC a RC chyba.");
        }
        if (!wglDeleteContext(renderContext)) {
            reportCloseFailure("Chyba: Delete Rendering Context.");
        }
        renderContext = nullptr;
    }
    if (deviceContext) {
        if (!ReleaseDC(windowHandle, deviceContext)) {
            reportCloseFailure("Chyba: Uvolnenia Device Context.");
        }
        deviceContext = nullptr;
    }
    if (windowHandle) {
        if (!DestroyWindow(windowHandle)) {
            reportCloseFailure("Chyba: hWnd.");
        }
        windowHandle = nullptr;
    }
    if (!UnregisterClassA(windowClassName, instanceHandle)) {
        reportCloseFailure("Nejde odregistrovat okno.");
        instanceHandle = nullptr;
    }
}
