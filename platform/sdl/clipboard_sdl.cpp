// Global memory blocks and the clipboard on SDL. The clipboard's CF_TEXT is
// Windows-1250 with CR LF line ends; SDL's clipboard text is UTF-8 with LF.
#include "platform/sdl/sdl_layer.h"
#include "platform/sdl/text_encoding.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct GlobalBlock {
    std::string bytes;
    int locks = 0;
    // The block GetClipboardData answers with: the clipboard's, not the program's to free.
    bool ownedByClipboard = false;
};

struct ClipboardState {
    std::vector<std::unique_ptr<GlobalBlock>> blocks;
    bool open = false;
    HWND openedBy = nullptr;
    GlobalBlock* dataBlock = nullptr;
};

ClipboardState& state() {
    static ClipboardState clipboard;
    return clipboard;
}

GlobalBlock* findBlock(HGLOBAL memory) {
    for (const auto& block : state().blocks) {
        if (block.get() == memory) {
            return block.get();
        }
    }
    return nullptr;
}

HGLOBAL newBlock(std::string bytes, bool ownedByClipboard) {
    auto block = std::make_unique<GlobalBlock>();
    block->bytes = std::move(bytes);
    block->ownedByClipboard = ownedByClipboard;
    state().blocks.push_back(std::move(block));
    return state().blocks.back().get();
}

void releaseBlock(GlobalBlock* released) {
    auto& blocks = state().blocks;
    blocks.erase(std::remove_if(blocks.begin(), blocks.end(),
                                [released](const auto& block) { return block.get() == released; }),
                 blocks.end());
}

// A block handed out by GetClipboardData lasts until the clipboard's next change or close.
void releaseDataBlock() {
    if (state().dataBlock) {
        releaseBlock(state().dataBlock);
        state().dataBlock = nullptr;
    }
}

bool videoStarted() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool isLayerWindow(HWND window) {
    const auto& windows = sdlLayer().windows;
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

std::string withoutCarriageReturns(const std::string& text) {
    std::string lines;
    for (size_t index = 0; index < text.size(); ++index) {
        if (!(text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n')) {
            lines += text[index];
        }
    }
    return lines;
}

std::string withCarriageReturns(const std::string& text) {
    std::string lines;
    for (size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '\n' && (index == 0 || text[index - 1] != '\r')) {
            lines += '\r';
        }
        lines += text[index];
    }
    return lines;
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
    // A fixed block's handle is its address on Windows, which this layer does
    // not imitate; only movable blocks are handed out.
    if (flags != GMEM_MOVEABLE || plannedFailure("GlobalAlloc")) {
        return nullptr;
    }
    try {
        return newBlock(std::string(bytes, '\0'), false);
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
}

LPVOID WINAPI GlobalLock(HGLOBAL memory) {
    GlobalBlock* block = findBlock(memory);
    // As on Windows, an empty block has no address.
    if (!block || block->bytes.empty() || plannedFailure("GlobalLock")) {
        return nullptr;
    }
    ++block->locks;
    return block->bytes.data();
}

BOOL WINAPI GlobalUnlock(HGLOBAL memory) {
    GlobalBlock* block = findBlock(memory);
    if (!block || block->locks == 0) {
        return FALSE;
    }
    --block->locks;
    return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL memory) {
    if (!memory) {
        return nullptr;
    }
    GlobalBlock* block = findBlock(memory);
    if (!block || block->ownedByClipboard) {
        return memory;
    }
    releaseBlock(block);
    return nullptr;
}

SIZE_T WINAPI GlobalSize(HGLOBAL memory) {
    const GlobalBlock* block = findBlock(memory);
    return block ? block->bytes.size() : 0;
}

BOOL WINAPI OpenClipboard(HWND owner) {
    ClipboardState& clipboard = state();
    // SDL's clipboard is part of its video subsystem.
    if (!videoStarted() || (owner && !isLayerWindow(owner)) || plannedFailure("OpenClipboard")) {
        return FALSE;
    }
    // As on Windows, only the window that has the clipboard open may open it again.
    if (clipboard.open && clipboard.openedBy != owner) {
        return FALSE;
    }
    clipboard.open = true;
    clipboard.openedBy = owner;
    return TRUE;
}

BOOL WINAPI CloseClipboard() {
    ClipboardState& clipboard = state();
    if (!clipboard.open) {
        return FALSE;
    }
    releaseDataBlock();
    clipboard.open = false;
    clipboard.openedBy = nullptr;
    return TRUE;
}

BOOL WINAPI EmptyClipboard() {
    if (!state().open || plannedFailure("EmptyClipboard")) {
        return FALSE;
    }
    releaseDataBlock();
    if (SDL_SetClipboardText("") != 0) {
        reportSdlFailure("SDL_SetClipboardText");
        return FALSE;
    }
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) {
    GlobalBlock* block = findBlock(data);
    // A null block would ask for the data to be rendered later, which is not supported.
    if (!state().open || format != CF_TEXT || !block || block->ownedByClipboard ||
        plannedFailure("SetClipboardData")) {
        return nullptr;
    }
    const std::string text(block->bytes.c_str());  // up to the terminator, within the block
    if (SDL_SetClipboardText(windows1250ToUtf8(withoutCarriageReturns(text)).c_str()) != 0) {
        reportSdlFailure("SDL_SetClipboardText");
        return nullptr;
    }
    // The block now belongs to the system; SDL keeps its own copy of the text.
    releaseDataBlock();
    releaseBlock(block);
    return data;
}

HANDLE WINAPI GetClipboardData(UINT format) {
    if (!state().open || format != CF_TEXT || !SDL_HasClipboardText() || plannedFailure("GetClipboardData")) {
        return nullptr;
    }
    char* utf8 = SDL_GetClipboardText();
    const std::string text = utf8 ? utf8 : "";
    SDL_free(utf8);
    if (text.empty()) {
        return nullptr;
    }
    releaseDataBlock();
    const std::string bytes = withCarriageReturns(utf8ToWindows1250(text));
    HGLOBAL memory = newBlock(std::string(bytes.c_str(), bytes.size() + 1), true);
    state().dataBlock = static_cast<GlobalBlock*>(memory);
    return memory;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
    return videoStarted() && format == CF_TEXT && SDL_HasClipboardText() ? TRUE : FALSE;
}

int globalBlocksAlive() { return static_cast<int>(state().blocks.size()); }
