#pragma once
// How the C library's allocator treats the large blocks of the program: decoded pictures,
// whole sounds, the device's copies of textures.

namespace KAV {

// From here on every block of 128 KiB or more is mapped on its own and given back to the
// system when it is freed. By default the allocator raises that bound each time such a
// block is freed, so that after the first decoded picture the later ones are carved from
// the heap of the thread that decoded them and stay resident after the upload freed them.
void ReturnLargeBlocksWhenFreed();

// From here on the threads that start allocate from the one heap of the main thread. By
// default each new thread gets a heap of its own, and what the loader thread builds and
// frees leaves its pages resident there, apart from those the main thread frees again.
void ShareOneHeapAmongThreads();

} // namespace KAV
