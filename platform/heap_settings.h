// How the C library's heap treats memory the program frees.
#pragma once

// Keeps freed memory in the process instead of giving it back to the system.
// A fixed-function frame makes the driver allocate and free hundreds of
// 64 KiB blocks (the labels' glyphs); with glibc's default trimming each
// frame returned them and faulted them in again, half the frame's time.
// Call once at start, before the window opens. Only glibc trims this way:
// elsewhere it does nothing.
void keepFreedHeapMemory();
