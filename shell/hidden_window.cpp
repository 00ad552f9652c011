#include "shell/hidden_window.h"

#include "platform/message_box.h"
#include "platform/unseen_windows.h"
#include "shell/data_folder.h"
#include "shell/render_window.h"
#include "shell/shell.h"

#include <cstdio>

int openHiddenWindow(const CommandLine& commandLine) {
    sendMessageBoxesToStandardError(true);
    // Checked first: without data/ the scene's every file fails, box after box.
    if (const Result<void> data = findDataFolder(); !data) {
        std::fprintf(stderr, "%s\n", data.reason().text().c_str());
        return 1;
    }
    if (const Result<void> place = prepareUnseenWindows(); !place) {
        std::fprintf(stderr, "layerfold: %s\n", place.reason().text().c_str());
        return 1;
    }
    Settings& settings = shell().settings;
    settings.fullscreen = false;
    settings.screenWidth = commandLine.width;
    settings.screenHeight = commandLine.height;
    settings.colorBits = 24;
    if (commandLine.language) {
        settings.language = *commandLine.language;
    }
    settings.lasting.inspectorShown = commandLine.inspectPoint.has_value();
    // The hidden window's back buffer takes the frame, so it has the frame's size.
    // A failure has said why in one line, in the language chosen.
    if (!openRenderWindow("Layerfold", commandLine.width, commandLine.height, settings.colorBits, false, false)) {
        return 1;
    }
    return 0;
}

bool frameTarget(std::int32_t width, std::int32_t height, std::unique_ptr<OffscreenTarget>& target) {
    RECT client{};
    GetClientRect(shell().windowHandle, &client);
    // A client area starts at 0,0, so right and bottom are its width and height. If 4000x3000 was
    // asked for and the window got 1920x1080, the frame goes to an offscreen target; on a match,
    // target is left untouched.
    if (client.right != width || client.bottom != height) {
        target = OffscreenTarget::create(width, height);
        if (!target) {
            std::fprintf(stderr, "layerfold: no %dx%d buffer to draw into\n", width, height);
            return false;
        }
    }
    return true;
}
