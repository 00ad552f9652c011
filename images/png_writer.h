// Writes pictures as PNG files with libpng, for screenshots. A file appears
// under its name only once it is complete, so a failed or interrupted save
// never leaves a truncated picture behind.
#pragma once

#include "images/picture.h"
#include "platform/result.h"

#include <string>

// The PNG file of an RGB or RGBA picture (rows bottom first, as Picture holds
// them; the file's rows are top first). 8-bit samples, no time or text chunk,
// so the same picture always gives the same bytes. Empty when the picture is
// not a valid RGB or RGBA picture or memory runs out.
std::string encodePng(const Picture& picture);

// Writes the picture as a PNG file at `pathUtf8`, replacing a file of that
// name. The bytes go to a temporary file in the same folder, which is flushed
// to the disk and then renamed to `pathUtf8`. On failure the reason (a
// picture that is not RGB or RGBA, or what the system refused), and neither
// the temporary nor a new file left.
Result<void> writePngFile(const std::string& pathUtf8, const Picture& picture);
