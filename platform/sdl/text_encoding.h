// The program's texts are Windows-1250 bytes; SDL shows UTF-8.
#pragma once

#include <string>

// Converts a Windows-1250 text to UTF-8; bytes the code page leaves undefined become '?'.
std::string windows1250ToUtf8(const std::string& text);
