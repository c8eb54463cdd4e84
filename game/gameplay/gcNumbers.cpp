/*
 * Splits each row and column of the picture into runs of filled cells and decides when a run's
 * number is crossed out. Build creates the groups; after that, an opened cell leads to Recheck on
 * its row and column, and cells closed by an undo lead to RecheckAfterUndo. The tests read the
 * live state of the board's cells through a borrowed pointer, while the result is kept in each
 * group's crossed flag. Rows and columns go through the same code by way of LineView. Before Build
 * and after Clear the size is 0, so Recheck does nothing.
 */
#include "game/gameplay/gcNumbers.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/KCEventDispatcher.h"
#include "game/gameplay/gcElement.h"

namespace KAV {

namespace {

constexpr int32_t kEventCellRight = 18;
constexpr int32_t kEventCellWrong = 19;
constexpr int32_t kEventCellsClosed = 22;

} // namespace

// A row or a column seen as one line of cells: position i along it, and a group's first and
// last position on it.
struct gcNumbers::LineView {
    // Tells which coordinate runs along the line; the other one is fixed at index.
    bool isRow = true;
    int32_t index = 0;  // the row or the column
    int32_t length = 0; // cells along the line
    // Needed by BuildLine and RecheckLine only. The public span and twin tests pass null, since
    // they look at cells and not at the list of groups.
    Line* groups = nullptr;

