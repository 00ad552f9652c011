/*
 * Carries the program from its parsed command line to its exit status. runCommandLine either
 * completes a one-off mode or hands on to runProgram, which fills the shell's settings, opens the
 * window with its scene and enters the loop. Each turn of the loop empties the message queue,
 * draws, then acts on Escape and F1. The functions share their state through shell(), so the
 * instance handle and the settings must be in place before a window is opened.
 */
#include "shell/program.h"

#include "platform/context_loss.h"
#include "platform/frame_loop.h"
#include "platform/gl_flavour.h"
#include "platform/message_box.h"
#include "platform/parent_console.h"
#include "platform/shown_text.h"
#include "scene/scene.h"
#include "shell/command_line.h"
#include "shell/data_folder.h"
#include "shell/driver_check.h"
#include "shell/frame_file.h"
#include "shell/page_start.h"
#include "shell/picture_intake.h"
#include "shell/render_window.h"
#include "shell/shell.h"
#include "shell/startup_file.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const char* const windowTitle = "Layerfold";

// Only No changes the setting. Yes keeps the value already there, which is built in as true.
void askAboutFullscreen() {
    const Translations text = {"Would You Like To Run In Fullscreen Mode?", "Cela obrazovka?"};
    const Translations caption = {"Start FullScreen?", "Nastavenie obrazovky (pocas behu pomocou F1)"};
    if (showMessageBox(nullptr, text[shell().settings.language], caption[shell().settings.language],
                       MB_YESNO | MB_ICONQUESTION) == IDNO) {
        shell().settings.fullscreen = false;
    }
}

bool openWindow() {
    const Settings& settings = shell().settings;
    return openRenderWindow(windowTitle, settings.screenWidth, settings.screenHeight, settings.colorBits,
                            settings.fullscreen);
}

void destroyScene() { shell().currentScene.reset(); }

// The window and its scene built again, in the other screen mode if asked.
bool reopenWindow(bool otherScreenMode) {
    // The scene goes first, as closeRenderWindow requires. The flag flips only after closing,
    // because closing reads it to decide whether the display mode must be restored.
    destroyScene();
    closeRenderWindow();
    if (otherScreenMode) {
        shell().settings.fullscreen = !shell().settings.fullscreen;
    }
    return openWindow();
}

// The first picture goes into slot "1", the second into slot "2".
void addCommandLinePictures(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return;
    }
    Shell& state = shell();
    const int added = addPicturesFrom(paths, state.windowHandle);
    // Counts the pictures that were added, not the paths named: three paths with two unreadable
    // give 1. It stays in the shell so that a scene rebuilt later fills the same slots.
    state.commandLinePictureSlots = added < 2 ? added : 2;
    // The scene was created before these pictures were read, so it is told of them here; later
    // scenes get them through their setup.
    if (state.currentScene && added > 0) {
        state.currentScene->addPictures(state.addedPictures, false);
        state.currentScene->showPicturesInSlots(state.commandLinePictureSlots);
    }
}

}  // namespace

int runCommandLine(HINSTANCE instance, const std::vector<std::string>& arguments) {
    const ParseResult parsed = parseCommandLine(arguments, std::getenv("LAYERFOLD_START_DIR"));
    // What the command line prints goes to the console it came from; a plain start prints nothing.
    if (parsed.commandLine.mode != RunMode::start) {
        printToParentConsole();
    }
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s\n", escapedControlCharacters(parsed.error).c_str());
        return 2;
    }
    const CommandLine& commandLine = parsed.commandLine;
    switch (commandLine.mode) {
    case RunMode::help:
        std::fputs(helpText(), stdout);
        return 0;
    case RunMode::version:
        std::printf("%s\n", versionText(LAYERFOLD_VERSION).c_str());
        return 0;
    case RunMode::render:
    case RunMode::inspect:
        shell().instanceHandle = instance;
        return renderFromCommandLine(commandLine);
    case RunMode::check:
        shell().instanceHandle = instance;
        return checkFromCommandLine(commandLine);
    case RunMode::start:
        break;
    }
    return runProgram(instance, commandLine.pictures);
}

int runProgram(HINSTANCE instance, const std::vector<std::string>& picturePaths) {
    shell().instanceHandle = instance;
    // The boxes that follow stay as they are; a terminal also gets the reason.
    if (const Result<void> data = findDataFolder(); !data) {
        std::fprintf(stderr, "%s\n", data.reason().text().c_str());
    }
    const StartupConfig startup = readStartupConfig();
    // This replaces the settings as a whole, so the renderer and the page's choices have to be
    // written after it.
    shell().settings = startup.settings;
    // Where contexts lack fixed function, the shaders draw from the first frame.
    if (contextsLackFixedFunction()) {
        shell().settings.lasting.renderer = RendererKind::shaders;
    }
    const std::optional<CommandLine> pageState = startFromPage(shell().settings);
    if (startup.askAboutFullscreen) {
        // Asked once a page has had its say on the language, and before the window opens, as the
        // answer decides its style and display mode.
        askAboutFullscreen();
    }
    if (!openWindow()) {
        return 0;
    }
    addCommandLinePictures(picturePaths);
    if (pageState) {
        applyPageState(*pageState);
    }
    return runMainLoop();
}

int runMainLoop() { return runEachFrame(runMainLoopTurn); }

bool runMainLoopTurn(int& exitStatus) {
    MSG message{};
    // The whole queue is emptied before the frame, so the frame sees the newest key state.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            destroyScene();
            closeRenderWindow();
            exitStatus = static_cast<int>(message.wParam);
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    Shell& state = shell();
    // A restored WebGL context is empty: the scene is built again, as F1
    // builds it, before it draws.
    if (takeContextRestored() && !reopenWindow(false)) {
        exitStatus = 0;
        return false;
    }
    if (state.active) {
        // A minimised window skips only the drawing; the keys below are still looked at.
        state.currentScene->drawFrame(
            {&state.keys, &state.keyPresses, state.settings.language, state.settings.lasting});
    }
    // Escape is left waiting: the program ends with it.
    const bool done = pressWaiting(state.keys, state.keyPresses, VK_ESCAPE);
    if (!done) {
        SwapBuffers(state.deviceContext);
    }
    // Unlike the look at Escape, this uses the press up, so one press of F1 rebuilds the window
    // once.
    const bool switchScreen = takePress(state.keys, state.keyPresses, VK_F1) != KeyPress::none;
    // By now the old scene and window are gone and there is no new scene to draw, so the loop ends
    // without the exit sequence.
    if (switchScreen && !reopenWindow(true)) {
        exitStatus = 0;
        return false;
    }
    if (done) {
        destroyScene();
        closeRenderWindow();
        exitStatus = 0;
        return false;
    }
    return true;
}
