#pragma once
// The clue numbers of every row and column, computed from the picture, and the rules that
// cross a number out once the player can be sure which run it stands for. The rules are
// deliberately not those of a strict solver: they follow a fixed order and may cross a number
// early (a run seen complete that is the line's unique longest, or that has no room for a twin
// on one side). An undo un-crosses the numbers whose run lost a cell.
//
// Listens for cells opened (events 18 and 19) and closed by an undo (event 22). It joins the
// dispatcher when constructed, so it hears those events before the board and the gameplay.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/gListener.h"
#include "game/gameplay/gcNumberGroup.h"

namespace KAV {

class KCEventDispatcher;
class gcElement;

class gcNumbers : public gListener {
public:
    using Line = std::vector<gcNumberGroup*>;

    // The dispatcher may be null (nothing is heard then).
    explicit gcNumbers(KCEventDispatcher* dispatcher);
    ~gcNumbers();
    gcNumbers(const gcNumbers&) = delete;
    gcNumbers& operator=(const gcNumbers&) = delete;

    // Builds every group from the cells (row-major, width by height).
    void Build(const std::vector<gcElement*>* cells, int32_t width, int32_t height);
    void Clear();

    [[nodiscard]] bool IsRowSpanProven(int32_t row, int32_t first, int32_t last) const;
    [[nodiscard]] bool IsColumnSpanProven(int32_t column, int32_t first, int32_t last) const;
    // The longest place among closed cells of the span where a run could still hide.
    [[nodiscard]] uint32_t LongestUnopenedRun(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const;
    // True when a run of the group's length could not hide on one side of it or the other.
    [[nodiscard]] bool RowGroupLacksTwinRoom(const gcNumberGroup& group) const;
    [[nodiscard]] bool ColumnGroupLacksTwinRoom(const gcNumberGroup& group) const;
    [[nodiscard]] gcNumberGroup* UniqueLongestRowGroup(int32_t row) const;
    [[nodiscard]] gcNumberGroup* UniqueLongestColumnGroup(int32_t column) const;

    // Applies the crossing rules to the row and the column until nothing more changes.
    void Recheck(int32_t row, int32_t column);
    // Un-crosses every crossed group whose span holds one of the cells.
    void RecheckAfterUndo(const std::vector<gcElement*>* cells);
    void CrossGroup(gcNumberGroup& group);

    [[nodiscard]] std::vector<Line>& Rows() { return m_rows; }
    [[nodiscard]] std::vector<Line>& Columns() { return m_columns; }
    [[nodiscard]] const std::vector<Line>& Rows() const { return m_rows; }
    [[nodiscard]] const std::vector<Line>& Columns() const { return m_columns; }

private:
    // The axis-neutral form of the rules: a row or a column seen as one line.
    struct LineView;

    void OnCellOpened(gcElement* cell);
    void OnCellsClosed(const std::vector<gcElement*>* cells);

    [[nodiscard]] gcElement* CellAt(int32_t column, int32_t row) const;
    [[nodiscard]] bool IsSpanProven(const LineView& line, int32_t first, int32_t last) const;
    [[nodiscard]] uint32_t LineRoom(const LineView& line, int32_t first, int32_t last) const;
    [[nodiscard]] bool LacksTwinRoom(const LineView& line, const gcNumberGroup& group) const;
    [[nodiscard]] static gcNumberGroup* UniqueLongest(const Line& groups);
    // One pass of the rules over a line; true when a group was crossed by a group rule.
    bool RecheckLine(const LineView& line);
    void BuildLine(const LineView& line);

    std::vector<Line> m_rows;
    std::vector<Line> m_columns;
    std::vector<std::unique_ptr<gcNumberGroup>> m_groups; // owns every group of both lists
    int32_t m_width = 0;
    int32_t m_height = 0;
    const std::vector<gcElement*>* m_cells = nullptr; // the board's list 0, not owned
    KCEventDispatcher* m_dispatcher;
};

} // namespace KAV
