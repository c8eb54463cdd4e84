/*
 * Blends the target's position from its start to the end point; a duration of 0 is replaced when
 * the start is taken, using distance and speed.
 */
#include "engine/scene/KC_BOT_MOVE.h"

#include <cmath>

#include "engine/scene/BotLerp.h"

namespace KAV {

KC_BOT_MOVE::KC_BOT_MOVE(float duration, float speed, KS_TRANSFORM3* target, float endX, float endY,
                         float endZ, float delay)
    : KC_BOT_BASE("bot_move"), m_target(target), m_end{endX, endY, endZ}, m_delay(delay),
      m_duration(duration), m_speed(speed)
{
    // Step takes the start only when a delay runs out, so without one it is read here.
    if (m_delay <= 0.0f)
        TakeStart();
}

void KC_BOT_MOVE::TakeStart()
{
    if (m_target)
        m_start = m_target->position;
    if (m_duration != 0.0f)
        return;
    if (m_speed == 0.0f) {
        m_duration = 1.0f;
        return;
    }
    const float dx = m_end.x - m_start.x, dy = m_end.y - m_start.y, dz = m_end.z - m_start.z;
    // A way of (3, 4, 0) at speed 2 takes 5 / 2 = 2.5 seconds.
    m_duration = std::sqrt(dx * dx + dy * dy + dz * dz) / m_speed;
}

int32_t KC_BOT_MOVE::Step(float frameDelta)
{
    if (m_delay > 0.0f) {
        m_delay -= frameDelta;
        if (m_delay <= 0.0f)
            TakeStart();
        return kBotContinue;
    }
    if (m_duration <= 0.0f || m_elapsed > m_duration)
        return Finish();
    if (m_target)
        m_target->position = LerpValue(m_start, m_end, m_elapsed / m_duration);
    m_elapsed += frameDelta;
    return kBotContinue;
}

void KC_BOT_MOVE::WriteEnd()
{
    if (m_target)
        m_target->position = m_end;
    // Dropped before Finish runs the callback, so the target is not touched again.
    m_target = nullptr;
}

} // namespace KAV
