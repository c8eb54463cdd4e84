#pragma once
// The clue numbers of a picture: the lengths of the runs of filled cells of
// every row (left to right) and every column (top to bottom). A line without
// filled cells has an empty clue here; the game shows it as a single 0.

#include <vector>

#include "tools/levelmaker/Puzzle.h"

namespace levelmaker {

using Clue = std::vector<int>;

struct Clues {
    int width = 0;
    int height = 0;
    std::vector<Clue> rows;
    std::vector<Clue> columns;

    [[nodiscard]] static Clues Of(const Puzzle& puzzle);
    // The runs of a line given as 0/1 values.
    [[nodiscard]] static Clue OfLine(const std::vector<std::uint8_t>& line);
    // The most numbers any row (or column) shows, counting the 0 of an empty line.
    [[nodiscard]] int MostRowNumbers() const;
    [[nodiscard]] int MostColumnNumbers() const;
};

} // namespace levelmaker
