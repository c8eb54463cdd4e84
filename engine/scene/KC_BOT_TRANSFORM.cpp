/*
 * Blends four parts of a transform from a start copy towards a fixed goal. Each frame is worked
 * out from that copy and the elapsed time, so changes made to those parts elsewhere are
 * overwritten.
 */
#include "engine/scene/KC_BOT_TRANSFORM.h"

#include "engine/scene/BotLerp.h"

namespace KAV {

KC_BOT_TRANSFORM::KC_BOT_TRANSFORM(float duration, KS_TRANSFORM3* target, const KS_TRANSFORM3& goal,
                                   float delay)
    : KC_BOT_BASE("bot_transform"), m_target(target), m_goal(goal.GetWorld()), m_duration(duration),
      m_delay(delay)
{}

void KC_BOT_TRANSFORM::TakeStart()
{
    m_started = true;
    if (m_target)
        m_start.CopyFrom(*m_target);
}

int32_t KC_BOT_TRANSFORM::Step(float frameDelta)
{
    if (WaitForStart(m_delay, m_started, frameDelta))
        return kBotContinue;
    m_elapsed += frameDelta;
    // With a duration of 2 s, an update landing exactly on 2 still blends, at t = 1, and the next
    // one finishes. Testing the duration first keeps 0 out of the division.
    if (m_duration <= 0.0f || m_elapsed > m_duration)
        return Finish();
    if (m_target) {
        const float t = m_elapsed / m_duration;
        m_target->position = LerpValue(m_start.position, m_goal.position, t);
        m_target->scale = LerpValue(m_start.scale, m_goal.scale, t);
        m_target->rotation = LerpValue(m_start.rotation, m_goal.rotation, t);
        m_target->pivot = LerpValue(m_start.pivot, m_goal.pivot, t);
    }
    return kBotContinue;
}

void KC_BOT_TRANSFORM::WriteEnd()
{
    if (m_target) {
        m_target->pivot = m_goal.pivot;
        m_target->position = m_goal.position;
        m_target->rotation = m_goal.rotation;
        m_target->scale = m_goal.scale;
    }
    // After this, a further call leaves the transform alone.
    m_target = nullptr;
}

} // namespace KAV
