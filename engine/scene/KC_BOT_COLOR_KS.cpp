/*
 * Blends the word behind the target pointer from its start value towards the end colour, once per
 * update after the delay, until Finish stores the exact end.
 */
#include "engine/scene/KC_BOT_COLOR_KS.h"

#include "engine/scene/BotLerp.h"

namespace KAV {

KC_BOT_COLOR_KS::KC_BOT_COLOR_KS(uint32_t* target, uint32_t endColor, float duration, float delay)
    : KC_BOT_BASE("bot_color"), m_target(target), m_end(endColor), m_duration(duration),
      m_delay(delay)
{}

void KC_BOT_COLOR_KS::TakeStart()
{
    // Keeps later updates from taking the half-faded word as a new start.
    m_started = true;
    if (m_target)
        m_start = *m_target;
}

int32_t KC_BOT_COLOR_KS::Step(float frameDelta)
{
    if (WaitForStart(m_delay, m_started, frameDelta))
        return kBotContinue;
    if (m_duration <= 0.0f || m_elapsed > m_duration)
        return Finish();
    if (m_target)
        *m_target = LerpColorWord(m_start, m_end, m_elapsed, m_duration);
    m_elapsed += frameDelta;
    return kBotContinue;
}

void KC_BOT_COLOR_KS::WriteEnd()
{
    if (m_target)
        *m_target = m_end;
}

} // namespace KAV
