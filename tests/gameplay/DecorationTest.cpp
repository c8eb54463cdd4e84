// The board decoration's geometry: the block pictures laid pixel for pixel under the cells,
// blocks the grid does not fill cut short after their last cell and closed with their block
// line, and the clue areas' ticks on the same boundaries.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <pugixml.hpp>

#include "engine/platform/KCFrameTimer.h"
#include "engine/render/KCRenderer.h"
#include "game/gameplay/gcAmbientEar.h"
#include "game/gameplay/gcBlockGrid.h"
#include "game/gameplay/gcLevelLayout.h"
#include "tests/support/NullEngine.h"

namespace KAV::testing {
namespace {

TEST(BlockGrid, CutsTheLastBlockAfterItsLastCellAndClosesItWithThePicturesEdge)
{
    using Span = gcBlockGrid::Span;
    struct Case {
        int32_t index, cells;
        std::vector<Span> spans;
    } cases[] = {
        {0, 12, {{0, 104, 0}}},                // a full block: the whole picture
        {1, 10, {{0, 104, 0}}},                // the grid ends with the block
        {2, 12, {{0, 41, 0}, {101, 3, 41}}},   // two cells: 2 + 40 - 1, then paper and line
        {2, 14, {{0, 81, 0}, {101, 3, 81}}},   // four cells
        {0, 1, {{0, 21, 0}, {101, 3, 21}}},    // a one-cell grid
    };
    for (const Case& c : cases) {
        const std::vector<Span> spans = gcBlockGrid::SpansAlong(c.index, c.cells, 5, 20, -2, 104);
        ASSERT_EQ(spans.size(), c.spans.size()) << c.index << " of " << c.cells;
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_FLOAT_EQ(spans[i].source, c.spans[i].source) << c.index << " of " << c.cells;
            EXPECT_FLOAT_EQ(spans[i].length, c.spans[i].length) << c.index << " of " << c.cells;
            EXPECT_FLOAT_EQ(spans[i].offset, c.spans[i].offset) << c.index << " of " << c.cells;
        }
    }
    EXPECT_EQ(gcBlockGrid::SpansAlong(0, 7, 0, 20, 0, 50).size(), 1u) << "no blocks: no cut";
}

TEST(BlockGrid, DrawsTheCutBlocksPiecesWhereTheCellsEnd)
{
    NullEngine engine;
    ASSERT_TRUE(engine.Start() >= 0 || g_renderer);
    // Twelve by three in blocks of five with 20 px cells: the block row is cut after three
    // rows, the third block also after two columns.
    gcLevelLayout layout;
    layout.cellWidth = layout.cellHeight = 20;
    layout.columns = 12;
    layout.rows = 3;
    layout.blockColumns = layout.blockRows = 5;
    layout.shiftX = layout.shiftY = -2;
    layout.blocksAcross = 3;
    layout.blocksDown = 1;
    layout.boardOriginX = 100.0f;
    layout.boardOriginY = 50.0f;
    layout.blockSprite.SetSize(104.0f, 104.0f);
    gcBlockGrid grid(&layout);
    grid.Load(pugi::xml_node());
    engine.Device().ForgetDraws();
    (void)g_renderer->BeginFrame();
    grid.DrawBlocks();
    (void)g_renderer->EndFrame();

    struct Quad {
        float left, top, right, bottom, u0, u1;
    };
    std::vector<Quad> quads;
    for (const auto& draw : engine.Device().Recorded().draws) {
        for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
            const KS_BATCH_VERTEX* v = &draw.vertices[i];
            quads.push_back({v[0].x, v[0].y, v[2].x, v[2].y, v[0].u, v[2].u});
        }
    }
    ASSERT_EQ(quads.size(), 8u) << "two pieces for each full-width block, four for the last";
    const auto has = [&](float left, float top, float right, float bottom) {
        return std::any_of(quads.begin(), quads.end(), [&](const Quad& q) {
            return std::abs(q.left - left) < 0.01f && std::abs(q.top - top) < 0.01f &&
                   std::abs(q.right - right) < 0.01f && std::abs(q.bottom - bottom) < 0.01f;
        });
    };
    // Rows: 2 + 60 - 1 = 61 pixels, then 3 from the picture's bottom edge.
    EXPECT_TRUE(has(100, 50, 204, 111));
    EXPECT_TRUE(has(100, 111, 204, 114));
    EXPECT_TRUE(has(202, 50, 306, 111));
    // The third block starts at 304: 41 pixels of two columns, then the closing 3.
    EXPECT_TRUE(has(304, 50, 345, 111));
    EXPECT_TRUE(has(345, 50, 348, 111));
    EXPECT_TRUE(has(304, 111, 345, 114));
    EXPECT_TRUE(has(345, 111, 348, 114));
    // The closing pieces show the picture's last three pixel columns.
    for (const Quad& q : quads) {
        if (std::abs(q.left - 345.0f) < 0.01f) {
            EXPECT_NEAR(q.u0, 101.0f / 104.0f, 1e-4f);
            EXPECT_NEAR(q.u1, 1.0f, 1e-4f);
        }
    }
    EXPECT_FLOAT_EQ(grid.block.Width(), 104.0f) << "the picture keeps its own size";
}

TEST(AmbientEar, TicksAWideLineAtEveryBlockBoundaryAndAtTheEndOfACutBlock)
{
    struct Case {
        int32_t count, block;
        bool fromFarEnd;
        std::vector<int32_t> wide;
    } cases[] = {
        {10, 5, false, {0, 5, 10}},
        {12, 5, false, {0, 5, 10, 12}}, // the board's far edge closes the cut block
        {4, 0, false, {0}},             // without blocks only the first tick is wide
        {10, 5, true, {0, 5, 10}},
        {7, 5, true, {0, 2, 7}}, // the left ear runs up from the bottom of the cut block
        {4, 0, true, {0}},
    };
    for (const Case& c : cases) {
        gcAmbientEar ear;
        ear.blocksFromFarEnd = c.fromFarEnd;
        pugi::xml_document document;
        ASSERT_TRUE(ear.Load(document.append_child("ear"), -2, 20, c.count, c.block));
        const std::vector<gcAmbientEar::Tick> ticks = ear.Ticks();
        ASSERT_EQ(ticks.size(), static_cast<size_t>(c.count + 1));
        std::vector<int32_t> wide;
        for (size_t i = 0; i < ticks.size(); ++i)
            if (ticks[i].wide)
                wide.push_back(static_cast<int32_t>(i));
        EXPECT_EQ(wide, c.wide) << c.count << " in " << c.block << (c.fromFarEnd ? " up" : "");
    }
    // The wide tick sits in the middle of the gap, the narrow ones on the cell boundaries.
    gcAmbientEar ear;
    pugi::xml_document document;
    ASSERT_TRUE(ear.Load(document.append_child("ear"), -2, 20, 12, 5));
    const std::vector<gcAmbientEar::Tick> ticks = ear.Ticks();
    EXPECT_FLOAT_EQ(ticks[0].x, 1.0f);
    EXPECT_FLOAT_EQ(ticks[1].x, 22.0f);
    EXPECT_FLOAT_EQ(ticks[5].x, 103.0f);
    EXPECT_FLOAT_EQ(ticks[12].x, 247.0f) << "2 + 12 cells + 2 gaps before, 1 into the line";
}

} // namespace
} // namespace KAV::testing
