/*
 * Finds what a clue and the known cells force on one line without listing the arrangements.
 * Arrangements fills two tables, one from each end of the line, and joins a prefix with a suffix
 * to tell whether a cell can be empty or a block can stand at a given start. LineSolver::Solve
 * first asks whether anything fits, then settles the unknown cells that have one possible value
 * left. Arrangements holds references to the clue and the line, so both must stay alive and
 * unchanged while it is queried; Solve therefore refines a copy.
 */
#include "tools/levelmaker/LineSolver.h"

namespace levelmaker {

namespace {

// Reachability tables over the line, built once per call. prefix[p][j]: the
// cells [0, p) can hold exactly the blocks 0 .. j-1. suffix[p][j]: the cells
// [p, n) can hold exactly the blocks j .. k-1. A block placed at s needs the
// cells around it empty, which is why the tables stop one cell short of it.
class Arrangements {
public:
    Arrangements(const Clue& clue, const std::vector<CellState>& line)
        : clue_(clue), line_(line), n_(static_cast<int>(line.size())),
          k_(static_cast<int>(clue.size()))
    {
        // Entry i counts the known empty cells before i, which lets Fillable test a whole range
        // with one comparison. For unknown, empty, unknown the counts are 0, 0, 1, 1: the range
        // [0, 1) is fillable, [0, 2) is not.
        emptiesBefore_.assign(static_cast<std::size_t>(n_ + 1), 0);
        for (int i = 0; i < n_; ++i)
            emptiesBefore_[i + 1] = emptiesBefore_[i] + (line[i] == CellState::Empty ? 1 : 0);
        BuildPrefix();
        BuildSuffix();
    }

    // For a clue without blocks this holds as long as no cell is known to be filled.
    [[nodiscard]] bool AnyFits() const { return prefix_[n_][k_]; }

    [[nodiscard]] bool CanBeEmpty(int cell) const
    {
        if (line_[cell] == CellState::Filled)
            return false;
        // Tries each split of the clue: j blocks before the cell and the rest after it. The empty
        // cell itself keeps the two groups apart.
        for (int j = 0; j <= k_; ++j) {
            if (prefix_[cell][j] && suffix_[cell + 1][j])
                return true;
        }
        return false;
    }

    // Marks every cell that some valid placement of some block covers.
    [[nodiscard]] std::vector<bool> CanBeFilled() const
    {
        // Notes only where coverage begins and ends, so long blocks cost no more than short ones.
        // A block of 3 at cell 2 adds 1 at index 2 and takes it off at 5, and the running sum is
        // positive on cells 2 to 4. The extra entry takes the end mark of a block that reaches the
        // end of the line.
        std::vector<int> coverStarts(static_cast<std::size_t>(n_ + 1), 0);
        for (int j = 0; j < k_; ++j) {
            for (int s = 0; s + clue_[j] <= n_; ++s) {
                if (BlockFitsAt(j, s)) {
                    ++coverStarts[s];
                    --coverStarts[s + clue_[j]];
                }
            }
        }
        std::vector<bool> result(static_cast<std::size_t>(n_), false);
        int running = 0;
        for (int i = 0; i < n_; ++i) {
            running += coverStarts[i];
            result[i] = running > 0;
        }
        return result;
    }

private:
    [[nodiscard]] bool CanEmpty(int cell) const { return line_[cell] != CellState::Filled; }
    [[nodiscard]] bool Fillable(int from, int to) const
    {
        return emptiesBefore_[to] == emptiesBefore_[from];
    }

    // Block j on the cells [s, s + length) with everything before and after it
    // arranged consistently.
    [[nodiscard]] bool BlockFitsAt(int j, int s) const
    {
        const int end = s + clue_[j];
        if (!Fillable(s, end))
            return false;
        // At the line's start there is no cell for a separator, and only the first block can stand
        // there. Elsewhere the cell before must be able to be empty, and the earlier blocks must
        // fit in front of it.
        const bool leftOk = s == 0 ? j == 0 : CanEmpty(s - 1) && prefix_[s - 1][j];
        if (!leftOk)
            return false;
        return end == n_ ? j == k_ - 1 : CanEmpty(end) && suffix_[end + 1][j + 1];
    }

    void BuildPrefix()
    {
        prefix_.assign(static_cast<std::size_t>(n_ + 1),
                       std::vector<bool>(static_cast<std::size_t>(k_ + 1), false));
        prefix_[0][0] = true;
        for (int p = 1; p <= n_; ++p) {
            for (int j = 0; j <= k_; ++j) {
                // The last cell of the prefix is either empty, or the end of block j - 1. With the
                // clue 1 1 on unknown cells, prefix_[3][2] holds through a block at cell 2, a gap
                // at 1 and prefix_[1][1]; prefix_[2][2] fails, as two cells leave no gap.
                bool fits = CanEmpty(p - 1) && prefix_[p - 1][j];
                if (!fits && j > 0) {
                    const int s = p - clue_[j - 1];
                    if (s >= 0 && Fillable(s, p))
                        fits = s == 0 ? j == 1 : CanEmpty(s - 1) && prefix_[s - 1][j - 1];
                }
                prefix_[p][j] = fits;
            }
        }
    }

    void BuildSuffix()
    {
        suffix_.assign(static_cast<std::size_t>(n_ + 1),
                       std::vector<bool>(static_cast<std::size_t>(k_ + 1), false));
        suffix_[n_][k_] = true;
        // Goes from the far end backwards, because row p reads rows p + 1 and end + 1.
        for (int p = n_ - 1; p >= 0; --p) {
            for (int j = k_; j >= 0; --j) {
                bool fits = CanEmpty(p) && suffix_[p + 1][j];
                if (!fits && j < k_) {
                    const int end = p + clue_[j];
                    if (end <= n_ && Fillable(p, end))
                        fits = end == n_ ? j == k_ - 1 : CanEmpty(end) && suffix_[end + 1][j + 1];
                }
                suffix_[p][j] = fits;
            }
        }
    }

    const Clue& clue_;
    const std::vector<CellState>& line_;
    int n_;
    int k_;
    std::vector<int> emptiesBefore_;
    std::vector<std::vector<bool>> prefix_;
    std::vector<std::vector<bool>> suffix_;
};

} // namespace

bool LineSolver::Solve(const Clue& clue, std::vector<CellState>& line)
{
    const Arrangements arrangements(clue, line);
    if (!arrangements.AnyFits())
        return false;
    const std::vector<bool> canBeFilled = arrangements.CanBeFilled();
    std::vector<CellState> refined = line;
    // With the clue 3 on five unknown cells the block can start at 0, 1 or 2. Each cell can be
    // filled, but cell 2 can never be empty, so it alone is settled.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != CellState::Unknown)
            continue;
        const bool filledPossible = canBeFilled[i];
        const bool emptyPossible = arrangements.CanBeEmpty(static_cast<int>(i));
        if (filledPossible && !emptyPossible)
            refined[i] = CellState::Filled;
        if (!filledPossible && emptyPossible)
            refined[i] = CellState::Empty;
    }
    line = std::move(refined);
    return true;
}

} // namespace levelmaker
