/*
 * Loads small levels written as rows of characters and checks the resulting layout, cells and
 * lists. Grid makes a uniform picture, and Load turns it into a level with the given block size
 * and block shift. The numbers follow one rule: cells of 20 pixels, whole blocks, and a gap
 * before, between and after the blocks. Further tests cover refused files, an animation that
 * stands still, and finding the cell under the pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gameplay/BoardFixture.h"

namespace KAV::testing {
namespace {

// One string per row, one character per column. Both counts must not be negative, as they are
// converted to size_t.
std::vector<std::string> Grid(int columns, int rows, char cell = '.')
{
    return std::vector<std::string>(static_cast<size_t>(rows),
                                    std::string(static_cast<size_t>(columns), cell));
}

TEST_F(BoardFixture, TheBlockExampleLaysOutBoardAndCellsAcrossTheGaps)
{
    ASSERT_TRUE(Load(Grid(10, 10), "5 5", "-2 -2"));
    EXPECT_EQ(layout.blocksAcross, 2);
    EXPECT_EQ(layout.blocksDown, 2);
    // Two blocks of 5 cells of 20 pixels and three gaps of 2: 200 + 6 = 206. Half of it, 103,
    // added to the origin puts the board's centre at 512, 384.
    EXPECT_EQ(layout.boardWidth, 206);
    EXPECT_EQ(layout.boardHeight, 206);
    EXPECT_FLOAT_EQ(layout.boardOriginX, 409.0f);
    EXPECT_FLOAT_EQ(layout.boardOriginY, 281.0f);
    // The cells begin after the first gap, 409 + 2.
    EXPECT_FLOAT_EQ(layout.cellOriginX, 411.0f);
    EXPECT_FLOAT_EQ(layout.cellOriginY, 283.0f);
    // Cell centres: a 2 px gap after every fifth cell, along both axes.
    struct Expect {
        int column, row;
        float x, y;
    };
    // Column 5 lies past one inner gap: 411 + 5 * 20 + 2 + 10 = 523, the 10 being half a cell.
    for (const Expect& e : {Expect{0, 0, 421, 293}, Expect{4, 0, 501, 293}, Expect{5, 0, 523, 293},
                            Expect{9, 9, 603, 475}, Expect{0, 5, 421, 395}}) {
        const gcElement* cell = Cell(e.column, e.row);
        ASSERT_NE(cell, nullptr);
        EXPECT_FLOAT_EQ(cell->transform.position.x, e.x) << e.column << "," << e.row;
        EXPECT_FLOAT_EQ(cell->transform.position.y, e.y) << e.column << "," << e.row;
        EXPECT_FLOAT_EQ(cell->cornerX, e.x - 10.0f);
    }
}

TEST_F(BoardFixture, AGridThatDoesNotFillItsLastBlockStillSpansWholeBlocks)
{
    ASSERT_TRUE(Load(Grid(12, 3), "5 5", "-2 -2"));
    // 12 columns in blocks of 5 need a third block, and 3 rows still take one. The width counts
    // all 15 columns: 300 + 8 = 308.
    EXPECT_EQ(layout.blocksAcross, 3);
    EXPECT_EQ(layout.boardWidth, 3 * 5 * 20 + 4 * 2);
    EXPECT_EQ(layout.blocksDown, 1);
    const gcElement* last = Cell(11, 0);
    ASSERT_NE(last, nullptr);
    // Two gaps before the third block, then two cells into it.
    EXPECT_FLOAT_EQ(last->transform.position.x, layout.cellOriginX + 10.0f + 11 * 20.0f + 4.0f);
}

TEST_F(BoardFixture, ALevelNeverInheritsTheLastLevelsBlocks)
{
    ASSERT_TRUE(Load(Grid(10, 10), "5 5", "-2 -2"));
    ASSERT_EQ(layout.blocksAcross, 2);
    // The layout object is shared by both loads, so the second must overwrite the block counts
    // even when its own block size is 0.
    board->ClearLevel();
    ASSERT_TRUE(Load(Grid(4, 4), "0 0", "0 0"));
    EXPECT_EQ(layout.blocksAcross, 0);
    EXPECT_EQ(layout.blocksDown, 0);
    EXPECT_EQ(layout.boardWidth, 0);
}

// Each case breaks one thing in an otherwise usable level. Refusal alone is not enough: cells made
// before the fault was found must be gone too.
TEST_F(BoardFixture, MalformedLevelsAreRefusedAndLeaveNoCells)
{
    struct Case {
        const char* name;
        std::string xml;
    };
    std::string missingCell = LevelXml(Grid(3, 3), "0 0", "0 0");
    // Cuts out the first cell, leaving 8 for a 3 by 3 grid; the next case has 10.
    missingCell.replace(missingCell.find("<e type"), std::string("<e type=\"101\"/>").size(), "");
    std::string extraCell = LevelXml(Grid(3, 3), "0 0", "0 0");
    extraCell.insert(extraCell.find("</gElements>"), "<e type=\"100\"/>");
    std::string noSprite = LevelXml(Grid(3, 3), "0 0", "0 0");
    noSprite.replace(noSprite.find("<selection_no/>"), 15, "");
    const std::vector<Case> cases = {
        {"too few cells", missingCell},
        {"too many cells", extraCell},
        {"cell size 0", LevelXml(Grid(3, 3), "0 0", "0 0", "0 0")},
        {"cell size with one value", LevelXml(Grid(3, 3), "0 0", "0 0", "20")},
        {"missing sprite", noSprite},
        // Sizes that would overflow the board's width.
        {"huge cells", LevelXml(Grid(3, 3), "5 5", "0 0", "2147483647 20")},
        {"huge blocks", LevelXml(Grid(3, 3), "2147483647 5", "0 0")},
        {"huge shift", LevelXml(Grid(3, 3), "1 1", "0 -2147483647")},
        {"no gElements", "<level><settings elSize=\"20 20\" grid=\"1 1\" block=\"0 0\" "
                         "shiftBlock=\"0 0\" position=\"0 0\" bonuses=\"0\"><block/>"
                         "<selection_yes/><selection_no/></settings></level>"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(LoadXml(c.xml)) << c.name;
        EXPECT_TRUE(board->List(gcProcess::kListAll).empty()) << c.name;
    }
}

TEST_F(BoardFixture, ACellAnimationAtNoFramesPerSecondShowsAStillFrame)
{
    G_ANIMATION still;
    still.SetFps(0.0f);
    still.SetGrid(2, 1);
    still.SetFrameCount(2);
    // Set before the load, so that the cells are made with these animations.
    layout.animations["square"] = still;
    layout.animations["cross"] = still;
    ASSERT_TRUE(Load({"#.", ".."}));
    Drag({0, 0}, {0, 0});
    Settle();
    // Nothing waits on the animation: the cell opened and shows one frame, which stands.
    const G_ANIMATION& shown = Cell(0, 0)->square;
    ASSERT_TRUE(Cell(0, 0)->opened);
    EXPECT_TRUE(shown.playing);
    const int frame = shown.Frame();
    const float left = shown.vertices[0].u;
    // Two seconds pass. The animation counts as playing, yet neither its frame number nor its
    // texture coordinate may move.
    Steps(20, 0.1f);
    EXPECT_EQ(shown.Frame(), frame);
    EXPECT_FLOAT_EQ(shown.vertices[0].u, left);
    EXPECT_FLOAT_EQ(board->GetProgress(), 1.0f);
}

TEST_F(BoardFixture, ListsAndTypesFollowTheFile)
{
    // A digit stands for the cell type of that number. Neither 0 nor 7 counts as filled, so only
    // the three # cells are in the filled list.
    ASSERT_TRUE(Load({"#.0", "7##"}, "0 0", "0 0"));
    EXPECT_EQ(board->List(gcProcess::kListAll).size(), 6u);
    EXPECT_EQ(board->List(gcProcess::kListFilled).size(), 3u);
    EXPECT_EQ(Cell(2, 0)->type, 0);
    EXPECT_EQ(Cell(0, 1)->type, 7);
    EXPECT_FALSE(Cell(2, 0)->IsFilled());
}

// With nothing to fill there is no share to compute, and the progress is taken as 1.
TEST_F(BoardFixture, APictureWithoutFilledCellsCountsAsComplete)
{
    ASSERT_TRUE(Load(Grid(3, 3)));
    EXPECT_FLOAT_EQ(board->GetProgress(), 1.0f);
}

TEST_F(BoardFixture, ThePointerFindsCellsFromTheCellOriginIgnoringGaps)
{
    ASSERT_TRUE(Load(Grid(10, 10), "5 5", "-2 -2"));
    struct Case {
        float x, y;
        int column, row; // -1: none
    };
    // The column is the distance from 411 divided by 20: 430.9 is still column 0, 431 is column 1,
    // and 521 gives 5.5, so column 5. At 611 it would be column 10, which is none, although the
    // drawn cells reach further by the gap.
    for (const Case& c : {Case{411, 283, 0, 0}, Case{430.9f, 302.9f, 0, 0}, Case{431, 283, 1, 0},
                          Case{410, 283, -1, -1}, Case{611, 283, -1, -1}, Case{521, 283, 5, 0}}) {
        const gcElement* cell = board->CellUnder(c.x, c.y);
        if (c.column < 0) {
            EXPECT_EQ(cell, nullptr) << c.x << "," << c.y;
            continue;
        }
        ASSERT_NE(cell, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(cell->column, c.column);
        EXPECT_EQ(cell->row, c.row);
    }
}

} // namespace
} // namespace KAV::testing
