#pragma once
// Tweens a value in place, writing straight into its target, then calls back. Instance:
// KS_VECTOR2 (the line effect's segment ends).

#include "engine/scene/BotLerp.h"
#include "engine/scene/KCBot.h"

namespace KAV {

template <typename T>
class KCBot_LerpT : public KCBot {
public:
    // A duration of 0 or less writes the end value at the first tick.
    KCBot_LerpT(const T& from, const T& to, float duration, T* target, float delay)
        : KCBot(delay), m_from(from), m_to(to), m_duration(duration), m_target(target)
    {}

protected:
    int32_t OnTick(float frameDelta) override
    {
        if (m_finished)
            return kBotFinished;
        m_elapsed += frameDelta;
        if (m_target)
            *m_target = LerpValue(m_from, m_to, BotFraction(m_elapsed, m_duration));
        if (m_elapsed < m_duration)
            return kBotContinue;
        OnFinish();
        return kBotFinished;
    }

    // The end value into the target and the callback, once.
    void OnFinish() override
    {
        if (m_finished)
            return;
        m_finished = true;
        m_elapsed = m_duration;
        if (m_target)
            *m_target = m_to;
        CallBack();
    }

private:
    T m_from;
    T m_to;
    float m_duration;
    T* m_target;
    float m_elapsed = 0.0f;
    bool m_finished = false;
};

} // namespace KAV
