/*
 * Starts threads and keeps their heap records in one list. StartThread registers a record and
 * launches the trampoline, which leaves the result in it; UnregisterThread takes the record off
 * the list, joins the thread and frees the record.
 */
#include "engine/core/KS_THREAD_RECORD.h"

#include <algorithm>

namespace KAV {

std::list<KS_THREAD_RECORD*> g_threads;

namespace {
std::atomic<uint32_t> g_nextThreadId{1};
}

void KS_THREAD_RECORD::Join()
{
    // A thread cannot join itself, and a handle already joined is no longer joinable.
    if (handle.joinable() && handle.get_id() != std::this_thread::get_id())
        handle.join();
}

uint32_t ThreadTrampoline(KS_THREAD_RECORD* record)
{
    const uint32_t result = record->function(record->argument);
    record->exitCode.store(result);
    return result;
}

KS_THREAD_RECORD* StartThread(KS_THREAD_RECORD::Function function, intptr_t argument)
{
    auto* record = new KS_THREAD_RECORD;
    record->function = function;
    record->argument = argument;
    record->threadId = g_nextThreadId++;
    g_threads.push_back(record);
    // Started last, so the function and argument are set before the new thread reads them.
    record->handle = std::thread(ThreadTrampoline, record);
    return record;
}

void UnregisterThread(KS_THREAD_RECORD* record)
{
    if (!record)
        return;
    auto found = std::find_if(g_threads.begin(), g_threads.end(), [record](KS_THREAD_RECORD* r) {
        return r->threadId == record->threadId;
    });
    if (found == g_threads.end())
        return;
    KS_THREAD_RECORD* registered = *found;
    g_threads.erase(found);
    // The join must come before the delete, because a running thread still writes exitCode into
    // the record.
    registered->Join();
    delete registered;
}

} // namespace KAV
