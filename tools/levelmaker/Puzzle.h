#pragma once
// One authored puzzle: its title and its picture of filled and empty cells.

#include <cstdint>
#include <string>
#include <vector>

namespace levelmaker {

struct Puzzle {
    std::string source; // path of the text file it was read from, for messages
    std::string title;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells; // row-major, 1 = filled

    [[nodiscard]] bool IsFilled(int column, int row) const
    {
        return cells[static_cast<std::size_t>(row * width + column)] != 0;
    }
    [[nodiscard]] int FilledCount() const;
};

} // namespace levelmaker
