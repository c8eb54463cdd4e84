#pragma once
// Complete deduction on one line: given its clue and the cells known so far,
// every unknown cell that is filled in all arrangements consistent with both
// becomes filled, and every one that is empty in all of them becomes empty.

#include <cstdint>
#include <vector>

#include "tools/levelmaker/Clues.h"

namespace levelmaker {

enum class CellState : std::uint8_t { Unknown, Filled, Empty };

class LineSolver {
public:
    // Refines line in place. False when no arrangement fits the clue and the
    // known cells (line is then left unchanged).
    [[nodiscard]] static bool Solve(const Clue& clue, std::vector<CellState>& line);
};

} // namespace levelmaker
