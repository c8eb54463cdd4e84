// The board's decoration and clue numbers on the shipped data, as drawn on the null device:
// the ear ticks, the block pictures, the frame, the highlight lines and the clue positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/gameplay/gcAmbient.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/KCFontText.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcErrorPanel.h"
#include "tests/gameplay/ShippedGameplayFixture.h"

namespace KAV::testing {
namespace {

// A drawn rectangle, in screen pixels.
struct Box {
    float left, top, right, bottom;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
};

class ShippedDecorationTest : public ShippedGameplayFixture {
protected:
    void SetUp() override
    {
        ShippedGameplayFixture::SetUp();
        ASSERT_TRUE(Start()); // ten by ten in blocks of five
        Frame();
    }
    static const void* Texture(const G_SPRITE& sprite)
    {
        return sprite.texture ? sprite.texture->texture : nullptr;
    }
    // The quads drawn with the texture in the last frame (with any texture when null), in
    // drawing order.
    std::vector<Box> Drawn(const void* texture)
    {
        std::vector<Box> boxes;
        for (const auto& draw : engine.Device().Recorded().draws) {
            if (texture && draw.texture != texture)
                continue;
            for (size_t q = 0; q + kQuadVertexCount <= draw.vertices.size(); q += kQuadVertexCount) {
                Box box{1e9f, 1e9f, -1e9f, -1e9f};
                for (size_t v = q; v < q + kQuadVertexCount; ++v) {
                    box.left = std::min(box.left, draw.vertices[v].x);
                    box.top = std::min(box.top, draw.vertices[v].y);
                    box.right = std::max(box.right, draw.vertices[v].x);
                    box.bottom = std::max(box.bottom, draw.vertices[v].y);
                }
                boxes.push_back(box);
            }
        }
        return boxes;
    }
    gcAmbient& Ambient() { return Gameplay().Ambient(); }
    const gcLevelLayout& Layout() { return Gameplay().Layout(); }
};

float Centre(float a, float b)
{
    return (a + b) * 0.5f;
}

// A pack's background narrower than the screen (pack 6 ships one strip of its pattern) is
// drawn side by side across the whole screen, each copy at the picture's own size; a
// picture of the screen's size (pack 2's) is drawn once.
TEST_F(ShippedDecorationTest, ABackgroundStripRepeatsAcrossTheScreenAtItsOwnSize)
{
    auto startWithBackground = [this](const std::string& pack) {
        ASSERT_EQ(g_resources->LoadGroup(pack + "/image"), 1);
        rig.packs.currentPack->properties.SetText("background", pack + "/image background.png");
        ASSERT_TRUE(Start());
        Frame();
    };
    startWithBackground("pack02");
    const G_SPRITE& whole = Gameplay().Background();
    ASSERT_NE(whole.texture, nullptr);
    ASSERT_EQ(whole.texture->width, 1024);
    const std::vector<Box> once = Drawn(Texture(whole));
    ASSERT_EQ(once.size(), 1u);
    EXPECT_FLOAT_EQ(once[0].Width(), 1024.0f);

    startWithBackground("pack06");
    const G_SPRITE& background = Gameplay().Background();
    ASSERT_NE(background.texture, nullptr);
    const float strip = static_cast<float>(background.texture->width);
    ASSERT_LT(strip, 1024.0f);
    const std::vector<Box> copies = Drawn(Texture(background));
    ASSERT_FALSE(copies.empty());
    float expectedLeft = 0.0f;
    for (const Box& copy : copies) {
        EXPECT_FLOAT_EQ(copy.left, expectedLeft);
        EXPECT_FLOAT_EQ(copy.Width(), strip);
        EXPECT_FLOAT_EQ(copy.top, 0.0f);
        EXPECT_FLOAT_EQ(copy.Height(), 768.0f);
        expectedLeft += strip;
    }
    EXPECT_GE(copies.back().right, 1024.0f);
    EXPECT_LT(copies.back().left, 1024.0f);
}

TEST_F(ShippedDecorationTest, EachEarHasATickAtEveryCellBoundaryWideOnesBetweenBlocks)
{
    const gcAmbientEar& up = Ambient().UpEar();
    ASSERT_EQ(Texture(up.stick), Texture(up.stickBlock));
    std::vector<Box> ticks = Drawn(Texture(up.stick));
    ASSERT_EQ(ticks.size(), 22u) << "11 on each ear";
    const std::vector<Box> upTicks(ticks.begin(), ticks.begin() + 11);
    const std::vector<Box> leftTicks(ticks.begin() + 11, ticks.end());
    const float half = Layout().cellWidth * 0.5f;
    const float boardLeft = Layout().boardOriginX;
    const float boardRight = boardLeft + Layout().boardWidth;
    for (int i = 0; i <= 10; ++i) {
        const bool wide = i % 5 == 0;
        const Box& tick = upTicks[i];
        // A narrow tick sits on the edge between two cells, a wide one in the middle of the
        // gap between two blocks (or between the board's edge and its first or last cell).
        const float before = i == 0 ? boardLeft
                                    : Gameplay().Board().CellAt(i - 1, 0)->transform.position.x + half;
        const float after = i == 10 ? boardRight
                                    : Gameplay().Board().CellAt(i, 0)->transform.position.x - half;
        EXPECT_FLOAT_EQ(Centre(tick.left, tick.right), Centre(before, after)) << i;
        EXPECT_GT(tick.Width(), wide ? 1.5f : 0.0f) << i;
        EXPECT_LT(tick.Width(), wide ? 3.0f : 1.5f) << i;
        EXPECT_FLOAT_EQ(tick.bottom, Layout().boardOriginY) << "the up ear rests on the board";
        // The left ear counts from the board's bottom up.
        EXPECT_LT(leftTicks[i].Height(), wide ? 3.0f : 1.5f) << i;
        EXPECT_GT(leftTicks[i].Height(), wide ? 1.5f : 0.0f) << i;
        EXPECT_FLOAT_EQ(leftTicks[i].right, Layout().boardOriginX) << "beside the board";
    }
    EXPECT_FLOAT_EQ(Centre(leftTicks[0].top, leftTicks[0].bottom),
                    Centre(Layout().boardOriginY + Layout().boardHeight,
                           Gameplay().Board().CellAt(0, 9)->transform.position.y + half));
}

TEST_F(ShippedDecorationTest, EachBlockPictureLiesUnderItsCellsAndSharesItsEdgeLine)
{
    const std::vector<Box> blocks = Drawn(Texture(Ambient().BlockGrid().block));
    ASSERT_EQ(blocks.size(), 4u);
    const float half = Layout().cellWidth * 0.5f;
    // Drawn a column of blocks at a time: (0,0), (0,1), (1,0), (1,1).
    for (int b = 0; b < 4; ++b) {
        const int blockColumn = b / 2;
        const int blockRow = b % 2;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) {
                const KS_VECTOR3 at =
                    Gameplay().Board().CellAt(blockColumn * 5 + c, blockRow * 5 + r)->transform.position;
                EXPECT_LE(blocks[b].left, at.x - half) << b;
                EXPECT_GE(blocks[b].right, at.x + half) << b;
                EXPECT_LE(blocks[b].top, at.y - half) << b;
                EXPECT_GE(blocks[b].bottom, at.y + half) << b;
            }
    }
    EXPECT_FLOAT_EQ(blocks[0].left, Layout().boardOriginX);
    EXPECT_FLOAT_EQ(blocks[0].top, Layout().boardOriginY);
    EXPECT_FLOAT_EQ(blocks[3].right, Layout().boardOriginX + Layout().boardWidth);
    EXPECT_FLOAT_EQ(blocks[3].bottom, Layout().boardOriginY + Layout().boardHeight);
    // Neighbours overlap by the block shift: one line between two blocks, not two.
    EXPECT_FLOAT_EQ(blocks[0].bottom - blocks[1].top, -static_cast<float>(Layout().shiftY));
    EXPECT_FLOAT_EQ(blocks[0].right - blocks[2].left, -static_cast<float>(Layout().shiftX));
}

TEST_F(ShippedDecorationTest, TheHighlightLinesFollowTheSelectionAndHideWhenItEnds)
{
    const gcAmbientCursorLines& lines = Ambient().CursorLines();
    // The horizontal line, then the vertical one (they may share a picture).
    auto drawnLines = [&] {
        std::vector<Box> boxes = Drawn(Texture(lines.horizontal));
        if (Texture(lines.vertical) != Texture(lines.horizontal))
            for (const Box& box : Drawn(Texture(lines.vertical)))
                boxes.push_back(box);
        return boxes;
    };
    gcProcess& board = Gameplay().Board();
    ASSERT_TRUE(board.StartSelection(GEElement::FILLED, {2, 3}, false));
    (void)board.ExtendSelection(GEElement::FILLED, {6, 3}, false); // event 15
    Frame();
    const KS_VECTOR3 end = board.CellAt(6, 3)->transform.position;
    std::vector<Box> shown = drawnLines();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FLOAT_EQ(Centre(shown[0].top, shown[0].bottom), end.y);
    EXPECT_FLOAT_EQ(shown[0].Width(), static_cast<float>(Layout().boardWidth));
    EXPECT_FLOAT_EQ(Centre(shown[1].left, shown[1].right), end.x);
    EXPECT_FLOAT_EQ(shown[1].Height(), static_cast<float>(Layout().boardHeight));

    rig.dispatcher.Dispatch(gcAmbientCursorLines::kEventMouseLeftBoard); // event 10
    Frame();
    EXPECT_TRUE(drawnLines().empty()) << "hidden while the pointer is off the board";
    (void)board.ExtendSelection(GEElement::FILLED, {2, 5}, false);
    Frame();
    shown = drawnLines();
    ASSERT_EQ(shown.size(), 2u) << "back with the next change";
    EXPECT_FLOAT_EQ(Centre(shown[0].top, shown[0].bottom), board.CellAt(2, 5)->transform.position.y);
    ASSERT_TRUE(board.ResetSelection(false)); // event 16
    Frame();
    EXPECT_TRUE(drawnLines().empty());
}

TEST_F(ShippedDecorationTest, RowCluesStandOnTheirRowsAcrossTheBlockShift)
{
    const KCFontText* font = Gameplay().Board().RowView().Font();
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->Texture(), nullptr);
    // The glyphs left of the board are the row clues; each row's glyphs share one height.
    std::vector<float> rowCentre(10, 0.0f);
    std::vector<int> glyphs(10, 0);
    const float half = Layout().cellHeight * 0.5f;
    for (const Box& glyph : Drawn(font->Texture()->texture)) {
        if (glyph.right > Layout().boardOriginX)
            continue;
        const float centre = Centre(glyph.top, glyph.bottom);
        for (int row = 0; row < 10; ++row) {
            const float rowY = Gameplay().Board().CellAt(0, row)->transform.position.y;
            if (centre > rowY - half && centre < rowY + half) {
                rowCentre[row] += centre;
                ++glyphs[row];
            }
        }
    }
    std::vector<float> offsets;
    for (int row = 0; row < 10; ++row) {
        ASSERT_GT(glyphs[row], 0) << "row " << row << " shows its clue";
        offsets.push_back(rowCentre[row] / glyphs[row] -
                          Gameplay().Board().CellAt(0, row)->transform.position.y);
    }
    // Rows 5 to 9 lie one block shift further down, and so do their clues.
    for (int row = 1; row < 10; ++row)
        EXPECT_NEAR(offsets[row], offsets[0], 1.0f) << "row " << row;
    EXPECT_GT(Gameplay().Board().CellAt(0, 5)->transform.position.y -
                  Gameplay().Board().CellAt(0, 4)->transform.position.y,
              static_cast<float>(Layout().cellHeight));
}

TEST_F(ShippedDecorationTest, EverySlotOfTheErrorPanelShowsAnErrorOneLeftOrALock)
{
    gcErrorPanel& panel = Ambient().ErrorPanel();
    ASSERT_GT(panel.Allowed(), 2);
    ASSERT_LT(panel.Allowed(), panel.SlotCount()); // some slots are locked
    for (int errors = 0; errors <= 2; ++errors) {
        Frames(10); // the errors' markers have shown up
        ASSERT_EQ(panel.MarkerCount(), static_cast<size_t>(errors));
        const std::vector<Box> drawn = Drawn(nullptr);
        for (int32_t slot = 0; slot < panel.SlotCount(); ++slot) {
            const KS_VECTOR2 at = panel.MarkerPosition(slot);
            const auto inSlot = std::count_if(drawn.begin(), drawn.end(), [&at](const Box& box) {
                return box.left == at.x && box.top == at.y && box.Width() < 40.0f;
            });
            EXPECT_EQ(inSlot, 1) << "slot " << slot << " with " << errors << " errors";
        }
        panel.OnWrongCell(nullptr);
    }
}

} // namespace
} // namespace KAV::testing
