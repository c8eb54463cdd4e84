/*
 * Counts the delay down frame by frame; a delay of 0 or less finishes at the first update.
 */
#include "engine/scene/KC_BOT_SLEEP.h"

namespace KAV {

KC_BOT_SLEEP::KC_BOT_SLEEP(float delay, const KS_CALLBACK* callback)
    : KC_BOT_BASE("bot_sleep"), m_delay(delay)
{
    if (callback)
        SetCallback(*callback);
}

int32_t KC_BOT_SLEEP::Step(float frameDelta)
{
    m_delay -= frameDelta;
    return m_delay <= 0.0f ? Finish() : kBotContinue;
}

} // namespace KAV
