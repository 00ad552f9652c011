// Writing a file so that it appears under its name only once it is complete:
// a failed or interrupted write never leaves a truncated file behind.
#pragma once

#include "platform/result.h"

#include <cstdio>
#include <functional>
#include <string>

// What a failed write's errno means to the user: the folder is missing,
// permission denied, read-only, disk full, out of memory, or "cannot write".
ReasonText reasonForWriteError(int error);

// Writes the file at `pathUtf8`, replacing one of that name. `write` puts the
// bytes into a temporary file in the same folder, which is then flushed to
// the disk and renamed to `pathUtf8`. On failure (of `write`, or of a step
// here) neither the temporary nor a new file is left.
Result<void> writeFileReplacing(const std::string& pathUtf8, const std::function<Result<void>(std::FILE*)>& write);

// writeFileReplacing with `text` as the file's bytes.
Result<void> writeTextReplacing(const std::string& pathUtf8, const std::string& text);
