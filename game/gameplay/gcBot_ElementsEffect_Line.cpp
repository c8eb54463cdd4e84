/*
 * Sweeps a slanted segment over a group of cells and starts each cell's effect as the segment
 * crosses it. The constructor derives the segment and its travel from the first and last cells,
 * OnStart hands both ends to child bots that move them, and OnTick tests the waiting cells against
 * the current ends. The bot is over when the children are gone, whether or not cells are still
 * waiting, and it leaves the effects running.
 */
#include "game/gameplay/gcBot_ElementsEffect_Line.h"

#include "engine/scene/KCBot_LerpT.h"
#include "engine/scene/G_ANIMATION.h"
#include "game/gameplay/gcElement.h"

namespace KAV {

namespace {

// The sign of the cross product of (b - a) and (p - a).
float Side(const KS_VECTOR2& a, const KS_VECTOR2& b, const KS_VECTOR2& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Proper crossing: the ends of each segment lie strictly on opposite sides of the other.
bool SegmentsCross(const KS_VECTOR2& a, const KS_VECTOR2& b, const KS_VECTOR2& c,
                   const KS_VECTOR2& d)
{
    return Side(a, b, c) * Side(a, b, d) < 0.0f && Side(c, d, a) * Side(c, d, b) < 0.0f;
}

} // namespace

gcBot_ElementsEffect_Line::gcBot_ElementsEffect_Line(const std::vector<gcElement*>& cells,
                                                     const G_ANIMATION* animation, float duration,
                                                     float delay)
    : KCBot(delay), m_animation(animation),
      m_duration(duration > 0.0f ? duration : kDefaultDuration), m_cells(cells)
{
    if (m_cells.empty())
        return;
    const KS_VECTOR3& first = m_cells.front()->transform.position;
    const KS_VECTOR3& last = m_cells.back()->transform.position;
    const float dx = last.x - first.x;
    const float dy = last.y - first.y;
    // The longer side is used so that the sweep gets as far as the last cell. From (100, 100) to
    // (180, 140) it is 80: the ends start at (20, 180) and (180, 20), and x + y along the segment
    // grows from 200 to 360, past the last cell's 320.
    m_sweep = dy > dx ? dy : dx;
    m_endA = KS_VECTOR2{first.x - m_sweep, first.y + m_sweep};
    m_endB = KS_VECTOR2{first.x + m_sweep, first.y - m_sweep};
}

void gcBot_ElementsEffect_Line::OnStart()
{
    // Nothing to sweep over: the effect ends at its first tick.
    if (m_cells.empty())
        return;
    const KS_VECTOR2 toA{m_endA.x + m_sweep, m_endA.y + m_sweep};
    const KS_VECTOR2 toB{m_endB.x + m_sweep, m_endB.y + m_sweep};
    // The movers work on m_endA and m_endB in place, so the targets are computed before either
    // starts.
    GetChildren().Add(new KCBot_LerpT<KS_VECTOR2>(m_endA, toA, m_duration, &m_endA, 0.0f));
    GetChildren().Add(new KCBot_LerpT<KS_VECTOR2>(m_endB, toB, m_duration, &m_endB, 0.0f));
}

// The segment slants against the cell's falling diagonal, so the two cross while the segment
// passes over the cell.
bool gcBot_ElementsEffect_Line::SegmentCrossesDiagonal(const gcElement& cell) const
{
    const KS_VECTOR2 topLeft{cell.cornerX, cell.cornerY};
    const KS_VECTOR2 bottomRight{cell.cornerX + static_cast<float>(cell.width),
                                 cell.cornerY + static_cast<float>(cell.height)};
    return SegmentsCross(m_endA, m_endB, topLeft, bottomRight);
}

int32_t gcBot_ElementsEffect_Line::OnTick(float)
{
    if (GetChildren().IsEmpty()) {
        CallBack();
        return kBotFinished;
    }
    for (size_t i = 0; i < m_cells.size();) {
        gcElement* cell = m_cells[i];
        if (SegmentCrossesDiagonal(*cell)) {
            if (m_animation)
                cell->PlayEffect(*m_animation);
            // Removal makes each cell start only once, and i stays because the next cell slides
            // into its place. A null animation still uses the cells up.
            m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return kBotContinue;
}

} // namespace KAV
