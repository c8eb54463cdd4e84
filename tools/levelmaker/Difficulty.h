#pragma once
// How much work a puzzle asks of a player who solves it line by line, and
// whether the packs rise in that work from the first puzzle to the last.
//
// The measure starts from the empty grid and sweeps every row, then every
// column, applying complete line deduction to each line; a line whose cells
// change counts as one line deduction. Sweeps repeat until one changes
// nothing. Unlike the whole-grid solver, every line is looked at in every
// sweep, so the count does not depend on the order in which work is queued.

#include <ostream>
#include <string>
#include <vector>

#include "tools/levelmaker/Clues.h"
#include "tools/levelmaker/PuzzleSet.h"

namespace levelmaker {

struct DifficultyMeasure {
    int passes = 0;         // sweeps (all rows, then all columns) that changed something
    int lineDeductions = 0; // lines whose cells changed, over all sweeps
    bool solved = false;    // every cell decided without contradiction
};

struct PackDifficulty {
    std::string folder;
    std::vector<int> lineDeductions; // per puzzle, in play order
    double median = 0;
    int lowest = 0;
    int highest = 0;
};

class Difficulty {
public:
    [[nodiscard]] static DifficultyMeasure Measure(const Clues& clues);
    [[nodiscard]] static PackDifficulty OfPack(const PuzzlePack& pack);
    [[nodiscard]] static double Median(std::vector<int> values);

    // The puzzles at each end of a pack whose place the curve checks.
    static constexpr int kPuzzlesAtEachEnd = 3;

    // One message per break of the curve of the numbered packs (tutorials
    // stand apart): a pack whose median falls below the one before it, one
    // of its first puzzles not below its median, or one of its last not above.
    [[nodiscard]] static std::vector<std::string>
    CurveProblems(const std::vector<PuzzlePack>& packs);

    // Each puzzle's size, passes and line deductions, and each pack's median
    // and range, as the level maker's check prints them.
    static void Report(const std::vector<PuzzlePack>& packs, std::ostream& out);
};

} // namespace levelmaker
