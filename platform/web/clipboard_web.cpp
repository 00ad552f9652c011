// Global memory blocks, and the clipboard: a text put on it goes to the
// browser's clipboard as well (navigator.clipboard.writeText); reading gives
// back the program's own last text, since the browser's is read only
// asynchronously and with the user's leave.
#include "platform/sdl/text_encoding.h"
#include "platform/web/web_layer.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <memory>
#include <new>
#include <vector>

namespace {

// The address of this struct is the handle; locking gives the address of its bytes instead.
struct GlobalBlock {
    std::vector<char> bytes;
    int locks = 0;
};

// Holds pointers, so a handle stays valid while the list grows or other blocks are erased.
std::vector<std::unique_ptr<GlobalBlock>>& blocks() {
    static std::vector<std::unique_ptr<GlobalBlock>> all;
    return all;
}

// Compares addresses without following them, so a null, freed or foreign handle is simply not
// found.
auto findBlock(HGLOBAL memory) {
    return std::find_if(blocks().begin(), blocks().end(),
                        [memory](const std::unique_ptr<GlobalBlock>& block) { return block.get() == memory; });
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
    // The flags must be exactly GMEM_MOVEABLE; a combination with another flag is refused too.
    if (flags != GMEM_MOVEABLE) {
        return nullptr;
    }
    auto block = std::unique_ptr<GlobalBlock>(new (std::nothrow) GlobalBlock);
    if (!block) {
        return nullptr;
    }
    block->bytes.resize(bytes);
    blocks().push_back(std::move(block));
    return blocks().back().get();
}

// The bytes are never resized after allocation, so the pointer holds until GlobalFree.
LPVOID WINAPI GlobalLock(HGLOBAL memory) {
    const auto found = findBlock(memory);
    if (found == blocks().end()) {
        return nullptr;
    }
    ++(*found)->locks;
    return (*found)->bytes.data();
}

// FALSE means either that the last lock was undone or that there was none: after two locks, the
// calls give TRUE, FALSE, FALSE.
BOOL WINAPI GlobalUnlock(HGLOBAL memory) {
    const auto found = findBlock(memory);
    if (found == blocks().end() || (*found)->locks == 0) {
        return FALSE;
    }
    return --(*found)->locks > 0 ? TRUE : FALSE;
}

// Null is success; an unknown handle is returned as it came.
HGLOBAL WINAPI GlobalFree(HGLOBAL memory) {
    const auto found = findBlock(memory);
    if (found == blocks().end()) {
        return memory;
    }
    blocks().erase(found);
    return nullptr;
}

SIZE_T WINAPI GlobalSize(HGLOBAL memory) {
    const auto found = findBlock(memory);
    return found == blocks().end() ? 0 : (*found)->bytes.size();
}

namespace {

bool clipboardOpen = false;
// Owned here once accepted, and kept after the clipboard is closed.
HGLOBAL clipboardBlock = nullptr;  // CF_TEXT handed over by SetClipboardData

// The browser may refuse (no focus, no permission); the console says so.
EM_JS(void, writeBrowserClipboard, (const char* text), {
    const copied = UTF8ToString(text);
    if (!navigator.clipboard) {
        console.error('layerfold: this page has no clipboard to write to');
        return;
    }
    navigator.clipboard.writeText(copied).catch(function (error) {
        // The refusal arrives later, when SetClipboardData has already succeeded; the program's
        // own copy stays.
        console.error('layerfold: the browser kept the clipboard: ' + error);
    });
});

}  // namespace

BOOL WINAPI OpenClipboard(HWND) {
    if (clipboardOpen) {
        return FALSE;
    }
    clipboardOpen = true;
    return TRUE;
}

BOOL WINAPI CloseClipboard() {
    const BOOL wasOpen = clipboardOpen ? TRUE : FALSE;
    clipboardOpen = false;
    return wasOpen;
}

BOOL WINAPI EmptyClipboard() {
    if (!clipboardOpen) {
        return FALSE;
    }
    // With nothing on the clipboard this passes null, which GlobalFree does not find.
    GlobalFree(clipboardBlock);
    clipboardBlock = nullptr;
    return TRUE;
}

// On success the block belongs to the clipboard and the caller must not free it; on null it is
// still the caller's.
HANDLE WINAPI SetClipboardData(UINT format, HANDLE block) {
    // 0 for an unknown handle as for an empty block, so one test below refuses both.
    const SIZE_T size = GlobalSize(block);
    if (!clipboardOpen || format != CF_TEXT || size == 0) {
        return nullptr;
    }
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    // The text ends at its first null, or at the end of the block when it has none.
    std::string text(bytes, strnlen(bytes, size));
    GlobalUnlock(block);
    // Only the browser's copy loses its carriage returns: "a\r\nb" goes out as "a\nb", while the
    // block keeps its bytes.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    writeBrowserClipboard(windows1250ToUtf8(text).c_str());
    GlobalFree(clipboardBlock);
    clipboardBlock = block;
    return block;
}

// Gives the clipboard's own handle, not a copy; it is valid until the clipboard is emptied or set
// again.
HANDLE WINAPI GetClipboardData(UINT format) { return clipboardOpen && format == CF_TEXT ? clipboardBlock : nullptr; }

// Can be asked without opening the clipboard.
BOOL WINAPI IsClipboardFormatAvailable(UINT format) { return format == CF_TEXT && clipboardBlock ? TRUE : FALSE; }
