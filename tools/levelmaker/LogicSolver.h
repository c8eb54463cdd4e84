#pragma once
// Solves a whole puzzle by line logic alone: complete single-line deduction
// is applied to every row and column again and again until nothing changes.
// A puzzle this solves completely is fair: it never needs a guess, and it has
// exactly one solution.

#include <vector>

#include "tools/levelmaker/Clues.h"
#include "tools/levelmaker/LineSolver.h"

namespace levelmaker {

struct LogicResult {
    std::vector<CellState> cells; // row-major, what line logic could decide
    bool contradiction = false;   // some line had no arrangement left
    int lineSolves = 0;           // line solver runs; Difficulty gives the measure of effort

    [[nodiscard]] bool Solved() const;
    [[nodiscard]] int UnknownCount() const;
};

class LogicSolver {
public:
    [[nodiscard]] static LogicResult Solve(const Clues& clues);
};

} // namespace levelmaker
