// Opening a file to read its bytes.
#pragma once

#include <cstdio>
#include <filesystem>

// The file at `path` opened for reading bytes, or null with errno set. The
// path reaches the system whole: Windows' narrow fopen would take it in the
// ANSI code page, not as the Unicode name it is.
std::FILE* openForReading(const std::filesystem::path& path);
