#pragma once
// Proves with a SAT solver that a puzzle's clues have exactly one solution
// and that it is the authored picture: find a solution, forbid it, ask again.

#include <string>

#include "tools/levelmaker/PicosatRunner.h"
#include "tools/levelmaker/Puzzle.h"

namespace levelmaker {

struct UniquenessResult {
    enum class Kind { Unique, NoSolution, SeveralSolutions, NotThePicture, SolverFailed };
    Kind kind = Kind::SolverFailed;
    std::string detail;

    [[nodiscard]] bool Passed() const { return kind == Kind::Unique; }
};

class UniquenessCheck {
public:
    [[nodiscard]] static UniquenessResult Run(const Puzzle& puzzle, PicosatRunner& solver);
};

} // namespace levelmaker
