/*
 * Builds the program's one Shell on the first shell() call.
 */
#include "shell/shell.h"

#include "scene/scene.h"

Shell& shell() {
    static Shell theShell;
    return theShell;
}
