#include "engine/platform/HeapTuning.h"

// Any C library header says which library this is; only then can the test below see it.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace KAV {

namespace {

constexpr int kLargeBlockBytes = 128 * 1024;

} // namespace

void ReturnLargeBlocksWhenFreed()
{
#if defined(__GLIBC__)
    // Setting the bound also switches its raising off.
    (void)mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

void ShareOneHeapAmongThreads()
{
#if defined(__GLIBC__)
    (void)mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace KAV
