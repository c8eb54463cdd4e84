#include "engine/scene/KC_BOT_MOVE_ON.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/KCFrameTimer.h"

namespace KAV {

KC_BOT_MOVE_ON::KC_BOT_MOVE_ON(float time, float speed, KS_TRANSFORM3* target, float directionX,
                               float directionY)
    : m_target(target), m_direction{directionX, directionY}, m_time(time)
{
    if (m_time == 0.0f)
        m_time = speed != 0.0f ? std::hypot(directionX, directionY) / speed : 1.0f;
    m_left = m_time;
}

int32_t KC_BOT_MOVE_ON::OnMessage(int32_t message, float, float, float, void* data)
{
    if (message == kMsgUpdate)
        return Step(g_frameDelta);
    if (message == kMsgAttachCallback && data)
        m_callback = *static_cast<const KS_CALLBACK*>(data);
    return kBotContinue;
}

int32_t KC_BOT_MOVE_ON::Step(float frameDelta)
{
    if (m_time > 0.0f && m_target) {
        // The last frame covers only the time that was left, so that the whole move is the
        // direction and not one frame more.
        const float share = std::clamp(frameDelta, 0.0f, std::max(m_left, 0.0f)) / m_time;
        m_target->position.x += m_direction.x * share;
        m_target->position.y += m_direction.y * share;
    }
    m_left -= frameDelta;
    if (m_time > 0.0f && m_left >= 0.0f)
        return kBotContinue;
    (void)KS_CALLBACK::Invoke(&m_callback);
    return kBotFinished;
}

} // namespace KAV
