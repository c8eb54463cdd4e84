#include "engine/platform/sdl/KCDisplayLoss.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "engine/core/EngineConstants.h"

namespace KAV {

namespace {

// The main thread's place: inside a marked call or not, and whether another thread has
// claimed it (then it never leaves the call).
enum : int { kInsideCall = 1, kClaimed = 2 };

std::atomic<KIPlatform::DisplayLostHandler> g_handler{nullptr};
std::atomic<std::thread::id> g_mainThread{};
std::atomic<int> g_mainState{0};
std::atomic<const char*> g_callName{nullptr};
std::atomic<bool> g_ending{false};

bool OnMainThread()
{
    return std::this_thread::get_id() == g_mainThread.load();
}

// The process is about to end from another thread: this one waits for it.
[[noreturn]] void WaitForTheEnd()
{
    for (;;)
        pause();
}

// From another thread: holds the main thread inside its waiting call. False when it is not
// in one, and so may be changing the game this very moment.
bool ClaimMainThread()
{
    int expected = kInsideCall;
    return g_mainState.compare_exchange_strong(expected, kInsideCall | kClaimed);
}

void WriteEndLine(const char* cause, const char* call)
{
    char line[256];
    const int length = std::snprintf(line, sizeof line, "display lost: %s (in %s)\n", cause,
                                     call != nullptr ? call : "no waiting call");
    if (length <= 0)
        return;
    const size_t size = std::min(static_cast<size_t>(length), sizeof line - 1);
    (void)!write(STDERR_FILENO, line, size);
}

} // namespace

void KCDisplayLoss::SetHandler(KIPlatform::DisplayLostHandler handler)
{
    g_handler.store(handler);
}

void KCDisplayLoss::SetMainThread(std::thread::id mainThread)
{
    g_mainThread.store(mainThread);
}

bool KCDisplayLoss::IsEnding()
{
    return g_ending.load();
}

void KCDisplayLoss::End(const char* cause)
{
    if (g_ending.exchange(true))
        WaitForTheEnd();
    const bool gameStandsStill = OnMainThread() || ClaimMainThread();
    const char* call = (g_mainState.load() & kInsideCall) != 0 ? g_callName.load() : nullptr;
    // The save goes first: whatever the line or the handler meet, the status stays ours.
    if (gameStandsStill)
        if (KIPlatform::DisplayLostHandler handler = g_handler.load())
            handler();
    WriteEndLine(cause, call);
    _exit(kExitDisplayLost);
}

KCDisplayLoss::Call::Call(const char* name)
{
    // Inside one already (a nested call): the outer mark holds.
    if (!OnMainThread() || g_mainState.load() != 0)
        return;
    g_callName.store(name);
    int expected = 0;
    m_marked = g_mainState.compare_exchange_strong(expected, kInsideCall);
}

KCDisplayLoss::Call::~Call()
{
    if (!m_marked)
        return;
    int expected = kInsideCall;
    if (!g_mainState.compare_exchange_strong(expected, 0))
        WaitForTheEnd(); // claimed: another thread saves and ends the process
}

} // namespace KAV
