// The program's one window with its OpenGL rendering context, and the scene
// that lives in it; their handles are the shell's (shell/shell.h).
#pragma once

#include "platform/win32.h"

#include <cstdint>

// Registers the window class, changes the display mode for full screen,
// creates the window and its rendering context, makes it current, hides the
// cursor, shows the window and constructs the scene. Sets the shell's settings.fullscreen
// to what was opened. False after the user has been told why; what was
// acquired is then released. A window opened not `shown` stays hidden with
// the cursor as it was: a context for drawing frames into files; its
// failures are told in the settings' language, a shown one's in Slovak.
bool openRenderWindow(const char* title, std::int32_t width, std::int32_t height, std::int32_t bits,
                      bool fullscreenWanted, bool shown = true);

// Releases whatever the window handles hold, in reverse order, and restores
// the display mode. The scene must already be destroyed.
void closeRenderWindow();
