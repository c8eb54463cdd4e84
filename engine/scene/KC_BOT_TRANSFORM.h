#pragma once
// Carries a whole transform (position, scale, rotation, pivot) to a goal over a duration,
// after a start delay. The goal is the world transform of the given one, taken at once.

#include "engine/core/KS_TRANSFORM3.h"
#include "engine/scene/KC_BOT_BASE.h"

namespace KAV {

class KC_BOT_TRANSFORM : public KC_BOT_BASE {
public:
    // The start is a copy of the target when the delay is over (the first update without a
    // delay). A duration of 0 or less writes the goal at the first update.
    KC_BOT_TRANSFORM(float duration, KS_TRANSFORM3* target, const KS_TRANSFORM3& goal, float delay);

protected:
    int32_t Step(float frameDelta) override;
    // The goal's pivot, position, rotation and scale into the target (its parent stays).
    void WriteEnd() override;

private:
    void TakeStart() override;

    KS_TRANSFORM3* m_target;
    KS_TRANSFORM3 m_start;
    KS_TRANSFORM3 m_goal;
    float m_duration;
    float m_delay;
    float m_elapsed = 0.0f;
    bool m_started = false;
};

} // namespace KAV
