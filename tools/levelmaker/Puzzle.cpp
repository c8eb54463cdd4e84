/*
 * Measures a picture by scanning its cells: how many are filled, and how many whole rows and
 * columns are blank at each edge.
 */
#include "tools/levelmaker/Puzzle.h"

#include <algorithm>

namespace levelmaker {

int Puzzle::FilledCount() const
{
    // This counts cells equal to 1 while IsFilled accepts any nonzero value, so the two agree as
    // long as cells hold just 0 and 1.
    return static_cast<int>(std::count(cells.begin(), cells.end(), std::uint8_t{1}));
}

int EmptyMargins::Widest() const
{
    return std::max({top, bottom, left, right});
}

EmptyMargins Puzzle::Margins() const
{
    const auto emptyRow = [&](int row) {
        for (int column = 0; column < width; ++column) {
            if (IsFilled(column, row))
                return false;
        }
        return true;
    };
    const auto emptyColumn = [&](int column) {
        for (int row = 0; row < height; ++row) {
            if (IsFilled(column, row))
                return false;
        }
        return true;
    };
    // Lines counted from one edge while they stay empty; a blank picture is all margin.
    const auto count = [](int lines, const auto& isEmpty) {
        int empty = 0;
        while (empty < lines && isEmpty(empty))
            ++empty;
        return empty;
    };
    EmptyMargins margins;
    margins.top = count(height, emptyRow);
    // Here k counts inwards from the far edge: with height 5, k 0 is row 4 and k 1 is row 3.
    margins.bottom = count(height, [&](int k) { return emptyRow(height - 1 - k); });
    margins.left = count(width, emptyColumn);
    margins.right = count(width, [&](int k) { return emptyColumn(width - 1 - k); });
    return margins;
}

} // namespace levelmaker
