#include "engine/scene/BotLerp.h"

#include <algorithm>

namespace KAV {

uint32_t LerpColorWord(uint32_t start, uint32_t end, float elapsed, float duration)
{
    uint32_t word = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const float from = float((start >> shift) & 0xFFu);
        const float to = float((end >> shift) & 0xFFu);
        // Rounding can step a hair outside the two ends; converting that to unsigned would
        // be undefined.
        const float channel = std::clamp(from + (to - from) * elapsed / duration, 0.0f, 255.0f);
        word |= uint32_t(channel) << shift;
    }
    return word;
}

} // namespace KAV
