/*
 * Counts milliseconds from the object's construction on the steady clock, so changes to the system
 * time do not disturb it.
 */
#include "bench/RealClockPlatform.h"

#include <thread>

namespace KAV::bench {

RealClockPlatform::RealClockPlatform() : m_start(std::chrono::steady_clock::now())
{}

uint32_t RealClockPlatform::TimeMs()
{
    const auto elapsed = std::chrono::steady_clock::now() - m_start;
    // Wraps like the real counter.
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void RealClockPlatform::SleepMs(uint32_t ms)
{
    // The sleep may last longer than asked.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace KAV::bench
