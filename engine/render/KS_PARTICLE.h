#pragma once
// One particle. The point-sprite path reads the leading fields (position, size, colour) in
// place as a point vertex and follows `next`; the particle system owns the rest.

#include <cstddef>
#include <cstdint>

#include "engine/platform/KS_BATCH_VERTEX.h"

namespace KAV {

struct KS_PARTICLE {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float size = 0.0f;                     // point size in pixels
    uint32_t color = 0;                    // ARGB word
    float life = 1.0f;                     // 1 at birth, falling to 0 over the lifetime
    float lifetime = 0.0f;                 // seconds
    float vx = 0.0f, vy = 0.0f, vz = 0.0f; // pixels per second
    KS_PARTICLE* next = nullptr;           // the next particle drawn, null at the end of the list
    KS_PARTICLE* previous = nullptr;       // back link of the system's live list
};

static_assert(offsetof(KS_PARTICLE, x) == offsetof(KS_POINT_VERTEX, x));
static_assert(offsetof(KS_PARTICLE, size) == offsetof(KS_POINT_VERTEX, size));
static_assert(offsetof(KS_PARTICLE, color) == offsetof(KS_POINT_VERTEX, color));

} // namespace KAV
