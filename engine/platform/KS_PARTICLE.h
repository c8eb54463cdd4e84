#pragma once
// One particle as the renderer's point-sprite path reads it. These are the leading fields of
// the particle record: the particle system adds its own (life, lifetime, velocity, the back
// link) after the colour and keeps these five laid out as a point vertex.

#include <cstddef>
#include <cstdint>

#include "engine/platform/KS_BATCH_VERTEX.h"

namespace KAV {

struct KS_PARTICLE {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float size = 0.0f;    // point size in pixels
    uint32_t color = 0;   // ARGB word
    KS_PARTICLE* next = nullptr;  // the next particle drawn, null at the end of the list
};

static_assert(offsetof(KS_PARTICLE, x) == offsetof(KS_POINT_VERTEX, x));
static_assert(offsetof(KS_PARTICLE, size) == offsetof(KS_POINT_VERTEX, size));
static_assert(offsetof(KS_PARTICLE, color) == offsetof(KS_POINT_VERTEX, color));

} // namespace KAV
