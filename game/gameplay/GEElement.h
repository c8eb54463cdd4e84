#pragma once
// The cell type and tool value of the puzzle. A cell of type FILLED belongs to the picture and
// is opened right with the square; a cell of type EMPTY with the cross. Level files may carry
// other values: they are kept as they are and match no tool.

#include <cstdint>

namespace KAV::GEElement {

// The event dispatcher declares this enumeration opaquely; the underlying type must stay.
enum Type : int32_t {
    FILLED = 100, // filled cell, square tool
    EMPTY = 101,  // empty cell, cross tool
};

} // namespace KAV::GEElement
