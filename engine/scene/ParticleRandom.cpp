/*
 * Steps one shared 32-bit state by a multiply and an add that wrap modulo 2^32, then shapes it
 * into a whole number or a fraction.
 */
#include "engine/scene/ParticleRandom.h"

namespace KAV {

namespace {

uint32_t g_particleRandomState = 0;

uint32_t NextState()
{
    g_particleRandomState = g_particleRandomState * 1664525u + 1013904223u;
    return g_particleRandomState;
}

} // namespace

void SeedParticleRandom(uint32_t state)
{
    g_particleRandomState = state;
}

uint32_t ParticleRandomState()
{
    return g_particleRandomState;
}

int32_t ParticleRandomWhole(int32_t range)
{
    const uint32_t state = NextState() & 0x7FFFFFFFu;
    if (range <= 0)
        return 0;
    return static_cast<int32_t>(state % static_cast<uint32_t>(range));
}

float ParticleRandomFraction()
{
    // The upper 16 bits run from 0 to 65535, which maps to 1.
    return static_cast<float>(NextState() >> 16) * (1.0f / 65535.0f);
}

} // namespace KAV
