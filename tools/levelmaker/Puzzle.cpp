#include "tools/levelmaker/Puzzle.h"

#include <algorithm>

namespace levelmaker {

int Puzzle::FilledCount() const
{
    return static_cast<int>(std::count(cells.begin(), cells.end(), std::uint8_t{1}));
}

} // namespace levelmaker
