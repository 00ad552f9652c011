// The clipboard's part of the test seam: what the layer's global memory holds.
#pragma once

namespace platform_seam {

// Global memory blocks alive right now: those the program allocated and has
// not freed or handed to the clipboard, and the block of the last
// GetClipboardData until the clipboard is closed.
int liveGlobalBlockCount();

}  // namespace platform_seam
