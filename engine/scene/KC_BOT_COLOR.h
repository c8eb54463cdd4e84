#pragma once
// Fades every vertex colour of a mesh to an end colour, each channel in a straight line from
// the first vertex's colour, after a start delay.

#include <cstdint>

#include "engine/scene/KC_BOT_BASE.h"
#include "engine/scene/KC_MESH.h"

namespace KAV {

class KC_BOT_COLOR : public KC_BOT_BASE {
public:
    // The start colour is the first vertex's colour when the delay is over (the first update
    // without a delay). A duration of 0 or less writes the end colour at the first update.
    KC_BOT_COLOR(float duration, KC_MESH* target, uint32_t endColor, float delay);

protected:
    int32_t Step(float frameDelta) override;
    void WriteEnd() override;

private:
    void TakeStart() override;
    void Paint(uint32_t color);

    KC_MESH* m_target;
    uint32_t m_start = 0;
    uint32_t m_end;
    float m_duration;
    float m_delay;
    float m_elapsed = 0.0f;
    bool m_started = false;
};

// Allocates a KC_BOT_COLOR; the caller (normally a bot list) owns it.
[[nodiscard]] KC_BOT_COLOR* NewBotColor(float duration, KC_MESH* target, uint32_t endColor,
                                        float delay);

} // namespace KAV
