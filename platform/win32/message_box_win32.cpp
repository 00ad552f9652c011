// Message boxes on Windows. The texts are Windows-1250 bytes; the ANSI call
// would read them in the system's own code page and garble the accented
// letters elsewhere than in Central Europe, so they are converted to UTF-16
// and shown with the wide call.
#include "platform/message_box.h"

#include <cstdio>
#include <string>

namespace {

constexpr UINT centralEuropeanCodePage = 1250;

bool windows1250ToUtf16(const char* text, std::wstring& wide) {
    const int length = MultiByteToWideChar(centralEuropeanCodePage, 0, text, -1, nullptr, 0);
    if (length <= 0) {
        return false;
    }
    wide.assign(static_cast<std::size_t>(length), L'\0');
    return MultiByteToWideChar(centralEuropeanCodePage, 0, text, -1, wide.data(), length) == length;
}

bool boxesToStandardError = false;

}  // namespace

void sendMessageBoxesToStandardError(bool on) { boxesToStandardError = on; }

int showMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    if (!text) {
        text = "";
    }
    if (boxesToStandardError) {
        // The console shows the system's code page; the texts are plain enough.
        std::fprintf(stderr, "layerfold: %s: %s\n", caption ? caption : "", text);
        return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    }
    std::wstring wideText;
    std::wstring wideCaption;
    if (!windows1250ToUtf16(text, wideText) || (caption && !windows1250ToUtf16(caption, wideCaption))) {
        return MessageBoxA(owner, text, caption, type);
    }
    return MessageBoxW(owner, wideText.c_str(), caption ? wideCaption.c_str() : nullptr, type);
}

std::string boxTextFromUtf8(const std::string& text) {
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (wideLength <= 0) {
        return text;
    }
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), wideLength);
    const int length =
        WideCharToMultiByte(centralEuropeanCodePage, 0, wide.c_str(), -1, nullptr, 0, "?", nullptr);
    if (length <= 0) {
        return text;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(centralEuropeanCodePage, 0, wide.c_str(), -1, bytes.data(), length, "?", nullptr);
    bytes.pop_back();  // the terminator
    return bytes;
}
