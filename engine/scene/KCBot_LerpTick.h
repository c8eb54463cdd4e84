#pragma once
// Tweens a value from one end to the other over a duration, handing every step to a setter
// (a context and a function); at the end the setter gets the end value and the bot calls
// back. Instances: float (GUI fades), KS_COLORf (colour tweens).

#include <cstdint>

#include "engine/scene/BotLerp.h"
#include "engine/scene/KCBot.h"

namespace KAV {

template <typename T>
class KCBot_LerpTick : public KCBot {
public:
    using Setter = void (*)(intptr_t context, T* value);

    // A duration of 0 or less gives the setter the end value at the first tick.
    KCBot_LerpTick(float duration, const T& from, const T& to, float delay, intptr_t context,
                   Setter setter)
        : KCBot(delay), m_from(from), m_to(to), m_current(from), m_duration(duration),
          m_context(context), m_setter(setter)
    {}

protected:
    int32_t OnTick(float frameDelta) override
    {
        if (m_finished)
            return kBotFinished;
        m_elapsed += frameDelta;
        if (m_duration <= m_elapsed) {
            OnFinish();
            return kBotFinished;
        }
        m_current = LerpValue(m_from, m_to, m_elapsed / m_duration);
        if (m_setter)
            m_setter(m_context, &m_current);
        return kBotContinue;
    }

    // The end value to the setter and the callback, once.
    void OnFinish() override
    {
        if (m_finished)
            return;
        m_finished = true;
        m_elapsed = m_duration;
        m_current = m_to;
        if (m_setter)
            m_setter(m_context, &m_current);
        CallBack();
    }

private:
    T m_from;
    T m_to;
    T m_current;
    float m_duration;
    float m_elapsed = 0.0f;
    intptr_t m_context;
    Setter m_setter;
    bool m_finished = false;
};

} // namespace KAV
