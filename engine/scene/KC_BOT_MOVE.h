#pragma once
// Moves a transform's position in a straight line to an end point, after a start delay.

#include "engine/core/KS_TRANSFORM3.h"
#include "engine/core/KS_VECTOR.h"
#include "engine/scene/KC_BOT_BASE.h"

namespace KAV {

class KC_BOT_MOVE : public KC_BOT_BASE {
public:
    // A duration of 0 is taken from the distance and the speed (1 s when the speed is 0 too).
    // The start point is the target's position when the delay is over (at once for no delay).
    // A duration that comes out 0 or less (no distance to cover) ends at the first update.
    KC_BOT_MOVE(float duration, float speed, KS_TRANSFORM3* target, float endX, float endY,
                float endZ, float delay);

protected:
    int32_t Step(float frameDelta) override;
    void WriteEnd() override;

private:
    void TakeStart();

    KS_TRANSFORM3* m_target;
    KS_VECTOR3 m_start;
    KS_VECTOR3 m_end;
    float m_delay;
    float m_elapsed = 0.0f;
    float m_duration;
    float m_speed;
};

} // namespace KAV
