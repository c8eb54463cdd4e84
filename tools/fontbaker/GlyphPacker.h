#pragma once
// Places rectangles on the smallest power-of-two page that holds them all.

#include <optional>
#include <vector>

namespace fontbaker {

struct RectSize {
    int width = 0;
    int height = 0;
};

struct RectPosition {
    int x = 0;
    int y = 0;
};

struct PackedPage {
    int width = 0;
    int height = 0;
    std::vector<RectPosition> positions; // one per input size, in input order
};

// Tries the power-of-two pages from 32 x 32 up to maxSide x maxSide, smallest
// first, each square or twice as wide as high (32 x 32, 64 x 32, 64 x 64, ...),
// and keeps the first page that takes every rectangle. Empty rectangles take no room and sit at (0,
// 0). None when even the largest page is too small, or a size is negative.
[[nodiscard]] std::optional<PackedPage> PackIntoPage(const std::vector<RectSize>& sizes,
                                                     int maxSide = 2048);

} // namespace fontbaker
