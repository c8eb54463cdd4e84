/*
 * Clue crossing is checked here at two levels. The table-driven tests open cells by hand and call
 * Recheck after each one, so they exercise the crossing rules without commands, timers or events.
 * The other tests read the groups built from a loaded picture, measure the longest unopened run,
 * and take a whole move back through the undo command. All of them load their picture into the
 * fixture's board first and then look at its Numbers().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/gcNumbers.h"
#include "tests/gameplay/BoardFixture.h"

namespace KAV::testing {
namespace {

// One line of the picture, run as a row (1 by n) and as a column (n by 1).
struct CrossingCase {
    // Also becomes the test's name suffix, so it must be unique in the table and hold only letters
    // and digits.
    const char* name;
    std::string line;         // '#' filled, '.' empty
    std::vector<int> opened;  // cells opened, in this order
    std::vector<int> crossed; // the groups crossed afterwards, by index along the line
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CrossingCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const CrossingCase& c, std::ostream* out)
{
    *out << c.name;
}

class CrossingRules : public BoardFixture, public ::testing::WithParamInterface<CrossingCase> {
protected:
    // Opens the cells one by one as the board would report them, then lists the crossed groups.
    std::vector<int> Run(bool asRow)
    {
        const CrossingCase& c = GetParam();
        std::vector<std::string> picture;
        // As a column, "#.#" turns into three rows of one character each.
        if (asRow)
            picture.push_back(c.line);
        else
            for (char cell : c.line)
                picture.push_back(std::string(1, cell));
        // Not ASSERT_TRUE, which cannot be used in a function that returns a value.
        EXPECT_TRUE(Load(picture, "0 0", "0 0"));
        gcNumbers& numbers = board->Numbers();
        for (int i : c.opened) {
            gcElement* cell = asRow ? Cell(i, 0) : Cell(0, i);
            // The flag is set directly, so Recheck must follow it; called earlier, it would still
            // find the cell closed.
            cell->opened = true;
            // Recheck takes the row first, while Cell takes the column first.
            numbers.Recheck(cell->row, cell->column);
        }
        // Read once after the last cell, so a case checks the end state. The indexes come out
        // ascending whatever the opening order.
        const gcNumbers::Line& groups = asRow ? numbers.Rows()[0] : numbers.Columns()[0];
        std::vector<int> crossed;
        for (size_t i = 0; i < groups.size(); ++i)
            if (groups[i]->crossed)
                crossed.push_back(static_cast<int>(i));
        return crossed;
    }
};

TEST_P(CrossingRules, OnARow)
{
    EXPECT_EQ(Run(true), GetParam().crossed);
}

TEST_P(CrossingRules, OnAColumn)
{
    EXPECT_EQ(Run(false), GetParam().crossed);
}

// In "##.##." with cells 3 and 4 open, cell 5 touches the visible run, so no second 2 fits beyond
// it. The run must be the later twin, and index 1 is expected.
INSTANTIATE_TEST_SUITE_P(
    Table, CrossingRules,
    ::testing::Values(
        CrossingCase{"UniqueLongestSeenWholeIsCrossed", "###.#", {0, 1, 2}, {0}},
        CrossingCase{"FirstOfTwinsWithNoRoomBefore", "##.##.", {0, 1}, {0}},
        CrossingCase{"SecondOfTwinsWithNoRoomBeyond", "##.##.", {3, 4}, {1}},
        CrossingCase{"WholeLineProvenCrossesAll", "##.##.", {0, 1, 3, 4}, {0, 1}},
        CrossingCase{"MiddleOneWithRoomOnBothSides", ".#..#..#.", {4}, {}},
        CrossingCase{"FirstThenMiddleThroughItsNeighbour", ".#..#..#.", {4, 1}, {0, 1}},
        CrossingCase{"TiedTwinsInTheOpenStayOpen", "...##...##..", {3, 4}, {}},
        CrossingCase{"ShorterOfTwoWaitsForTheLonger", "...##...###.", {3, 4}, {}},
        CrossingCase{"LongerCrossesAlone", "...##...###.", {8, 9, 10}, {1}},
        CrossingCase{"LongerThenShorterChains", "...##...###.", {8, 9, 10, 3, 4}, {0, 1}},
        CrossingCase{"EmptyLineNeedsEveryCell", ".....", {0, 1, 2, 3}, {}},
        CrossingCase{"EmptyLineAllOpen", ".....", {0, 1, 2, 3, 4}, {0}},
        CrossingCase{"OpenedEmptyCellsAloneProveNothing", "#.#", {1}, {}}),
    [](const ::testing::TestParamInfo<CrossingCase>& info) { return info.param.name; });

TEST_F(BoardFixture, BuildGivesTheRunsOfEveryLineAndAZeroForAnEmptyOne)
{
    ASSERT_TRUE(Load({"##.#", "....", "#..#"}, "0 0", "0 0"));
    const gcNumbers& numbers = board->Numbers();
    const auto lengths = [](const gcNumbers::Line& line) {
        std::vector<int> out;
        for (const gcNumberGroup* group : line)
            out.push_back(group->length);
        return out;
    };
    EXPECT_EQ(lengths(numbers.Rows()[0]), (std::vector<int>{2, 1}));
    EXPECT_EQ(lengths(numbers.Rows()[1]), (std::vector<int>{0}));
    // The empty row has four cells, so 3 is its last column index; the 2 expected for the empty
    // column is the last of its three rows.
    EXPECT_EQ(numbers.Rows()[1][0]->x1, 3);
    EXPECT_EQ(lengths(numbers.Columns()[0]), (std::vector<int>{1, 1}));
    EXPECT_EQ(lengths(numbers.Columns()[2]), (std::vector<int>{0}));
    EXPECT_EQ(numbers.Columns()[2][0]->y1, 2);
}

TEST_F(BoardFixture, RoomLosesTheCellsBesideAVisibleFilledCell)
{
    struct Case {
        std::string line;
        std::vector<int> opened;
        uint32_t room;
    };
    // Opening the filled cell 2 of "..#..." also rules out cells 1 and 3, leaving runs of 1 and 2,
    // so 2 is expected. An opened empty cell takes away just itself: runs of 2 and 3 remain,
    // giving 3.
    const std::vector<Case> cases = {
        {"......", {}, 6},  {"#.....", {0}, 4},    {"......", {2}, 3},
        {"..#...", {2}, 2}, {"..##..", {2, 3}, 1}, {"......", {0, 1, 2, 3, 4, 5}, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Load({c.line}, "0 0", "0 0"));
        for (int i : c.opened)
            Cell(i, 0)->opened = true;
        EXPECT_EQ(board->Numbers().LongestUnopenedRun(0, 0, 5, 0), c.room) << c.line;
        board->ClearLevel();
    }
}

TEST_F(BoardFixture, UndoUnCrossesOnlyTheGroupsThatLostACell)
{
    // Row 0 holds a 4 and a 1; column 0 holds the 4's first cell.
    ASSERT_TRUE(Load({"####.#", "#.....", "......"}, "0 0", "0 0"));
    Drag({0, 0}, {3, 0});
    Settle();
    // This one cell completes row 1's single group and also column 0's run of two, so its undo has
    // to be felt in both directions.
    Drag({0, 1}, {0, 1});
    Settle();
    const gcNumbers& numbers = board->Numbers();
    ASSERT_TRUE(numbers.Rows()[0][0]->crossed);
    ASSERT_TRUE(numbers.Rows()[1][0]->crossed);
    ASSERT_TRUE(numbers.Columns()[0][0]->crossed);
    board->OnCommand({"undo"}); // the move of (0,1)
    EXPECT_TRUE(numbers.Rows()[0][0]->crossed);
    EXPECT_FALSE(numbers.Rows()[1][0]->crossed);
    EXPECT_FALSE(numbers.Columns()[0][0]->crossed);
    EXPECT_TRUE(numbers.Columns()[1][0]->crossed); // its run did not lose a cell
}

} // namespace
} // namespace KAV::testing
