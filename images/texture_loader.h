// Turns a catalogue name into a texture, choosing the loader by extension.
#pragma once

#include "platform/opengl.h"
#include "platform/win32.h"

#include <string>

// The lower-cased run of at most 5 characters after the first '.' of `name`
// (searched over at most 256 characters); empty when there is no dot.
std::string textureExtension(const char* name);

// Loads data/<name> as a texture: "bmp" through the BMP loader, "jpg" and
// "jpeg" through the JPEG loader, anything else refused without a message.
// True with the name in `texture`, or false; `texture` is untouched on
// failure. `owner` owns the JPEG loader's message box.
bool loadTextureFile(const char* name, GLuint& texture, HWND owner);
