// Global memory blocks, and the clipboard, which the browser build does not
// reach yet: opening it fails, with a line on the console saying so.
#include "platform/web/web_layer.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

namespace {

struct GlobalBlock {
    std::vector<char> bytes;
    int locks = 0;
};

std::vector<std::unique_ptr<GlobalBlock>>& blocks() {
    static std::vector<std::unique_ptr<GlobalBlock>> all;
    return all;
}

auto findBlock(HGLOBAL memory) {
    return std::find_if(blocks().begin(), blocks().end(),
                        [memory](const std::unique_ptr<GlobalBlock>& block) { return block.get() == memory; });
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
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

LPVOID WINAPI GlobalLock(HGLOBAL memory) {
    const auto found = findBlock(memory);
    if (found == blocks().end()) {
        return nullptr;
    }
    ++(*found)->locks;
    return (*found)->bytes.data();
}

BOOL WINAPI GlobalUnlock(HGLOBAL memory) {
    const auto found = findBlock(memory);
    if (found == blocks().end() || (*found)->locks == 0) {
        return FALSE;
    }
    return --(*found)->locks > 0 ? TRUE : FALSE;
}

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

BOOL WINAPI OpenClipboard(HWND) {
    std::fprintf(stderr, "layerfold: the browser's clipboard is not reached yet\n");
    return FALSE;
}

BOOL WINAPI CloseClipboard() { return FALSE; }
BOOL WINAPI EmptyClipboard() { return FALSE; }
HANDLE WINAPI SetClipboardData(UINT, HANDLE) { return nullptr; }
HANDLE WINAPI GetClipboardData(UINT) { return nullptr; }
BOOL WINAPI IsClipboardFormatAvailable(UINT) { return FALSE; }
