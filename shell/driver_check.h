// `layerfold --check`: the driver's texture environment checked square by
// square in a hidden window, the table printed, the report written.
#pragma once

#include "shell/command_line.h"

// Returns the exit status: 0 when every square checked agrees, 1 when one is
// wrong or there is nothing to draw with, 2 when the report's folder cannot
// be written into.
int checkFromCommandLine(const CommandLine& commandLine);
