// Turns a catalogue name into a texture, choosing the loader by extension.
#pragma once

#include "platform/opengl.h"

#include <string>

// The lower-cased run of at most 5 characters after the first '.' of `name`
// (searched over at most 256 characters); empty when there is no dot.
std::string textureExtension(const char* name);

// Loads data/<name> as a texture: "bmp" through the BMP loader, "jpg" and
// "jpeg" through the JPEG loader, anything else refused without a message.
// Returns 1 and the name in `texture`, or 0; `texture` is untouched on failure.
int loadTextureFile(const char* name, GLuint& texture);
