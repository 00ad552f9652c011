// The shell's state: the settings, the window-layer handles, the key table,
// the scene and the pictures the user added. One value, as the program has
// one window and one scene; a test starts from a fresh one.
#pragma once

#include "images/added_picture.h"
#include "platform/win32.h"
#include "scene/key_presses.h"
#include "shell/settings.h"

#include <cstdint>
#include <memory>
#include <vector>

class Scene;

struct Shell {
    // The settings the program runs with.
    Settings settings;

    // Window-layer handles, each empty while there is none.
    HINSTANCE instanceHandle = nullptr;
    HWND windowHandle = nullptr;
    HDC deviceContext = nullptr;
    HGLRC renderContext = nullptr;
    // One request for the life of the program, filled by the first opening.
    PIXELFORMATDESCRIPTOR pixelFormatRequest{};
    bool pixelFormatRequestFilled = false;

    // 1 while the key of that virtual-key code is held, 0 otherwise; written
    // only by the window procedure, and at the start by a page's address
    // (S and H as held).
    std::uint8_t keys[256] = {};
    // The key-downs the one-shot actions have not taken yet.
    KeyPresses keyPresses;
    // False while the window is minimised; frames are drawn only while true.
    bool active = true;

    // The one scene, or empty. Emptied before its scene is destroyed, so no
    // size message reaches a scene that is going away.
    std::unique_ptr<Scene> currentScene;

    // The pictures added so far; they outlive the scenes, as F1 builds new ones.
    std::vector<AddedPicture> addedPictures;
    // How many of the first pictures go into slots "1" and "2" in a new scene:
    // those the command line named (at most 2).
    int commandLinePictureSlots = 0;
};

// The program's one shell.
Shell& shell();
