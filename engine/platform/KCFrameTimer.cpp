/*
 * Holds the engine's timer pointer and shared step, and turns clock readings into clamped steps.
 */
#include "engine/platform/KCFrameTimer.h"

#include "engine/platform/KIPlatform.h"

namespace KAV {

KCFrameTimer* g_frameTimer = nullptr;
RelaxedFloat g_frameDelta;

void KCFrameTimer::Reset(uint32_t timeMs)
{
    start = now = last = timeMs;
    total = step = 0.0f;
}

void KCFrameTimer::Tick(uint32_t timeMs)
{
    now = timeMs;
    // With last = 0xFFFFFFF0 and now = 0x10 this gives 32 ms.
    const uint32_t elapsedMs = now - last;
    last = now;
    step = static_cast<float>(elapsedMs) / 1000.0f;
    if (largestStep != 0.0f && step > largestStep)
        step = largestStep;
    if (output)
        *output = step;
    // Sums the clamped steps, so total can fall behind now - start.
    total += step;
}

void KCFrameTimer::Tick()
{
    Tick(GetPlatform()->TimeMs());
}

} // namespace KAV
