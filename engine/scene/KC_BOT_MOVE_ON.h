#pragma once
// Moves a transform by a direction over a time, adding to whatever else moves it, and calls
// back when the time is over. It keeps the base defaults (name, key, groups), has no start
// delay and ignores the finish message.

#include "engine/core/KS_CALLBACK.h"
#include "engine/core/KS_TRANSFORM3.h"
#include "engine/core/KS_VECTOR.h"
#include "engine/scene/KC_BASE.h"

namespace KAV {

class KC_BOT_MOVE_ON : public KC_BASE {
public:
    // A time of 0 becomes the direction's length / speed (1 s when the speed is 0 too). A time
    // that comes out 0 or less (no direction to cover) calls back at the first update.
    KC_BOT_MOVE_ON(float time, float speed, KS_TRANSFORM3* target, float directionX,
                   float directionY);

    int32_t OnMessage(int32_t message, float x, float y, float z, void* data) override;

private:
    int32_t Step(float frameDelta);

    KS_TRANSFORM3* m_target;
    KS_VECTOR2 m_direction;
    float m_time;
    float m_left;
    KS_CALLBACK m_callback;
};

} // namespace KAV
