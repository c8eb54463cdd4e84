/*
 * Runs a start delay as an ordinary child: the constructor adds a timer whose callback marks the
 * bot started and calls OnStart from within the children's update. Derived bots supply the tick
 * and the finish.
 */
#include "engine/scene/KCBot.h"

#include "engine/platform/KCFrameTimer.h"
#include "engine/scene/KCTimer.h"

namespace KAV {

KCBot::KCBot(float delay)
{
    // The timer keeps this object's address as an integer, so the bot must stay at the same place
    // in memory while the timer lives.
    m_children.Add(new KCTimer(delay, reinterpret_cast<intptr_t>(this), &KCBot::OnDelayDone));
}

KCBot::~KCBot()
{
    m_children.DeleteAll();
}

void KCBot::SetCallback(intptr_t userData, Callback function)
{
    m_callbackData = userData;
    m_callback = function;
}

int32_t KCBot::OnMessage(int32_t message, float, float, float, void*)
{
    switch (message) {
    case kMsgUpdate: {
        // Decided before the pass: the start happens inside it, and the first tick comes at
        // the next update.
        const bool ticking = m_started;
        m_children.Update();
        return ticking ? OnTick(g_frameDelta) : kBotContinue;
    }
    case kMsgFinish:
        OnFinish();
        return kBotContinue;
    default:
        return kBotContinue;
    }
}

void KCBot::OnDelayDone(intptr_t bot)
{
    auto* self = reinterpret_cast<KCBot*>(bot);
    // Set before OnStart, so that StopChildren already takes effect when called from there.
    self->m_started = true;
    self->OnStart();
}

int32_t KCBot::OnTickUntilChildrenDone() const
{
    return m_children.IsEmpty() ? kBotFinished : kBotContinue;
}

void KCBot::CallBack() const
{
    if (m_callback)
        m_callback(m_callbackData);
}

void KCBot::StopChildren()
{
    if (m_started)
        m_children.DeleteAll();
}

} // namespace KAV
