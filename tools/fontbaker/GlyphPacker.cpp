#include "tools/fontbaker/GlyphPacker.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>

namespace fontbaker {

namespace {

constexpr int kSmallestSide = 32;

// Square pages and pages twice as wide as high, growing by area: 32 x 32,
// 64 x 32, 64 x 64, ... Long thin strips would hold the glyphs in less area
// too, but a compact page keeps the texture friendly to every renderer.
std::vector<std::pair<int, int>> CandidatePages(int maxSide)
{
    std::vector<std::pair<int, int>> pages;
    for (int height = kSmallestSide; height <= maxSide; height *= 2) {
        pages.emplace_back(height, height);
        if (height * 2 <= maxSide)
            pages.emplace_back(height * 2, height);
    }
    return pages;
}

// Tallest first, then widest, then input order. stb_rect_pack sorts the same
// way with qsort, whose order for equal keys is up to the C library; handing it
// one rectangle at a time in this order keeps the layout the same everywhere.
std::vector<std::size_t> PackingOrder(const std::vector<RectSize>& sizes)
{
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&sizes](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height)
            return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    return order;
}

std::optional<std::vector<RectPosition>> PackOnPage(const std::vector<RectSize>& sizes,
                                                    const std::vector<std::size_t>& order,
                                                    int width, int height)
{
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), width);
    std::vector<RectPosition> positions(sizes.size());
    for (std::size_t index : order) {
        const RectSize& size = sizes[index];
        if (size.width == 0 || size.height == 0)
            continue;
        stbrp_rect rect{};
        rect.w = size.width;
        rect.h = size.height;
        if (!stbrp_pack_rects(&context, &rect, 1) || !rect.was_packed)
            return std::nullopt;
        positions[index] = {rect.x, rect.y};
    }
    return positions;
}

} // namespace

std::optional<PackedPage> PackIntoPage(const std::vector<RectSize>& sizes, int maxSide)
{
    std::int64_t totalArea = 0;
    for (const RectSize& size : sizes) {
        if (size.width < 0 || size.height < 0)
            return std::nullopt;
        totalArea += std::int64_t{size.width} * size.height;
    }
    const std::vector<std::size_t> order = PackingOrder(sizes);
    for (const auto& [width, height] : CandidatePages(maxSide)) {
        if (std::int64_t{width} * height < totalArea)
            continue;
        if (auto positions = PackOnPage(sizes, order, width, height)) {
            return PackedPage{width, height, std::move(*positions)};
        }
    }
    return std::nullopt;
}

} // namespace fontbaker
