/*
 * Decides whether a puzzle's clues lead to its picture and nothing else, using at most two solver
 * calls. The first call finds a solution, which is compared with the picture and then excluded by
 * an extra clause. If the second call still finds one, the clues are ambiguous, whether or not the
 * first solution was the picture.
 */
#include "tools/levelmaker/UniquenessCheck.h"

#include "tools/levelmaker/Clues.h"

namespace levelmaker {

UniquenessResult UniquenessCheck::Run(const Puzzle& puzzle, PicosatRunner& solver)
{
    UniquenessResult result;
    CnfFormula formula = CnfFormula::FromClues(Clues::Of(puzzle));
    const SatAnswer first = solver.Solve(formula);
    // The result starts out as SolverFailed, so the failure paths fill in just the detail.
    if (first.kind == SatAnswer::Kind::Failed) {
        result.detail = first.error;
        return result;
    }
    if (first.kind == SatAnswer::Kind::Unsatisfiable) {
        result.kind = UniquenessResult::Kind::NoSolution;
        result.detail = "the clues have no solution";
        return result;
    }
    const int cellCount = puzzle.width * puzzle.height;
    std::vector<int> blocking;
    bool isPicture = true;
    for (int cell = 0; cell < cellCount; ++cell) {
        const bool filled = first.model[cell + 1];
        // Solver variables count from 1, cells from 0. If cell 0 is filled and cell 1 is empty,
        // the clause is -1, 2: at least one cell must differ from this solution.
        blocking.push_back(filled ? -(cell + 1) : cell + 1);
        isPicture = isPicture && filled == (puzzle.cells[cell] != 0);
    }
    formula.clauses.push_back(std::move(blocking));
    const SatAnswer second = solver.Solve(formula);
    if (second.kind == SatAnswer::Kind::Failed) {
        result.detail = second.error;
    } else if (second.kind == SatAnswer::Kind::Satisfiable) {
        result.kind = UniquenessResult::Kind::SeveralSolutions;
        result.detail = "the clues have more than one solution";
    } else if (!isPicture) {
        result.kind = UniquenessResult::Kind::NotThePicture;
        result.detail = "the one solution of the clues differs from the picture";
    } else {
        result.kind = UniquenessResult::Kind::Unique;
    }
    return result;
}

} // namespace levelmaker
