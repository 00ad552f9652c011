// LeakSanitizer's check at exit, with a dynamic TLS block that starts 16
// bytes into a page. gcc 12's runtime takes such a block for one of glibc
// 2.19's, reads its bounds from the heap chunk's header in front of it, and
// its tracer then crashes scanning them ("Tracer caught signal 11"), failing
// whichever test had passed. The asan test preset's intercept_tls_get_addr=0
// keeps it from reading them.
#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::uintptr_t pageSize = 4096;
constexpr std::uintptr_t faultyOffset = 16;
constexpr std::size_t blockSize = 24;  // tls_block_library.cpp's tlsBlock

// Reachable from here until exit, so not leaks.
std::array<void*, 2 * pageSize> taken;

std::uintptr_t takeChunk(std::size_t index) {
    taken[index] = std::malloc(blockSize);
    return reinterpret_cast<std::uintptr_t>(taken[index]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s TLS_BLOCK_LIBRARY\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    if (library == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }
    auto touchTlsBlock = reinterpret_cast<char* (*)()>(dlsym(library, "touchTlsBlock"));
    if (touchTlsBlock == nullptr) {
        std::fprintf(stderr, "%s has no touchTlsBlock\n", argv[1]);
        return 1;
    }

    // Chunks of one size follow each other at one stride: take them until the
    // next one, the TLS block's, starts at the faulty offset.
    const std::uintptr_t first = takeChunk(0);
    const std::uintptr_t stride = takeChunk(1) - first;
    std::size_t index = 2;
    for (std::uintptr_t chunk = takeChunk(index); (chunk + stride) % pageSize != faultyOffset;
         chunk = takeChunk(index)) {
        if (++index == taken.size()) {
            std::fprintf(stderr, "no %zu-byte chunk %zu bytes into a page in %zu (stride %zu)\n", blockSize,
                         static_cast<std::size_t>(faultyOffset), taken.size(), static_cast<std::size_t>(stride));
            return 1;
        }
    }

    const char* block = touchTlsBlock();
    const auto offset = reinterpret_cast<std::uintptr_t>(block) % pageSize;
    if (offset != faultyOffset) {
        std::fprintf(stderr, "the TLS block starts %zu bytes into its page, not %zu: this test misses the fault\n",
                     static_cast<std::size_t>(offset), static_cast<std::size_t>(faultyOffset));
        return 1;
    }
    // On stderr, unbuffered: the crash aborts before stdout would be flushed.
    std::fprintf(stderr,
                 "the TLS block starts %zu bytes into its page; LeakSanitizer's tracer crashing after this line means\n"
                 "ASAN_OPTIONS lacks intercept_tls_get_addr=0 (the asan test preset sets it)\n",
                 static_cast<std::size_t>(faultyOffset));
    return 0;
}
