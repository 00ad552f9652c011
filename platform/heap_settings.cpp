#include "platform/heap_settings.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepFreedHeapMemory() {
#if defined(__GLIBC__)
    // The same as GLIBC_TUNABLES=glibc.malloc.trim_threshold=536870912: the
    // heap's top is kept up to 512 MiB, far above what a frame frees.
    constexpr int keptTop = 512 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, keptTop);
#endif
}
