#pragma once
// The null backend with the machine's own clock: nothing is drawn or shown, but time passes
// as it does for the real program, and sleeping really sleeps.

#include <chrono>
#include <cstdint>

#include "engine/platform/null/KCNullPlatform.h"

namespace KAV::bench {

class RealClockPlatform : public KCNullPlatform {
public:
    RealClockPlatform();

    uint32_t TimeMs() override;
    void SleepMs(uint32_t ms) override;

private:
    std::chrono::steady_clock::time_point m_start;
};

} // namespace KAV::bench
