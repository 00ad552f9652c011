// Linked only into the page's counting build (layerfold_counting): every
// allocation on the wasm heap, from C++'s operator new (which calls malloc),
// from C and from Emscripten's JavaScript (its _malloc), is counted, and the
// first one after the page arms the trace leaves its size and the stack it
// was made from. tests/web/page_allocations_test.sh reads them.
//
// Emscripten's dlmalloc gives malloc and its kin as weak aliases, so these
// strong definitions replace them; they allocate through the __libc_ and
// emscripten_builtin_ names dlmalloc keeps for its own functions.
#include <emscripten/emscripten.h>

#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void __libc_free(void* memory);
void* emscripten_builtin_memalign(std::size_t alignment, std::size_t size);
}

namespace {

unsigned allocations = 0;
bool traceArmed = false;
std::size_t tracedSize = 0;

// JavaScript only: nothing here may allocate on the wasm heap.
EM_JS(void, keepAllocationStack, (), { Module.layerfoldAllocationStack = new Error().stack; });

void count(std::size_t size) {
    ++allocations;
    if (traceArmed) {
        traceArmed = false;
        tracedSize = size;
        keepAllocationStack();
    }
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
    count(size);
    return __libc_malloc(size);
}

void* calloc(std::size_t number, std::size_t size) {
    count(number * size);
    return __libc_calloc(number, size);
}

void* realloc(void* memory, std::size_t size) {
    count(size);
    return __libc_realloc(memory, size);
}

void free(void* memory) { __libc_free(memory); }

void* memalign(std::size_t alignment, std::size_t size) {
    count(size);
    return emscripten_builtin_memalign(alignment, size);
}

int posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void* allocated = memalign(alignment, size);
    if (!allocated) {
        return ENOMEM;
    }
    *memory = allocated;
    return 0;
}

// The allocations made since the program started.
EMSCRIPTEN_KEEPALIVE unsigned layerfoldAllocations() { return allocations; }

// The next allocation keeps its size (layerfoldTracedSize) and its stack
// (Module.layerfoldAllocationStack).
EMSCRIPTEN_KEEPALIVE void layerfoldArmAllocationTrace() {
    traceArmed = true;
    tracedSize = 0;
}

EMSCRIPTEN_KEEPALIVE std::size_t layerfoldTracedSize() { return tracedSize; }

}  // extern "C"
