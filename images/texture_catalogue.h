// The fixed catalogue of textures a slot can show; a texture index anywhere in
// the program is an index into it.
#pragma once

constexpr int textureCount = 28;

// Paths relative to data/, with forward slashes, exactly as the files are named.
extern const char* const textureCatalogue[textureCount];
