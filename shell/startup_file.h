// Which start-up file the program reads: the user's own, else the data folder's.
#pragma once

#include "shell/startup_config.h"

#include <string>

// The user's own start-up file (see userStartupFile) when it is there, else
// data/init.txt in the working directory.
std::string startupFilePath();

// Reads the file startupFilePath names.
StartupConfig readStartupConfig();
