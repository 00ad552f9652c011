// Program start, the main loop and the exit sequence.
#pragma once

#include "platform/win32.h"

#include <string>
#include <vector>

// Reads the start-up file, asks about full screen where needed, opens the
// window with its scene, adds the pictures the command line names (`arguments`
// after the program's name, UTF-8) and runs the main loop. Returns the exit
// status.
int runProgram(HINSTANCE instance, const std::vector<std::string>& arguments);

// The main loop over an open window and scene, then the exit sequence.
// Returns the exit status: the quit code after the quit message, 0 after Escape
// or a failed rebuild.
int runMainLoop();
