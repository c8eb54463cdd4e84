/*
 * Checks, under glibc only, that after ShareOneHeapAmongThreads a new thread's allocations open no
 * further heap.
 */
#include "engine/platform/HeapTuning.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace KAV {
namespace {

#if defined(__GLIBC__)
// The allocator's own report lists one <heap> element per heap in use.
int HeapCount()
{
    char* text = nullptr;
    size_t size = 0;
    FILE* report = open_memstream(&text, &size);
    malloc_info(0, report);
    std::fclose(report);
    // The stream sets text and size when it is flushed or closed, so they are read after fclose.
    // The buffer then belongs to the caller, hence the free.
    std::string xml(text, size);
    std::free(text);
    int count = 0;
    for (size_t at = xml.find("<heap nr="); at != std::string::npos;
         at = xml.find("<heap nr=", at + 1))
        ++count;
    return count;
}

TEST(HeapTuningTest, ANewThreadAllocatesFromTheExistingHeap)
{
    ShareOneHeapAmongThreads();
    const int before = HeapCount();
    int during = 0;
    std::thread worker([&] {
        std::vector<void*> blocks;
        for (int i = 0; i < 256; ++i)
            blocks.push_back(std::malloc(512));
        // Counted in the worker while its blocks are still held, so a heap opened for this thread
        // would show.
        during = HeapCount();
        for (void* block : blocks)
            std::free(block);
    });
    worker.join();
    EXPECT_EQ(during, before);
}
#endif

} // namespace
} // namespace KAV
