#include "engine/platform/HeapTuning.h"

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

} // namespace KAV
