/*
 * Chains KCBot_Move children: OnStart adds the first leg, and each leg's completion calls NextLeg,
 * which adds the next one before the finished leg has returned from its tick. OnTick therefore
 * only has to wait for the children. The target is not touched before OnStart, since it is the
 * leg's constructor that places it.
 */
#include "engine/scene/KCBot_MoveLoop.h"

#include "engine/scene/BotProperties.h"
#include "engine/scene/KCBot_Move.h"

namespace KAV {

KCBot_MoveLoop::KCBot_MoveLoop(KS_TRANSFORM3* target, const KS_VECTOR3& begin,
                               const KS_VECTOR3& end, float time, float delayStep, float delay)
    : KCBot(delay), m_begin(begin), m_end(end), m_time(time), m_delayStep(delayStep),
      m_target(target)
{}

std::unique_ptr<KCBot_MoveLoop> KCBot_MoveLoop::Create(const KCPropertyMap& map,
                                                       KS_TRANSFORM3* target)
{
    return std::make_unique<KCBot_MoveLoop>(target, BotVector3(map, "position_begin"),
                                            BotVector3(map, "position_end"), BotFloat(map, "time"),
                                            BotFloat(map, "delay_step"), BotFloat(map, "delay"));
}

void KCBot_MoveLoop::AddLeg(const KS_VECTOR3& from, const KS_VECTOR3& to, float delay)
{
    auto* leg = new KCBot_Move(m_target, from, to, m_time, delay);
    leg->SetCallback(reinterpret_cast<intptr_t>(this), &KCBot_MoveLoop::NextLeg);
    GetChildren().Add(leg);
}

void KCBot_MoveLoop::OnStart()
{
    if (!m_stopped)
        AddLeg(m_begin, m_end, 0.0f);
}

void KCBot_MoveLoop::NextLeg(intptr_t loop)
{
    auto* self = reinterpret_cast<KCBot_MoveLoop*>(loop);
    if (self->m_stopped)
        return;
    self->m_legToEnd = !self->m_legToEnd;
    const KS_VECTOR3& legEnd = self->m_legToEnd ? self->m_end : self->m_begin;
    // A new KCBot_Move puts the target on its begin point at once, so the leg begins where the
    // target stands and nothing jumps during the delay step.
    const KS_VECTOR3 here = self->m_target ? self->m_target->position : legEnd;
    self->AddLeg(here, legEnd, self->m_delayStep);
    self->CallBack();
}

int32_t KCBot_MoveLoop::OnTick(float)
{
    return OnTickUntilChildrenDone();
}

void KCBot_MoveLoop::OnFinish()
{
    // Set before the children are stopped, so that a leg calling back from there cannot add
    // another.
    m_stopped = true;
    StopChildren();
}

} // namespace KAV
