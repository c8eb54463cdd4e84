/*
 * Drives a transform's x and y scale through a growing phase and a wobble. OnTick writes the scale
 * ScaleNow gives for m_elapsed and only then advances the time, so the first tick draws the start
 * scale. ScaleNow grows in a straight line until both axes have reached the base scale, then sets
 * m_wobbling, and later ticks take the decaying sine.
 */
#include "engine/scene/KCBot_Blob.h"

#include <cmath>
#include <numbers>

namespace KAV {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Whether a value moving from `start` towards `base` has got there.
bool Reached(float value, float start, float base)
{
    return base >= start ? value >= base : value <= base;
}

} // namespace

KCBot_Blob::KCBot_Blob(float duration, float amplitude, KS_TRANSFORM3* target, float frequency,
                       float decay, const KS_VECTOR2& startScale, const KS_VECTOR2& baseScale,
                       float delay)
    : KCBot(delay), m_target(target), m_duration(duration), m_frequency(frequency),
      m_amplitude(amplitude), m_decay(decay), m_startScale(startScale), m_baseScale(baseScale)
{
    name = "KCBot_Blob";
    SetScale(m_startScale);
}

void KCBot_Blob::SetScale(const KS_VECTOR2& scale)
{
    if (!m_target)
        return;
    m_target->scale.x = scale.x;
    m_target->scale.y = scale.y;
    m_target->scale.z = 1.0f;
}

KS_VECTOR2 KCBot_Blob::ScaleNow()
{
    const float p = m_elapsed / m_duration;
    if (!m_wobbling) {
        // Growing takes duration / frequency: with duration 2 and frequency 4, grown is 1 at 0.5.
        // The sine below has then made one full turn, so the wobble starts from the base scale
        // without a jump.
        const float grown = m_elapsed / m_duration * m_frequency;
        const KS_VECTOR2 scale{(m_baseScale.x - m_startScale.x) * grown + m_startScale.x,
                               (m_baseScale.y - m_startScale.y) * grown + m_startScale.y};
        m_wobbling = Reached(scale.x, m_startScale.x, m_baseScale.x) &&
                     Reached(scale.y, m_startScale.y, m_baseScale.y);
        return scale;
    }
    const float e = std::exp(p * kTwoPi * m_decay);
    const float s = std::sin(m_frequency * kTwoPi * p) * m_amplitude;
    // A negative decay makes e shrink: at decay -2 and p 1 it is about 0.0000035, and dividing by
    // it would blow the scale up.
    const float wobble = std::fabs(e) < 0.001f ? 0.0f : s / e;
    return {wobble + m_baseScale.x, wobble + m_baseScale.y};
}

int32_t KCBot_Blob::OnTick(float frameDelta)
{
    // ScaleNow divides by the duration, so 0 must not get past here.
    if (m_duration <= 0.0f) {
        SetScale(m_baseScale);
        return m_loop ? kBotContinue : End();
    }
    if (m_elapsed <= m_duration) {
        SetScale(ScaleNow());
        m_elapsed += frameDelta;
        return kBotContinue;
    }
    if (!m_loop)
        return End();
    // Without this the next round would skip the growing phase.
    m_wobbling = false;
    m_elapsed = 0.0f;
    SetScale(m_startScale);
    return kBotContinue;
}

int32_t KCBot_Blob::End()
{
    CallBack();
    return kBotFinished;
}

void KCBot_Blob::OnFinish()
{
    if (m_loop)
        return;
    // At the end of the duration the next tick is still a frame of the formula (at its last
    // point), and the one after ends the wobble.
    m_elapsed = m_duration;
    SetScale(m_baseScale);
}

} // namespace KAV
