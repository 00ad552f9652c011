// The data/ folder the program reads its font, textures and start-up file
// from, relative to the working directory: whether it is there, and the line
// that tells a user who started the program elsewhere what to do.
#pragma once

#include "platform/result.h"

// Done when the working directory holds a data/ folder; else the reason is
// one line (no newline) naming the folder looked for and how to start the program.
Result<void> findDataFolder();
