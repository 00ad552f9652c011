// The command line's work without a window on screen: one frame of the state
// it asks for drawn into a PNG file, and the inspector's readout at a point
// printed as JSON.
#pragma once

#include "shell/command_line.h"

// Renders, writes and prints as `commandLine` asks; returns the exit status:
// 0 when done, 2 for a picture that cannot be read, 1 for anything else that
// failed (no display, no context, the file not written). Every message goes to
// standard error as one line.
int renderFromCommandLine(const CommandLine& commandLine);
