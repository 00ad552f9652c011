// Modal message boxes that show the program's texts.
#pragma once

#include "platform/win32.h"

#include <string>

// Shows a modal box owned by `owner` (none when null) and returns the button
// pressed (IDOK, IDYES, IDNO). `text` and `caption` are Windows-1250 bytes;
// each platform shows them correctly whatever its own character set.
int showMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// While on, a box is not shown: its caption and text go to standard error as
// one line, and it answers OK (No for a Yes/No box). For the command line's
// work without a window.
void sendMessageBoxesToStandardError(bool on);

// A UTF-8 text, such as a file's path, as the Windows-1250 bytes the boxes
// show; characters that code page lacks become '?'.
std::string boxTextFromUtf8(const std::string& text);
