#pragma once
// A scale wobble: the target's x and y scale grow from a start scale to a base scale, then
// swing about the base scale with a decaying sine until the duration has passed; optionally
// it starts over for ever.

#include "engine/core/KS_TRANSFORM3.h"
#include "engine/core/KS_VECTOR.h"
#include "engine/scene/KCBot.h"

namespace KAV {

class KCBot_Blob : public KCBot {
public:
    // Puts the target's x and y scale at the start scale and its z scale at 1 at once. A
    // duration of 0 or less puts it at the base scale at the first tick.
    KCBot_Blob(float duration, float amplitude, KS_TRANSFORM3* target, float frequency, float decay,
               const KS_VECTOR2& startScale, const KS_VECTOR2& baseScale, float delay);

    void SetLoop(bool loop) { m_loop = loop; }

protected:
    int32_t OnTick(float frameDelta) override;
    // Unless looping: the base scale and the end of the duration; the next tick draws the
    // formula's last frame and the one after ends it.
    void OnFinish() override;

private:
    [[nodiscard]] KS_VECTOR2 ScaleNow();
    void SetScale(const KS_VECTOR2& scale);
    [[nodiscard]] int32_t End();

    KS_TRANSFORM3* m_target;
    float m_duration;
    float m_elapsed = 0.0f;
    float m_frequency;
    float m_amplitude;
    float m_decay;
    KS_VECTOR2 m_startScale;
    KS_VECTOR2 m_baseScale;
    bool m_wobbling = false; // the growing phase is over
    bool m_loop = false;
};

} // namespace KAV
