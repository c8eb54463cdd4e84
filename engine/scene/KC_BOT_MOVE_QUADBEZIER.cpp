/*
 * Supplies the quadratic curve whose differences the base class adds to the target's position.
 */
#include "engine/scene/KC_BOT_MOVE_QUADBEZIER.h"

namespace KAV {

KC_BOT_MOVE_QUADBEZIER::KC_BOT_MOVE_QUADBEZIER(KS_TRANSFORM3* target, const KS_VECTOR3& control,
                                               const KS_VECTOR3& end, float duration, float speed,
                                               float delay)
    : KC_BOT_MOVE_BEZIER("bot_move_quadbezier", target, end, duration, speed, delay),
      m_control(control)
{}

KS_VECTOR3 KC_BOT_MOVE_QUADBEZIER::CurvePoint(float t) const
{
    const KS_VECTOR3& p0 = StartPoint();
    const KS_VECTOR3& p2 = EndPoint();
    const float u = 1.0f - t;
    // The weights always sum to 1. At t = 0.5 they are 0.25, 0.5 and 0.25, so the control point
    // pulls the path towards itself.
    const float w0 = u * u, w1 = 2.0f * u * t, w2 = t * t;
    return {w0 * p0.x + w1 * m_control.x + w2 * p2.x, w0 * p0.y + w1 * m_control.y + w2 * p2.y,
            w0 * p0.z + w1 * m_control.z + w2 * p2.z};
}

} // namespace KAV
