/*
 * Supplies the cubic curve that the base class samples twice per frame, at the old and the new
 * parameter.
 */
#include "engine/scene/KC_BOT_MOVE_CUBEBEZIER.h"

#include "engine/core/Curves.h"

namespace KAV {

KC_BOT_MOVE_CUBEBEZIER::KC_BOT_MOVE_CUBEBEZIER(KS_TRANSFORM3* target, const KS_VECTOR3& control1,
                                               const KS_VECTOR3& control2, const KS_VECTOR3& end,
                                               float duration, float speed, float delay)
    : KC_BOT_MOVE_BEZIER("bot_move_cubebezier", target, end, duration, speed, delay),
      m_control1(control1), m_control2(control2)
{}

KS_VECTOR3 KC_BOT_MOVE_CUBEBEZIER::CurvePoint(float t) const
{
    KS_VECTOR3 point;
    // StartPoint holds the target's position only after the base class has begun, so the curve has
    // no meaning during the delay.
    BezierCubic(point, StartPoint(), m_control1, m_control2, EndPoint(), t);
    return point;
}

} // namespace KAV