    [[nodiscard]] int32_t First(const gcNumberGroup& group) const
    {
        return isRow ? group.x0 : group.y0;
    }
    [[nodiscard]] int32_t Last(const gcNumberGroup& group) const
    {
        return isRow ? group.x1 : group.y1;
    }
};

gcNumbers::gcNumbers(KCEventDispatcher* dispatcher) : m_dispatcher(dispatcher)
{
    // Both opening events share one handler, because the rules ask only whether a cell is opened
    // and filled, not whether the move was right.
    SetHandler(kEventCellWrong, CellClosure::Bind<&gcNumbers::OnCellOpened>(this));
    SetHandler(kEventCellRight, CellClosure::Bind<&gcNumbers::OnCellOpened>(this));
    SetHandler(kEventCellsClosed, CellsClosure::Bind<&gcNumbers::OnCellsClosed>(this));
    // Joined after the handlers are set, so no event can arrive before there is a handler for it.
    if (m_dispatcher)
        m_dispatcher->AddListener(this);
}

gcNumbers::~gcNumbers()
{
    if (m_dispatcher)
        m_dispatcher->RemoveListener(this);
}

void gcNumbers::OnCellOpened(gcElement* cell)
{
    if (cell)
        Recheck(cell->row, cell->column);
}

void gcNumbers::OnCellsClosed(const std::vector<gcElement*>* cells)
{
    RecheckAfterUndo(cells);
}

// --- building --------------------------------------------------------------------------------

void gcNumbers::Build(const std::vector<gcElement*>* cells, int32_t width, int32_t height)
{
    Clear();
    // Only the pointer is kept, so the vector and its cells must stay alive until Clear or the
    // next Build.
    m_cells = cells;
    // A negative size becomes 0; cast to size_t as it is, it would ask for an enormous list.
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_rows.assign(static_cast<size_t>(m_height), Line());
    m_columns.assign(static_cast<size_t>(m_width), Line());
    for (int32_t row = 0; row < m_height; ++row)
        BuildLine(LineView{true, row, m_width, &m_rows[static_cast<size_t>(row)]});
    for (int32_t column = 0; column < m_width; ++column)
        BuildLine(LineView{false, column, m_height, &m_columns[static_cast<size_t>(column)]});
}

// Walks the line once, opening a group at each filled cell that follows an empty one and
// stretching it while the run goes on. Filled, filled, empty, filled gives a group of length 2
// over positions 0 to 1 and one of length 1 at position 3.
void gcNumbers::BuildLine(const LineView& line)
{
    Line& groups = *line.groups;
    const auto place = [&line](gcNumberGroup& group, int32_t first, int32_t last) {
        group.x0 = line.isRow ? first : line.index;
        group.x1 = line.isRow ? last : line.index;
        group.y0 = line.isRow ? line.index : first;
        group.y1 = line.isRow ? line.index : last;
    };
    bool previousFilled = false;
    for (int32_t i = 0; i < line.length; ++i) {
        const gcElement* cell = line.isRow ? CellAt(i, line.index) : CellAt(line.index, i);
        const bool filled = cell && cell->IsFilled();
        if (filled && previousFilled) {
            gcNumberGroup& group = *groups.back();
            ++group.length;
            place(group, line.First(group), i);
        } else if (filled) {
            // Each group has its own allocation, so the raw pointers in the row and column lists
            // stay valid when m_groups grows.
            m_groups.push_back(std::make_unique<gcNumberGroup>());
            gcNumberGroup& group = *m_groups.back();
            group.length = 1;
            place(group, i, i);
            groups.push_back(&group);
        }
        previousFilled = filled;
    }
    // A line without filled cells still gets one group, of length 0 and spanning the whole line,
    // so it has a number to show and cross like the others.
    if (groups.empty()) {
        m_groups.push_back(std::make_unique<gcNumberGroup>());
        gcNumberGroup& group = *m_groups.back();
        place(group, 0, line.length - 1);
        groups.push_back(&group);
    }
}

// Destroys the groups, so a group pointer held elsewhere must not be used after this.
void gcNumbers::Clear()
{
    m_rows.clear();
    m_columns.clear();
    m_groups.clear();
    m_width = m_height = 0;
    m_cells = nullptr;
}

gcElement* gcNumbers::CellAt(int32_t column, int32_t row) const
{
    if (!m_cells || column < 0 || row < 0 || column >= m_width || row >= m_height)
        return nullptr;
    // Row-major: with a width of 10, column 3 of row 2 is cell 23. A cell list shorter than the
    // grid gives null for the cells it lacks.
    const size_t index = static_cast<size_t>(column) + static_cast<size_t>(row) * m_width;
    return index < m_cells->size() ? (*m_cells)[index] : nullptr;
}

// --- the tests -------------------------------------------------------------------------------

bool gcNumbers::IsSpanProven(const LineView& line, int32_t first, int32_t last) const
{
    // One closed filled cell settles it as not proven. If the span has filled cells and all are
    // opened, its empty cells may stay closed. If it has none, every cell must be opened: 3 opened
    // out of 4 is not enough.
    bool metFilled = false;
    int32_t openedCount = 0;
    for (int32_t i = first; i <= last; ++i) {
        const gcElement* cell = line.isRow ? CellAt(i, line.index) : CellAt(line.index, i);
        if (!cell)
            continue;
        if (cell->IsFilled()) {
            if (!cell->opened)
                return false;
            metFilled = true;
        }
        if (cell->opened)
            ++openedCount;
    }
    return metFilled || openedCount == last - first + 1;
}

bool gcNumbers::IsRowSpanProven(int32_t row, int32_t first, int32_t last) const
{
    return IsSpanProven(LineView{true, row, m_width, nullptr}, first, last);
}

bool gcNumbers::IsColumnSpanProven(int32_t column, int32_t first, int32_t last) const
{
    return IsSpanProven(LineView{false, column, m_height, nullptr}, first, last);
}

// Walks the span in either direction and keeps the longest stretch of closed cells. An opened
// empty cell just ends a stretch, while an opened filled one also costs a cell on each side. Three
// closed, one opened filled, two closed: the first stretch counts 3 - 1 = 2, the second 2 - 1 = 1,
// so the result is 2.
uint32_t gcNumbers::LongestUnopenedRun(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const
{
    // A straight span: along x when the distances are equal.
    const bool alongX = std::abs(x1 - x0) >= std::abs(y1 - y0);
    const int32_t steps = alongX ? std::abs(x1 - x0) : std::abs(y1 - y0);
    const int32_t dx = alongX ? (x1 > x0 ? 1 : -1) : 0;
    const int32_t dy = alongX ? 0 : (y1 > y0 ? 1 : -1);
    int32_t count = 0;
    int32_t best = 0;
    for (int32_t i = 0; i <= steps; ++i) {
        const gcElement* cell = CellAt(x0 + dx * i, y0 + dy * i);
        if (!cell)
            continue;
        if (!cell->opened) {
            ++count;
        } else if (cell->IsFilled()) {
            // The cell beside a visible filled cell cannot hold a separate run, so the room
            // on both sides of it loses one cell.
            best = std::max(best, count - 1);
            // Starting from -1 takes off the closed cell right after the filled one, which would
            // join its run.
            count = -1;
        } else {
            best = std::max(best, count);
            count = 0;
        }
    }
    // A span ending on an opened filled cell leaves count at -1, which must not reach the unsigned
    // cast.
    return static_cast<uint32_t>(std::max({best, count, 0}));
}

uint32_t gcNumbers::LineRoom(const LineView& line, int32_t first, int32_t last) const
{
    return line.isRow ? LongestUnopenedRun(first, line.index, last, line.index)
                      : LongestUnopenedRun(line.index, first, line.index, last);
}

// Asks whether a second run of the same length could fit beyond a one-cell gap, first after the
// group and then before it; one side without room is enough for true. In a line of 10 with a run
// of 3 at positions 4 to 6, the far side starts at 8 and has only two cells, so the answer is
// true.
bool gcNumbers::LacksTwinRoom(const LineView& line, const gcNumberGroup& group) const
{
    const auto length = static_cast<uint32_t>(std::max(group.length, 0));
    const int32_t farStart = line.First(group) + group.length + 1;
    if (farStart > line.length - 1)
        return true;
    if (LineRoom(line, farStart, line.length - 1) < length)
        return true;
    const int32_t nearEnd = line.Last(group) - group.length - 1;
    if (nearEnd < 0)
        return true;
    return LineRoom(line, 0, nearEnd) < length;
}

bool gcNumbers::RowGroupLacksTwinRoom(const gcNumberGroup& group) const
{
    return LacksTwinRoom(LineView{true, group.y0, m_width, nullptr}, group);
}

bool gcNumbers::ColumnGroupLacksTwinRoom(const gcNumberGroup& group) const
{
    return LacksTwinRoom(LineView{false, group.x0, m_height, nullptr}, group);
}

// A longer group clears an earlier tie: lengths 2, 2, 4 give the 4, while 3, 1, 3 give null. An
// empty list gives null too.
gcNumberGroup* gcNumbers::UniqueLongest(const Line& groups)
{
    gcNumberGroup* longest = nullptr;
    bool tied = false;
    for (gcNumberGroup* group : groups) {
        if (!longest || group->length > longest->length) {
            longest = group;
            tied = false;
        } else if (group->length == longest->length) {
            tied = true;
        }
    }
    return tied ? nullptr : longest;
}

gcNumberGroup* gcNumbers::UniqueLongestRowGroup(int32_t row) const
{
    if (row < 0 || row >= static_cast<int32_t>(m_rows.size()))
        return nullptr;
    return UniqueLongest(m_rows[static_cast<size_t>(row)]);
}

gcNumberGroup* gcNumbers::UniqueLongestColumnGroup(int32_t column) const
{
    if (column < 0 || column >= static_cast<int32_t>(m_columns.size()))
        return nullptr;
    return UniqueLongest(m_columns[static_cast<size_t>(column)]);
}

// --- crossing --------------------------------------------------------------------------------

void gcNumbers::CrossGroup(gcNumberGroup& group)
{
    // Rechecks reach groups that are already crossed, and this keeps their animation from starting
    // again.
    if (group.crossed)
        return;
    group.crossed = true;
    group.crossOut.Play();
}

// When the whole line is proven, every group is crossed and false is returned, since nothing is
// left to find here. Returning true there would keep the loop in Recheck running forever, because
// the line would be proven on each pass.
bool gcNumbers::RecheckLine(const LineView& line)
{
    const Line& groups = *line.groups;
    if (IsSpanProven(line, 0, line.length - 1)) {
        for (gcNumberGroup* group : groups)
            CrossGroup(*group);
        return false;
    }
    bool changed = false;
    const gcNumberGroup* longest = UniqueLongest(groups);
    // An empty list is handled apart, as size() - 1 would wrap around.
    const size_t last = groups.empty() ? 0 : groups.size() - 1;
    for (size_t i = 0; i < groups.size(); ++i) {
        gcNumberGroup& group = *groups[i];
        if (group.crossed || !IsSpanProven(line, line.First(group), line.Last(group)))
            continue;
        const bool oneSided = LacksTwinRoom(line, group);
        const gcNumberGroup* previous = i > 0 ? groups[i - 1] : nullptr;
        const gcNumberGroup* next = i < last ? groups[i + 1] : nullptr;
        // A proven group is crossed if it is the unique longest, if it stands next to a crossed
        // one, or if it lacks twin room and is first, last or longer than a neighbour. A group
        // crossed earlier in this pass already counts as a crossed neighbour, so crossing spreads
        // to the right at once but to the left only on the next pass.
        const bool cross = &group == longest || (i == 0 && oneSided) || (i == last && oneSided) ||
                           (previous && previous->crossed) || (next && next->crossed) ||
                           (previous && previous->length < group.length && oneSided) ||
                           (next && next->length < group.length && oneSided);
        if (cross) {
            CrossGroup(group);
            changed = true;
        }
    }
    return changed;
}

void gcNumbers::Recheck(int32_t row, int32_t column)
{
    if (row < 0 || row >= m_height || column < 0 || column >= m_width)
        return;
    bool changed = true;
    // Ends because each further pass needs a newly crossed group and nothing here un-crosses one.
    // The column is checked even when the row has changed.
    while (changed) {
        changed = RecheckLine(LineView{true, row, m_width, &m_rows[static_cast<size_t>(row)]});
        changed |=
            RecheckLine(LineView{false, column, m_height, &m_columns[static_cast<size_t>(column)]});
    }
}

// Does not run the rules again: a group that was crossed because of its neighbour stays crossed
// unless a closed cell lies on its own span. For a group of length 0 that span is the whole line.
void gcNumbers::RecheckAfterUndo(const std::vector<gcElement*>* cells)
{
    if (!cells)
        return;
    const auto onSpan = [](const gcNumberGroup& group, const gcElement& cell) {
        return cell.column >= std::min(group.x0, group.x1) &&
               cell.column <= std::max(group.x0, group.x1) &&
               cell.row >= std::min(group.y0, group.y1) && cell.row <= std::max(group.y0, group.y1);
    };
    for (const gcElement* cell : *cells) {
        if (!cell)
            continue;
        for (auto* lines : {&m_rows, &m_columns})
            for (Line& line : *lines)
                for (gcNumberGroup* group : line)
                    if (group->crossed && onSpan(*group, *cell)) {
                        // With the flag cleared, a later Recheck can cross the group and play its
                        // animation once more.
                        group->crossed = false;
                        group->crossOut.playing = false;
                    }
    }
}

} // namespace KAV
