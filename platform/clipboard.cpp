#include "platform/clipboard.h"

#include <cstring>

namespace {

// CF_TEXT lines end in CR LF, which Windows programs expect when pasting.
std::string withCarriageReturns(const char* text) {
    std::string lines;
    for (const char* at = text; *at; ++at) {
        if (*at == '\n' && (at == text || at[-1] != '\r')) {
            lines += '\r';
        }
        lines += *at;
    }
    return lines;
}

std::string withoutCarriageReturns(const char* text, std::size_t length) {
    std::string lines;
    for (std::size_t index = 0; index < length; ++index) {
        if (!(text[index] == '\r' && index + 1 < length && text[index + 1] == '\n')) {
            lines += text[index];
        }
    }
    return lines;
}

}  // namespace

bool copyTextToClipboard(HWND owner, const char* text) {
    if (!text) {
        return false;
    }
    const std::string bytes = withCarriageReturns(text);
    // The block is filled before the clipboard is opened, so the clipboard is
    // kept from other programs only for the hand-over.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    if (!block) {
        return false;
    }
    void* destination = GlobalLock(block);
    if (!destination) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(destination, bytes.c_str(), bytes.size() + 1);
    GlobalUnlock(block);
    if (!OpenClipboard(owner)) {
        GlobalFree(block);
        return false;
    }
    if (!EmptyClipboard() || !SetClipboardData(CF_TEXT, block)) {
        CloseClipboard();
        GlobalFree(block);
        return false;
    }
    // From here the block is the system's.
    return CloseClipboard() != FALSE;
}

std::string clipboardText(HWND owner) {
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(owner)) {
        return {};
    }
    std::string text;
    // The block stays the clipboard's: it is read while locked, never freed.
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
            // Bounded by the block, in case a program left out the terminator.
            const SIZE_T size = GlobalSize(block);
            const void* end = std::memchr(bytes, '\0', size);
            const std::size_t length = end ? static_cast<std::size_t>(static_cast<const char*>(end) - bytes) : size;
            text = withoutCarriageReturns(bytes, length);
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return text;
}
