#pragma once
// Moves a transform along the quadratic Bezier curve from its position through a control
// point to an end point (see KC_BOT_MOVE_BEZIER).

#include "engine/scene/KC_BOT_MOVE_BEZIER.h"

namespace KAV {

class KC_BOT_MOVE_QUADBEZIER : public KC_BOT_MOVE_BEZIER {
public:
    KC_BOT_MOVE_QUADBEZIER(KS_TRANSFORM3* target, const KS_VECTOR3& control, const KS_VECTOR3& end,
                           float duration, float speed, float delay);

protected:
    [[nodiscard]] KS_VECTOR3 CurvePoint(float t) const override;

private:
    KS_VECTOR3 m_control;
};

} // namespace KAV
