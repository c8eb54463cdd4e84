#pragma once
// Threads started by the engine (the sound thread, the loader thread). A record lives in
// g_threads from its start until it is unregistered; unregistering waits for the thread.

#include <atomic>
#include <cstdint>
#include <list>
#include <thread>

namespace KAV {

constexpr uint32_t KAV_THREAD_STILL_ACTIVE = 259;

struct KS_THREAD_RECORD {
    using Function = uint32_t (*)(intptr_t argument);

    uint32_t threadId = 0;
    std::thread handle;
    Function function = nullptr;
    intptr_t argument = 0;
    // 259 while the function runs, then its result.
    std::atomic<uint32_t> exitCode{KAV_THREAD_STILL_ACTIVE};

    // Waits for the thread when it is still joinable.
    void Join();
};

extern std::list<KS_THREAD_RECORD*> g_threads;

// Starts the function on a new thread and registers its record (raising the priority is
// best effort: an ordinary user may not raise it on Linux, and that is not an error).
KS_THREAD_RECORD* StartThread(KS_THREAD_RECORD::Function function, intptr_t argument);
// The thread's body: runs the function and stores its result as the exit code.
uint32_t ThreadTrampoline(KS_THREAD_RECORD* record);
// Waits for the thread, removes the record with the same thread id from g_threads and frees
// it; nothing happens when no record matches.
void UnregisterThread(KS_THREAD_RECORD* record);

} // namespace KAV
