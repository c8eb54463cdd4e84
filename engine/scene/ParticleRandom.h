#pragma once
// The particle systems' own random numbers: one linear congruential state shared by every
// system, so a seeded run emits the same particles every time. Main thread only.

#include <cstdint>

namespace KAV {

// Sets the shared state (it is 0 before the first draw).
void SeedParticleRandom(uint32_t state);
[[nodiscard]] uint32_t ParticleRandomState();
// A whole number from 0 to range - 1; 0 for a range of 0 or less (the state still moves on).
[[nodiscard]] int32_t ParticleRandomWhole(int32_t range);
// A fraction from 0 to 1, both ends included.
[[nodiscard]] float ParticleRandomFraction();

} // namespace KAV
