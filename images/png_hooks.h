// The hooks the PNG decoder and writer give libpng: errors leave by longjmp
// to the caller's setjmp, warnings are dropped, and memory comes from malloc
// with a shortage noted in the `outOfMemory` flag of the struct passed to
// libpng as its memory pointer.
#pragma once

#include <png.h>

#include <cstdlib>

namespace png_hooks {

inline void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

inline void onWarning(png_structp, png_const_charp) {}

template <typename State>
png_voidp allocate(png_structp png, png_alloc_size_t size) {
    void* memory = std::malloc(size);
    if (memory == nullptr) {
        static_cast<State*>(png_get_mem_ptr(png))->outOfMemory = true;
    }
    return memory;
}

inline void release(png_structp, png_voidp memory) { std::free(memory); }

}  // namespace png_hooks
