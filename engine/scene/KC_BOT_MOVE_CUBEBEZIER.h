#pragma once
// Moves a transform along the cubic Bezier curve from its position through two control
// points to an end point (see KC_BOT_MOVE_BEZIER).

#include "engine/scene/KC_BOT_MOVE_BEZIER.h"

namespace KAV {

class KC_BOT_MOVE_CUBEBEZIER : public KC_BOT_MOVE_BEZIER {
public:
    KC_BOT_MOVE_CUBEBEZIER(KS_TRANSFORM3* target, const KS_VECTOR3& control1,
                           const KS_VECTOR3& control2, const KS_VECTOR3& end, float duration,
                           float speed, float delay);

protected:
    [[nodiscard]] KS_VECTOR3 CurvePoint(float t) const override;

private:
    KS_VECTOR3 m_control1;
    KS_VECTOR3 m_control2;
};

} // namespace KAV
