// The program's texts are Windows-1250 bytes; SDL shows and hands over UTF-8.
#pragma once

#include <string>

// Converts a Windows-1250 text to UTF-8; bytes the code page leaves undefined become '?'.
std::string windows1250ToUtf8(const std::string& text);
// Converts a UTF-8 text to Windows-1250; characters the code page lacks, and
// bytes that are no UTF-8, become one '?' each.
std::string utf8ToWindows1250(const std::string& text);
