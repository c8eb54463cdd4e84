/*
 * Plays a selection drag on the board by itself: it starts at one cell, extends by one cell per
 * interval along a line, and commits at the target. Without a board only the timing and the
 * callback remain.
 */
#include "game/gameplay/gcBot_ElementsFill.h"

#include <algorithm>
#include <cstdlib>

#include "game/gameplay/gcProcess.h"

namespace KAV {

gcBot_ElementsFill::gcBot_ElementsFill(const KS_INT_PAIR& from, const KS_INT_PAIR& to, float time,
                                       float delay, gcProcess* board, int32_t tool)
    : KCBot(delay), m_tool(tool), m_current(from), m_to(to), m_board(board)
{
    const int32_t steps =
        std::max(std::abs(to.first - from.first), std::abs(to.second - from.second));
    // The time is spread over the longer axis: (2, 3) to (6, 3) in 1 second steps every 0.25. A
    // drag of no length waits the full time and avoids a division by zero.
    m_interval = steps == 0 ? time : time / static_cast<float>(steps);
    // The drag ends on the target moved onto the start's line: an off-line target would
    // never be reached, and the drag would walk off the grid.
    gcProcess::LineStep(from, m_to, m_step);
}

void gcBot_ElementsFill::OnStart()
{
    if (m_board)
        (void)m_board->StartSelection(m_tool, m_current, true);
}

int32_t gcBot_ElementsFill::OnTick(float frameDelta)
{
    m_elapsed += frameDelta;
    if (m_elapsed < m_interval)
        return kBotContinue;
    m_elapsed = 0.0f;
    const KS_INT_PAIR previous = m_current;
    m_current.first += m_step.first;
    m_current.second += m_step.second;
    // Testing the cell before the step holds the target for one more interval; the step already
    // taken past it is never sent to the board.
    if (previous.first == m_to.first && previous.second == m_to.second) {
        OnFinish();
        return kBotFinished;
    }
    if (m_board)
        (void)m_board->ExtendSelection(m_tool, m_current, true);
    return kBotContinue;
}

void gcBot_ElementsFill::OnFinish()
{
    // Keeps a second call from committing and calling back again. A call before the target is
    // reached first extends the selection all the way to it.
    if (m_ended)
        return;
    m_ended = true;
    if (m_board)
        (void)m_board->ExtendSelection(m_tool, m_to, true);
    EndDrag();
    CallBack();
}

void gcBot_ElementsFill::EndDrag()
{
    if (m_board)
        (void)m_board->CommitSelection(m_tool, true);
}

} // namespace KAV
