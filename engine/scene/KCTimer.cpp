/*
 * Adds up frame times until the delay is reached, then calls the function once and answers
 * finished.
 */
#include "engine/scene/KCTimer.h"

#include "engine/platform/KCFrameTimer.h"

namespace KAV {

KCTimer::KCTimer(float delay, intptr_t userData, Function function)
    : m_userData(userData), m_function(function), m_delay(delay)
{}

int32_t KCTimer::OnMessage(int32_t message, float, float, float, void*)
{
    if (message == kMsgFinish) {
        // Only the clock jumps; a timer still armed calls its function from the next update.
        m_elapsed = m_delay;
        return kBotContinue;
    }
    if (message != kMsgUpdate || !m_armed)
        return kBotContinue;
    m_elapsed += g_frameDelta;
    if (m_delay > m_elapsed)
        return kBotContinue;
    if (m_function)
        m_function(m_userData);
    m_armed = false;
    m_elapsed = 0.0f;
    return kBotFinished;
}

} // namespace KAV
