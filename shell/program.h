// Program start, the main loop and the exit sequence.
#pragma once

#include "platform/win32.h"

#include <string>
#include <vector>

// Reads the start-up file, asks about full screen where needed, opens the
// window with its scene, adds the pictures at `picturePaths` (UTF-8) and runs
// the main loop. Returns the exit status.
int runProgram(HINSTANCE instance, const std::vector<std::string>& picturePaths);

// The program as its command line asks (UTF-8 arguments after its name):
// started as the windowed program with pictures, or a frame rendered to a
// file, the inspector's readout, the help or the version. A bad command line
// gets one line on standard error and status 2.
int runCommandLine(HINSTANCE instance, const std::vector<std::string>& arguments);

// One pass of the main loop: the messages waiting, then one frame. Returns
// false once the program has ended, after the exit sequence, with its status
// in `exitStatus`: the quit code after the quit message, 0 after Escape or a
// failed rebuild.
bool runMainLoopTurn(int& exitStatus);

// The main loop over an open window and scene, then the exit sequence.
// Returns the exit status: the quit code after the quit message, 0 after Escape
// or a failed rebuild.
int runMainLoop();
