/*
 * Adds each frame's delta to the elapsed time, writes the point for that fraction of the way, and
 * calls back once the time is reached. The target's z is left alone, both here and at
 * construction. A finish message only moves the clock: the next tick does the landing and the
 * callback.
 */
#include "engine/scene/KCBot_Move.h"

#include "engine/scene/BotLerp.h"
#include "engine/scene/BotProperties.h"

namespace KAV {

KCBot_Move::KCBot_Move(KS_TRANSFORM3* target, const KS_VECTOR3& begin, const KS_VECTOR3& end,
                       float time, float delay)
    : KCBot(delay), m_begin(begin), m_end(end), m_time(time), m_target(target)
{
    if (m_target) {
        m_target->position.x = begin.x;
        m_target->position.y = begin.y;
    }
}

std::unique_ptr<KCBot_Move> KCBot_Move::Create(const KCPropertyMap& map, KS_TRANSFORM3* target)
{
    return std::make_unique<KCBot_Move>(target, BotVector3(map, "position_begin"),
                                        BotVector3(map, "position_end"), BotFloat(map, "time"),
                                        BotFloat(map, "delay"));
}

int32_t KCBot_Move::OnTick(float frameDelta)
{
    m_elapsed += frameDelta;
    const float t = BotFraction(m_elapsed, m_time);
    if (m_target) {
        m_target->position.x = LerpValue(m_begin.x, m_end.x, t);
        m_target->position.y = LerpValue(m_begin.y, m_end.y, t);
    }
    if (m_elapsed < m_time)
        return kBotContinue;
    CallBack();
    return kBotFinished;
}

void KCBot_Move::OnFinish()
{
    // With time 2, a finish at 0.5 sets 2; the next tick is then no longer below the time and ends
    // the move.
    m_elapsed = m_time;
}

} // namespace KAV
