#pragma once
// Plays an effect animation on the given cells one at a time in shuffled order, one cell per
// interval, pass after pass: for ever when the total time is 0 or less, otherwise until the
// total time has run out at the end of a pass.

#include <vector>

#include "engine/scene/KCBot.h"

namespace KAV {

class G_ANIMATION;
class gcElement;

class gcBot_ElementsEffect_Random : public KCBot {
public:
    gcBot_ElementsEffect_Random(const std::vector<gcElement*>& cells, const G_ANIMATION* animation,
                                float totalTime, float delay, float interval);

    [[nodiscard]] size_t PendingCount() const { return m_pending.size(); }

protected:
    int32_t OnTick(float frameDelta) override;
    // Stops the effect on every cell.
    void OnFinish() override;

private:
    void Shuffle();

    const G_ANIMATION* m_animation; // not owned
    std::vector<gcElement*> m_cells;
    bool m_endless;
    float m_totalTime;
    float m_interval;
    float m_sinceLast = 0.0f;
    float m_elapsed = 0.0f;
    std::vector<gcElement*> m_pending;
};

} // namespace KAV
