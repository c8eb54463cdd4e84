#pragma once
// One authored puzzle: its title and its picture of filled and empty cells.

#include <cstdint>
#include <string>
#include <vector>

namespace levelmaker {

// More whole empty lines than this at one edge of a picture make the level maker's check
// warn: the picture would fit a smaller grid.
inline constexpr int kMostEmptyLinesAtAnEdge = 3;

// Lines without a filled cell at each edge of a picture, counted inwards.
struct EmptyMargins {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;

    [[nodiscard]] int Widest() const;
};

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
    [[nodiscard]] EmptyMargins Margins() const;
};

} // namespace levelmaker
