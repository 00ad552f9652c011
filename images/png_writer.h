// Writes pictures as PNG files with libpng, for screenshots. A file appears
// under its name only once it is complete, so a failed or interrupted save
// never leaves a truncated picture behind.
#pragma once

#include "images/picture.h"

#include <string>

namespace png_write_reason {
inline constexpr const char* badPicture = "not an RGB or RGBA picture";
inline constexpr const char* noFolder = "the folder does not exist";
inline constexpr const char* permission = "permission denied";
inline constexpr const char* readOnly = "read-only file system";
inline constexpr const char* diskFull = "disk full";
inline constexpr const char* outOfMemory = "out of memory";
inline constexpr const char* cannotWrite = "cannot write";
}  // namespace png_write_reason

// The PNG file of an RGB or RGBA picture (rows bottom first, as Picture holds
// them; the file's rows are top first). 8-bit samples, no time or text chunk,
// so the same picture always gives the same bytes. Empty when the picture is
// not a valid RGB or RGBA picture or memory runs out.
std::string encodePng(const Picture& picture);

// Writes the picture as a PNG file at `pathUtf8`, replacing a file of that
// name. The bytes go to a temporary file in the same folder, which is flushed
// to the disk and then renamed to `pathUtf8`. False with a reason from
// png_write_reason, and neither the temporary nor a new file left, on failure.
bool writePngFile(const std::string& pathUtf8, const Picture& picture, std::string& reason);
