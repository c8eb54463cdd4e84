/*
 * Reduces a picture to the run lengths of its rows and columns. Clues::Of copies each line into
 * one reused buffer of 0/1 values and hands it to OfLine, so both directions share a single run
 * counter.
 */
#include "tools/levelmaker/Clues.h"

#include <algorithm>

namespace levelmaker {

namespace {

int MostNumbers(const std::vector<Clue>& lines)
{
    // Starting at 1 makes an empty clue, or no lines at all, yield 1.
    std::size_t most = 1;
    for (const Clue& clue : lines)
        most = std::max(most, clue.size());
    return static_cast<int>(most);
}

} // namespace

Clue Clues::OfLine(const std::vector<std::uint8_t>& line)
{
    Clue clue;
    bool inRun = false;
    for (std::uint8_t cell : line) {
        // inRun chooses between lengthening the last run and opening a new one: 1 1 0 1 pushes 1,
        // raises it to 2, then pushes another 1, giving {2, 1}.
        if (cell != 0) {
            if (inRun) {
                ++clue.back();
            } else {
                clue.push_back(1);
            }
        }
        inRun = cell != 0;
    }
    return clue;
}

Clues Clues::Of(const Puzzle& puzzle)
{
    Clues clues;
    clues.width = puzzle.width;
    clues.height = puzzle.height;
    std::vector<std::uint8_t> line;
    for (int row = 0; row < puzzle.height; ++row) {
        line.clear();
        for (int column = 0; column < puzzle.width; ++column)
            line.push_back(puzzle.IsFilled(column, row) ? 1 : 0);
        clues.rows.push_back(OfLine(line));
    }
    for (int column = 0; column < puzzle.width; ++column) {
        line.clear();
        for (int row = 0; row < puzzle.height; ++row)
            line.push_back(puzzle.IsFilled(column, row) ? 1 : 0);
        clues.columns.push_back(OfLine(line));
    }
    return clues;
}

int Clues::MostRowNumbers() const
{
    return MostNumbers(rows);
}
int Clues::MostColumnNumbers() const
{
    return MostNumbers(columns);
}

} // namespace levelmaker
