// Texts to and from the system clipboard.
#pragma once

#include "platform/win32.h"

#include <string>

// Puts `text` (Windows-1250 bytes, lines ending in '\n') on the clipboard as
// CF_TEXT, on behalf of the window `owner`. False, with the clipboard as it
// was or emptied and nothing left allocated, when a step fails: the
// clipboard is open elsewhere or unavailable, or memory runs out.
bool copyTextToClipboard(HWND owner, const char* text);

// The clipboard's text as Windows-1250 bytes with '\n' line ends; characters
// the code page lacks come as '?'. Empty when the clipboard holds no text or
// cannot be opened.
std::string clipboardText(HWND owner);
