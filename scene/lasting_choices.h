// What the keys switch for longer than a scene: F1 builds a new scene in a
// new window, and these carry over to it, as the language does. The shell
// keeps them and hands them to every frame.
#pragma once

struct LastingChoices {
    bool inspectorShown = false;    // I
    bool combineViewShown = false;  // C
};
