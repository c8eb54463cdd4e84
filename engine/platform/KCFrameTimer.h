#pragma once
// The clock that turns the millisecond counter into float steps of seconds.

#include "engine/platform/RelaxedFloat.h"

#include <cstdint>

namespace KAV {

struct KCFrameTimer {
    RelaxedFloat* output = nullptr; // receives every step (g_frameDelta for the engine's timer)
    uint32_t start = 0;
    uint32_t now = 0; // the time of the last tick; read as "the current time" elsewhere
    uint32_t last = 0;
    float total = 0.0f;
    float step = 0.0f;
    float largestStep = 0.0f; // 0 means no clamp

    // Starts the timer at the given time.
    void Reset(uint32_t timeMs);
    // Advances to the given time. The difference is taken as unsigned 32-bit, so a counter
    // that wrapped between two ticks still gives the small positive step.
    void Tick(uint32_t timeMs);
    // Tick at the platform's current time.
    void Tick();
};

extern KCFrameTimer* g_frameTimer;
// The step of the last update pass. Only the main thread writes it; the sound thread reads it
// for the streams' play time without taking any lock, hence a relaxed atomic.
extern RelaxedFloat g_frameDelta;

} // namespace KAV
