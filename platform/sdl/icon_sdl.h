// The program's icon (resource 103) compiled into the program.
#pragma once

#include "platform/win32.h"

#include <SDL.h>

// True for the handle LoadIconA gives for the program's icon.
bool isProgramIcon(HICON icon);

void setProgramIcon(SDL_Window* window);
