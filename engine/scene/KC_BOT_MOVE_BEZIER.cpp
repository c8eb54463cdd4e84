/*
 * Moves a target along a curve that subclasses supply through CurvePoint. Step runs the delay
 * down, has Begin fix the start and timing once, then adds each frame's stretch of curve to the
 * position.
 */
#include "engine/scene/KC_BOT_MOVE_BEZIER.h"

#include <algorithm>
#include <cmath>

namespace KAV {

KC_BOT_MOVE_BEZIER::KC_BOT_MOVE_BEZIER(const char* botName, KS_TRANSFORM3* target,
                                       const KS_VECTOR3& end, float duration, float speed,
                                       float delay)
    : KC_BOT_BASE(botName), m_target(target), m_end(end), m_duration(duration), m_speed(speed),
      m_delay(delay)
{}

void KC_BOT_MOVE_BEZIER::Begin()
{
    m_begun = true;
    if (m_target)
        m_start = m_target->position;
    const float dx = m_end.x - m_start.x, dy = m_end.y - m_start.y, dz = m_end.z - m_start.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (m_duration > 0.0f) {
        m_speed = distance / m_duration;
    } else if (m_speed > 0.0f) {
        m_duration = distance / m_speed;
    } else {
        m_duration = 1.0f;
        m_speed = distance;
    }
    m_remaining = m_duration;
}

int32_t KC_BOT_MOVE_BEZIER::Step(float frameDelta)
{
    if (m_delay > 0.0f) {
        m_delay -= frameDelta;
        // The frame that uses up the delay only takes the start, and its leftover time is dropped,
        // so movement begins at the next update.
        if (m_delay <= 0.0f)
            Begin();
        return kBotContinue;
    }
    if (!m_begun)
        Begin();
    // Must come before the division by m_duration below.
    if (m_duration <= 0.0f)
        return Finish();
    // With a duration of 2 s, a frame of 0.5 s advances t by 0.25; the cap stops a long last frame
    // from sampling past the end.
    const float next = std::min(m_t + frameDelta / m_duration, 1.0f);
    if (m_target) {
        const KS_VECTOR3 from = CurvePoint(m_t), to = CurvePoint(next);
        m_target->position.x += to.x - from.x;
        m_target->position.y += to.y - from.y;
        m_target->position.z += to.z - from.z;
    }
    m_t = next;
    m_remaining -= frameDelta;
    return m_remaining <= 0.0f ? Finish() : kBotContinue;
}

void KC_BOT_MOVE_BEZIER::WriteEnd()
{
    if (m_target)
        m_target->position = m_end;
}

} // namespace KAV
