/*
 * Turns the first quit signal into one close request and starts a countdown. The handler raises a
 * flag for TakeRequest and posts a semaphore. That wakes a detached thread, which sleeps out the
 * answer time and then calls KCDisplayLoss::End.
 */
#include "engine/platform/sdl/KCQuitSignals.h"

#include <semaphore.h>
#include <signal.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>

#include "engine/platform/sdl/KCDisplayLoss.h"

namespace KAV {

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<bool> g_requested{false};
std::atomic<bool> g_pending{false};
// Posted from the signal handler, where little else may be done.
sem_t g_signalled;

void OnQuitSignal(int)
{
    // Later signals stop here, so one request is queued and the deadline never moves.
    if (g_requested.exchange(true))
        return;
    g_pending.store(true);
    sem_post(&g_signalled);
}

void SleepUntil(const timespec& when)
{
    // The deadline is absolute, so resuming after an interruption does not lengthen the wait.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &when, nullptr) == EINTR) {
    }
}

void WatchRequests()
{
    while (sem_wait(&g_signalled) != 0) {
        // Interrupted: wait on.
    }
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += KCQuitSignals::kAnswerTimeMs / 1000;
    deadline.tv_nsec += static_cast<long>(KCQuitSignals::kAnswerTimeMs % 1000) * 1000000L;
    // Nanoseconds must stay below one second: 3000 ms adds none, but 3500 would add 500000000 and
    // could carry.
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    SleepUntil(deadline);
    // Still running: the game never got to its shutdown.
    KCDisplayLoss::End("a request to end went unanswered");
}

bool StartWatcher()
{
    if (sem_init(&g_signalled, 0, 0) != 0)
        return false;
    try {
        std::thread(WatchRequests).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

} // namespace

bool KCQuitSignals::Install()
{
    static const bool installed = [] {
        // The semaphore must be initialised before a handler can post to it.
        if (!StartWatcher())
            return false;
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : kQuitSignals)
            sigaction(signal, &action, nullptr);
        return true;
    }();
    return installed;
}

bool KCQuitSignals::TakeRequest()
{
    return g_pending.exchange(false);
}

} // namespace KAV
