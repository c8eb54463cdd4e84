#pragma once
// The shared part of the curved moves: after the start delay the start point is taken and
// the duration and speed are completed from the straight distance to the end point; then each
// update adds to the target's position the step of the curve over that frame, so that other
// moves of the same target add up. The curve's parameter stops at 1, and when the time has
// run out the position is put exactly on the end point.

#include "engine/core/KS_TRANSFORM3.h"
#include "engine/core/KS_VECTOR.h"
#include "engine/scene/KC_BOT_BASE.h"

namespace KAV {

class KC_BOT_MOVE_BEZIER : public KC_BOT_BASE {
protected:
    // A duration above 0 sets the speed (distance / duration); else a speed above 0 sets the
    // duration (distance / speed); with neither the duration is 1 s. A duration that comes
    // out 0 (no distance) puts the target on the end point at the first update.
    KC_BOT_MOVE_BEZIER(const char* botName, KS_TRANSFORM3* target, const KS_VECTOR3& end,
                       float duration, float speed, float delay);

    // The curve's point at t (0 the start point, 1 the end point).
    [[nodiscard]] virtual KS_VECTOR3 CurvePoint(float t) const = 0;

    [[nodiscard]] const KS_VECTOR3& StartPoint() const { return m_start; }
    [[nodiscard]] const KS_VECTOR3& EndPoint() const { return m_end; }

    int32_t Step(float frameDelta) override;
    void WriteEnd() override;

private:
    void Begin();

    KS_TRANSFORM3* m_target;
    KS_VECTOR3 m_start;
    KS_VECTOR3 m_end;
    float m_duration;
    float m_speed;
    float m_delay;
    float m_remaining = 0.0f;
    float m_t = 0.0f;
    bool m_begun = false;
};

} // namespace KAV
