/*
 * Spreads the deductions of single lines over the whole grid until no line adds anything. Grid
 * keeps the cells in result_, shared by rows and columns; SolveLine copies a line out, refines it
 * with LineSolver, writes the changes back and returns the crossing lines, which Run marks for
 * another visit. Run moves the result out, so a Grid serves for one run.
 */
#include "tools/levelmaker/LogicSolver.h"

#include <algorithm>

namespace levelmaker {

bool LogicResult::Solved() const
{
    // The count alone is not enough: the rows may settle every cell before a column turns out not
    // to fit its clue.
    return !contradiction && UnknownCount() == 0;
}

int LogicResult::UnknownCount() const
{
    return static_cast<int>(std::count(cells.begin(), cells.end(), CellState::Unknown));
}

namespace {

// Lines are numbered rows first (0 .. height-1), then columns.
class Grid {
public:
    explicit Grid(const Clues& clues) : clues_(clues)
    {
        result_.cells.assign(static_cast<std::size_t>(clues.width * clues.height),
                             CellState::Unknown);
    }

    [[nodiscard]] LogicResult Run()
    {
        const int lineCount = clues_.height + clues_.width;
        std::vector<bool> dirty(static_cast<std::size_t>(lineCount), true);
        bool anyDirty = true;
        while (anyDirty && !result_.contradiction) {
            anyDirty = false;
            for (int line = 0; line < lineCount && !result_.contradiction; ++line) {
                if (!dirty[line])
                    continue;
                // Cleared before solving, as a line needs no second visit until a crossing line
                // changes one of its cells. Cells only go from unknown to settled, so the marking
                // comes to an end.
                dirty[line] = false;
                for (int touched : SolveLine(line)) {
                    dirty[touched] = true;
                    anyDirty = true;
                }
            }
        }
        return std::move(result_);
    }

private:
    [[nodiscard]] std::size_t CellIndex(int line, int position) const
    {
        if (line < clues_.height)
            return static_cast<std::size_t>(line * clues_.width + position);
        return static_cast<std::size_t>(position * clues_.width + (line - clues_.height));
    }

    // The crossing lines whose cells changed.
    std::vector<int> SolveLine(int line)
    {
        const bool isRow = line < clues_.height;
        const Clue& clue = isRow ? clues_.rows[line] : clues_.columns[line - clues_.height];
        const int length = isRow ? clues_.width : clues_.height;
        std::vector<CellState> cells(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i)
            cells[i] = result_.cells[CellIndex(line, i)];
        ++result_.lineSolves;
        std::vector<int> touched;
        if (!LineSolver::Solve(clue, cells)) {
            result_.contradiction = true;
            return touched;
        }
        for (int i = 0; i < length; ++i) {
            CellState& cell = result_.cells[CellIndex(line, i)];
            if (cell == cells[i])
                continue;
            cell = cells[i];
            touched.push_back(isRow ? clues_.height + i : i);
        }
        return touched;
    }

    const Clues& clues_;
    LogicResult result_;
};

} // namespace

LogicResult LogicSolver::Solve(const Clues& clues)
{
    return Grid(clues).Run();
}

} // namespace levelmaker
