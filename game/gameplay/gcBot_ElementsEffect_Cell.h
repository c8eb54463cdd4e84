#pragma once
// Plays an effect animation on all the given cells at once: once (mode above 0), or again and
// again with a pause between the plays (mode 0 or less).

#include <vector>

#include "engine/scene/G_ANIMATION.h"
#include "engine/scene/KCBot.h"

namespace KAV {

class gcElement;

class gcBot_ElementsEffect_Cell : public KCBot {
public:
    gcBot_ElementsEffect_Cell(const std::vector<gcElement*>& cells, const G_ANIMATION& animation,
                              float mode, float delay, float pause);

    // Seconds of one play: frames over frames per second (0 when the rate is not above 0).
    [[nodiscard]] float Duration() const { return m_duration; }
    [[nodiscard]] bool IsRepeating() const { return m_repeating; }

protected:
    void OnStart() override;
    int32_t OnTick(float frameDelta) override;
    void OnFinish() override;

private:
    G_ANIMATION m_animation;
    float m_duration;
    float m_restartTime = 0.0f;
    float m_elapsed = 0.0f;
    bool m_repeating = false;
    std::vector<gcElement*> m_cells;
};

} // namespace KAV
