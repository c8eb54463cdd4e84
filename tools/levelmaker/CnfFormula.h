#pragma once
// A propositional formula in conjunctive normal form, as DIMACS writes it:
// variables are numbered from 1, a literal is a variable or its negation.

#include <ostream>
#include <vector>

#include "tools/levelmaker/Clues.h"

namespace levelmaker {

struct CnfFormula {
    int variableCount = 0;
    std::vector<std::vector<int>> clauses;

    // Encodes "the picture satisfies these clues". Variable c + r * width + 1
    // is "cell (c, r) is filled"; the variables after those say where each
    // block of each line starts (exactly one start per block, blocks in order
    // with at least one empty cell between them, and a cell filled exactly
    // when some block covers it).
    [[nodiscard]] static CnfFormula FromClues(const Clues& clues);

    void WriteDimacs(std::ostream& out) const;
};

} // namespace levelmaker
