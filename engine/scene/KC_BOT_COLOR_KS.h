#pragma once
// Fades a 32-bit ARGB word to an end colour, each channel in a straight line, after a start
// delay.

#include <cstdint>

#include "engine/scene/KC_BOT_BASE.h"

namespace KAV {

class KC_BOT_COLOR_KS : public KC_BOT_BASE {
public:
    // The start colour is the word's value when the delay is over (the first update without
    // a delay). A duration of 0 or less writes the end colour at the first update.
    KC_BOT_COLOR_KS(uint32_t* target, uint32_t endColor, float duration, float delay);

protected:
    int32_t Step(float frameDelta) override;
    void WriteEnd() override;

private:
    void TakeStart() override;

    uint32_t* m_target;
    uint32_t m_start = 0;
    uint32_t m_end;
    float m_duration;
    float m_delay;
    float m_elapsed = 0.0f;
    bool m_started = false;
};

} // namespace KAV
