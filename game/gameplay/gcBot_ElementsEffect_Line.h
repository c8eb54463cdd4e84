#pragma once
// Plays an effect animation over a block of cells as a diagonal sweep: a segment that crosses
// the first cell on the falling diagonal moves across the block, and each cell starts the
// animation when the segment first crosses the cell's own diagonal.

#include <vector>

#include "engine/core/KS_VECTOR.h"
#include "engine/scene/KCBot.h"

namespace KAV {

class G_ANIMATION;
class gcElement;

class gcBot_ElementsEffect_Line : public KCBot {
public:
    static constexpr float kDefaultDuration = 5.0f;

    // A duration of 0 or less sweeps for 5 seconds. The animation belongs to the layout.
    gcBot_ElementsEffect_Line(const std::vector<gcElement*>& cells, const G_ANIMATION* animation,
                              float duration, float delay);

    [[nodiscard]] const KS_VECTOR2& EndA() const { return m_endA; }
    [[nodiscard]] const KS_VECTOR2& EndB() const { return m_endB; }
    [[nodiscard]] size_t WaitingCount() const { return m_cells.size(); }

protected:
    // The sweep begins when the start delay is over.
    void OnStart() override;
    int32_t OnTick(float frameDelta) override;
    void OnFinish() override {}

private:
    [[nodiscard]] bool SegmentCrossesDiagonal(const gcElement& cell) const;

    const G_ANIMATION* m_animation; // not owned
    KS_VECTOR2 m_endA;
    KS_VECTOR2 m_endB;
    float m_duration;
    std::vector<gcElement*> m_cells; // still waiting to be reached
    float m_sweep = 0.0f;            // how far each end moves along x and y
};

} // namespace KAV
