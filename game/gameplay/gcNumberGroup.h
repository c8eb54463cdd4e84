#pragma once
// One clue number: a maximal run of filled cells in a row or a column, the cells it spans,
// its length, and whether it has been crossed out. The group of a line without filled cells
// has length 0 and spans the whole line.

#include <cstdint>

#include "engine/scene/G_ANIMATION.h"

namespace KAV {

struct gcNumberGroup {
    int32_t x0 = 0; // column of the first cell
    int32_t y0 = 0; // row of the first cell
    int32_t x1 = 0; // column of the last cell
    int32_t y1 = 0; // row of the last cell
    int32_t length = 0;
    G_ANIMATION crossOut; // placed and given its look by the column and row views
    bool crossed = false;
};

} // namespace KAV
