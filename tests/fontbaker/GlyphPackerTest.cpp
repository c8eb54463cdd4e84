/*
 * Checks how rectangles are packed into one texture page: which page size is chosen, when packing
 * fails, and that the result is free of overlaps and repeatable. Sizes go in as a list and
 * positions come back under the same indices, which is how the tests match each rectangle with its
 * place.
 */
#include <gtest/gtest.h>

#include "tools/fontbaker/GlyphPacker.h"

namespace fontbaker {
namespace {

// One row of the table below: the rectangles to place and the page expected for them.
struct PageCase {
    const char* what;
    std::vector<RectSize> sizes;
    int width;
    int height;
};

// Cases print as their descriptions, so test names stay the same from run to run.
void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.what;
}

class SmallestPage : public testing::TestWithParam<PageCase> {};

TEST_P(SmallestPage, IsChosen)
{
    const PageCase& c = GetParam();
    const std::optional<PackedPage> page = PackIntoPage(c.sizes);
    ASSERT_TRUE(page) << c.what;
    // The expected pages are square or twice as wide as high. A 33x10 rectangle fits 64x32, a
    // 10x33 one needs 64x64, and a 1000x2 strip gets 1024x512.
    EXPECT_EQ(page->width, c.width) << c.what;
    EXPECT_EQ(page->height, c.height) << c.what;
    // Blank rectangles get a position as well, otherwise the indices would no longer match the
    // input.
    EXPECT_EQ(page->positions.size(), c.sizes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SmallestPage,
    testing::Values(
        PageCase{"nothing to place", {}, 32, 32},
        PageCase{"only blank glyphs", {{0, 0}, {5, 0}}, 32, 32},
        PageCase{"exactly the smallest page", {{32, 32}}, 32, 32},
        PageCase{"one pixel too wide: the wider page", {{33, 10}}, 64, 32},
        PageCase{"one pixel too tall: no tall pages", {{10, 33}}, 64, 64},
        PageCase{"a long strip: no strip pages", {{1000, 2}}, 1024, 512},
        PageCase{"four quarters", {{16, 16}, {16, 16}, {16, 16}, {16, 16}}, 32, 32},
        PageCase{"five quarters", {{16, 16}, {16, 16}, {16, 16}, {16, 16}, {16, 16}}, 64, 32},
        PageCase{"the largest page", {{2048, 2048}}, 2048, 2048}));

TEST(GlyphPacker, FailsWhenNothingHoldsTheRectangles)
{
    // One pixel wider than the largest page in the table above.
    EXPECT_FALSE(PackIntoPage({{2049, 1}}));
    // The second argument limits the page side. One square already fills a 1024 page, so the
    // second has nowhere to go.
    EXPECT_FALSE(PackIntoPage({{1024, 1024}, {1024, 1024}}, 1024));
    EXPECT_FALSE(PackIntoPage({{-1, 4}}));
}

TEST(GlyphPacker, PlacesManyRectanglesInsideThePageWithoutOverlap)
{
    // The remainders give a fixed mix of widths from 3 to 25 and heights from 5 to 23, starting
    // with 3x5 and 10x16, so a failure can be repeated.
    std::vector<RectSize> sizes;
    for (int i = 0; i < 300; ++i)
        sizes.push_back({3 + (i * 7) % 23, 5 + (i * 11) % 19});
    const std::optional<PackedPage> page = PackIntoPage(sizes);
    ASSERT_TRUE(page);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const RectPosition& a = page->positions[i];
        ASSERT_GE(a.x, 0);
        ASSERT_GE(a.y, 0);
        ASSERT_LE(a.x + sizes[i].width, page->width);
        ASSERT_LE(a.y + sizes[i].height, page->height);
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const RectPosition& b = page->positions[j];
            // Touching edges are allowed here: a rectangle ending at x=10 may sit beside one that
            // starts at 10.
            const bool apart = a.x + sizes[i].width <= b.x || b.x + sizes[j].width <= a.x ||
                               a.y + sizes[i].height <= b.y || b.y + sizes[j].height <= a.y;
            ASSERT_TRUE(apart) << "rectangles " << i << " and " << j;
        }
    }
}

TEST(GlyphPacker, EqualRectanglesArePlacedInInputOrder)
{
    // The layout must not depend on how the C library sorts equal keys.
    const std::optional<PackedPage> page = PackIntoPage({{8, 8}, {8, 8}, {8, 8}});
    ASSERT_TRUE(page);
    // Strictly growing x values also show that the three squares share no column.
    EXPECT_EQ(page->positions[0].x, 0);
    EXPECT_LT(page->positions[0].x, page->positions[1].x);
    EXPECT_LT(page->positions[1].x, page->positions[2].x);
}

} // namespace
} // namespace fontbaker
