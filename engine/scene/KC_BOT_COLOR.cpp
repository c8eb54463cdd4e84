/*
 * Each update waits out the delay or paints one blended colour over all vertices and then advances
 * the clock; the exact end colour comes from WriteEnd.
 */
#include "engine/scene/KC_BOT_COLOR.h"

#include "engine/scene/BotLerp.h"

namespace KAV {

KC_BOT_COLOR::KC_BOT_COLOR(float duration, KC_MESH* target, uint32_t endColor, float delay)
    : KC_BOT_BASE("bot_color"), m_target(target), m_end(endColor), m_duration(duration),
      m_delay(delay)
{}

KC_BOT_COLOR* NewBotColor(float duration, KC_MESH* target, uint32_t endColor, float delay)
{
    return new KC_BOT_COLOR(duration, target, endColor, delay);
}

void KC_BOT_COLOR::TakeStart()
{
    m_started = true;
    // Without vertices the start colour stays 0.
    if (m_target && m_target->vertices && m_target->vertexCount > 0)
        m_start = m_target->vertices[0].color;
}

int32_t KC_BOT_COLOR::Step(float frameDelta)
{
    if (WaitForStart(m_delay, m_started, frameDelta))
        return kBotContinue;
    // Equality still paints: with duration 1 and frames of 0.5 it paints at 0, 0.5 and 1, and the
    // fourth update finishes.
    if (m_duration <= 0.0f || m_elapsed > m_duration)
        return Finish();
    Paint(LerpColorWord(m_start, m_end, m_elapsed, m_duration));
    m_elapsed += frameDelta;
    return kBotContinue;
}

void KC_BOT_COLOR::Paint(uint32_t color)
{
    if (!m_target || !m_target->vertices)
        return;
    for (int32_t i = 0; i < m_target->vertexCount; ++i)
        m_target->vertices[i].color = color;
}

void KC_BOT_COLOR::WriteEnd()
{
    Paint(m_end);
}

} // namespace KAV
