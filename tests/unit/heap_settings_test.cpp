/*
 * Takes 64 blocks of 64 KiB from malloc, 4 MiB in all, frees them and checks that glibc's arena is
 * no smaller afterwards than while they were held; without glibc no test is built.
 */
#include "platform/heap_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// What the driver does for a frame's labels: many 64 KiB blocks taken and
// given back. With glibc's default trimming the heap shrinks at the frees.
TEST(HeapSettings, FreedBlocksStayInTheHeap) {
    keepFreedHeapMemory();
    constexpr std::size_t blockSize = 64 * 1024;
    constexpr int blockCount = 64;
    const std::size_t arenaBefore = mallinfo2().arena;
    std::vector<void*> blocks;
    for (int block = 0; block < blockCount; ++block) {
        blocks.push_back(std::malloc(blockSize));
        ASSERT_NE(blocks.back(), nullptr);
        std::memset(blocks.back(), block, blockSize);
    }
    const std::size_t arenaHeld = mallinfo2().arena;
    // Growth under 2 MiB, half of what was asked for, means that the arena figure says nothing
    // about these blocks.
    if (arenaHeld < arenaBefore + blockCount * blockSize / 2) {
        for (void* block : blocks) {
            std::free(block);
        }
        GTEST_SKIP() << "malloc does not take these blocks from glibc's heap here (a sanitizer's allocator?)";
    }
    // Freed last to first, so the top of the heap comes free at once, where trimming would shrink
    // it.
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
        std::free(*block);
    }
    const std::size_t arenaAfter = mallinfo2().arena;
    EXPECT_GE(arenaAfter, arenaHeld) << "glibc gave " << (arenaHeld - arenaAfter) / 1024
                                     << " KiB of freed blocks back to the system: trimming is still on";
}
#endif

}  // namespace
