#pragma once
// A scripted drag over the board, as a player's would be: the selection starts at one cell
// and grows by one cell per interval towards the target (moved onto the start's row or
// column), then the move is committed. Forced: blocked cells do not stop it.

#include <cstdint>

#include "engine/core/StringUtils.h"
#include "engine/scene/KCBot.h"

namespace KAV {

class gcProcess;

class gcBot_ElementsFill : public KCBot {
public:
    gcBot_ElementsFill(const KS_INT_PAIR& from, const KS_INT_PAIR& to, float time, float delay,
                       gcProcess* board, int32_t tool);

    // The target on the start's line, where the drag ends.
    [[nodiscard]] const KS_INT_PAIR& Target() const { return m_to; }
    [[nodiscard]] float Interval() const { return m_interval; }

protected:
    void OnStart() override;
    int32_t OnTick(float frameDelta) override;
    // Extends the selection to the target and commits it, once.
    void OnFinish() override;
    // What the end does to the selection: the fill commits it.
    virtual void EndDrag();

    [[nodiscard]] gcProcess* Board() const { return m_board; }
    [[nodiscard]] int32_t Tool() const { return m_tool; }

private:
    float m_interval;
    float m_elapsed = 0.0f;
    int32_t m_tool;
    KS_INT_PAIR m_current;
    KS_INT_PAIR m_to;
    KS_INT_PAIR m_step;
    gcProcess* m_board; // not owned
    bool m_ended = false;
};

} // namespace KAV
