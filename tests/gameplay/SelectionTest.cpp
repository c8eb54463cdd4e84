/*
 * These tests drive the board from selection to opened cells and back. A selection is started,
 * extended and committed, directly or through the fixture's Drag; the cells then open over later
 * updates, which Step and Settle provide. Results are read from the cells, the board's lists and
 * the recorder's log, where each entry is an event number followed by its data. The log keeps
 * growing, so tests clear it before the part they compare. The last two tests add listeners of
 * their own to look at, or interfere with, the board during a cell event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/gcCommand_Open.h"
#include "tests/gameplay/BoardFixture.h"

namespace KAV::testing {
namespace {

using Log = std::vector<std::string>;

// Neither count may be negative, since the casts would turn it into a huge size.
std::vector<std::string> Grid(int columns, int rows, char cell)
{
    return std::vector<std::string>(static_cast<size_t>(rows),
                                    std::string(static_cast<size_t>(columns), cell));
}

// Keeps the list's order, so a comparison also checks that the selection runs from the start cell
// outwards.
std::string Positions(const gcProcess::Cells& cells)
{
    std::string text;
    for (const gcElement* cell : cells)
        text += "(" + std::to_string(cell->column) + "," + std::to_string(cell->row) + ")";
    return text;
}

TEST_F(BoardFixture, ADragSnapsToTheStartsRowOrColumnTiesToTheRow)
{
    ASSERT_TRUE(Load(Grid(10, 10, '#')));
    struct Case {
        KS_INT_PAIR to;
        const char* selection;
    };
    // The longer distance from (2,2) picks the direction: (6,3) is 4 across and 1 down, so the row
    // wins, while (3,8) is 1 across and 6 down, so the column wins. (5,5) is 3 both ways and goes
    // to the row. The last case shrinks the selection back to its start cell.
    for (const Case& c :
         {Case{{6, 3}, "(2,2)(3,2)(4,2)(5,2)(6,2)"},
          Case{{3, 8}, "(2,2)(2,3)(2,4)(2,5)(2,6)(2,7)(2,8)"}, Case{{5, 5}, "(2,2)(3,2)(4,2)(5,2)"},
          Case{{0, 1}, "(2,2)(1,2)(0,2)"}, Case{{2, 2}, "(2,2)"}}) {
        ASSERT_TRUE(board->StartSelection(GEElement::FILLED, {2, 2}, false));
        (void)board->ExtendSelection(GEElement::FILLED, {9, 9}, false); // somewhere else first
        (void)board->ExtendSelection(GEElement::FILLED, c.to, false);
        EXPECT_EQ(Positions(board->List(gcProcess::kListSelection)), c.selection)
            << c.to.first << "," << c.to.second;
        EXPECT_TRUE(board->ResetSelection(true));
    }
}

TEST_F(BoardFixture, ARowDragOpensOneCellAfterAnotherAndReportsInOrder)
{
    ASSERT_TRUE(Load(Grid(10, 10, '#')));
    ASSERT_TRUE(board->StartSelection(GEElement::FILLED, {2, 2}, false));
    EXPECT_FALSE(board->ExtendSelection(GEElement::FILLED, {2, 2}, false)); // same cell
    ASSERT_TRUE(board->ExtendSelection(GEElement::FILLED, {4, 2}, false));
    ASSERT_TRUE(board->CommitSelection(GEElement::FILLED, false));
    EXPECT_EQ(recorder.log, (Log{"12 (2,2) 100", "13 (2,2) 100", "14 (4,2) 100", "15 (4,2) 100"}));
    EXPECT_FALSE(Cell(2, 2)->opened); // never during the release
    recorder.log.clear();

    // Open delay 0.1 s: the cells open 0, 0.1 and 0.2 s into the move. The move's timers
    // start at the first update after the release and count time from the next.
    std::vector<int> openedAtUpdate(3, -1);
    // Each slot keeps the first update at which its cell was seen open; -1 means not yet.
    for (int update = 1; update <= 10; ++update) {
        Step(0.03f);
        for (int i = 0; i < 3; ++i)
            if (openedAtUpdate[i] < 0 && Cell(2 + i, 2)->opened)
                openedAtUpdate[i] = update;
    }
    // After update n the timers have counted (n - 1) * 0.03 s. The delay of 0.1 s is passed at
    // update 5 (0.12 s, after 0.09 s at update 4) and 0.2 s at update 8 (0.21 s). The undelayed
    // cell still needs update 2, because update 1 just starts the timers.
    EXPECT_EQ(openedAtUpdate, (std::vector<int>{2, 5, 8}));
    EXPECT_EQ(recorder.log, (Log{"18 (2,2)", "18 (3,2)", "18 (4,2)", "20 (2,2) (3,2) (4,2)"}));
    EXPECT_FLOAT_EQ(board->GetProgress(), 3.0f / 100.0f);
}

TEST_F(BoardFixture, AWrongToolStillOpensAndShowsTheTrueType)
{
    ASSERT_TRUE(Load({"#.#"}, "0 0", "0 0"));
    Drag({0, 0}, {2, 0}, GEElement::EMPTY);
    Settle();
    EXPECT_EQ(recorder.log.back(), "21 (0,0) (1,0) (2,0)");
    // Skips the drag's four selection events and the closing event. The tool fits the middle cell
    // alone, hence 18 there and 19 on both sides; one misfit is enough for the move to close with
    // 21 instead of 20.
    EXPECT_EQ((Log{recorder.log.begin() + 4, recorder.log.end() - 1}),
              (Log{"19 (0,0)", "18 (1,0)", "19 (2,0)"}));
    EXPECT_FALSE(Cell(0, 0)->openedRight);
    EXPECT_TRUE(Cell(1, 0)->openedRight);
    EXPECT_TRUE(Cell(0, 0)->square.playing); // a filled cell shows the square whatever the tool
    EXPECT_FALSE(Cell(0, 0)->cross.playing);
    EXPECT_FLOAT_EQ(board->GetProgress(), 1.0f); // the tool does not matter for progress
}

TEST_F(BoardFixture, AnAllOpenSelectionMakesNoMoveAndAcceptedCellsDoNotWaitForRefusedOnes)
{
    ASSERT_TRUE(Load(Grid(4, 1, '#'), "0 0", "0 0"));
    Drag({0, 0}, {1, 0});
    Settle();
    recorder.log.clear();
    Drag({0, 0}, {1, 0});
    EXPECT_EQ(board->Commands().GetCount(), 1u); // the refused move was not kept
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(recorder.log.size(), 4u); // the selection events only
    // Starting on an open cell: the first closed one opens without waiting.
    recorder.log.clear();
    Drag({1, 0}, {3, 0});
    // The first update starts the timers and the second counts zero seconds. That is enough for a
    // cell without delay, so cell 2 opens only if the already open cell 1 took no turn in the
    // queue.
    Step(0.0f);
    Step(0.0f);
    EXPECT_TRUE(Cell(2, 0)->opened);
    EXPECT_FALSE(Cell(3, 0)->opened);
}

TEST_F(BoardFixture, UndoWhileAMoveRunsTakesBackThePreviousCompleteMove)
{
    ASSERT_TRUE(Load(Grid(5, 2, '#'), "0 0", "0 0"));
    Drag({0, 0}, {0, 0});
    Settle();
    Drag({0, 1}, {4, 1});
    // Two updates put the move 0.1 s in: its first cell is open, while the fifth is not due before
    // 0.4 s.
    Step(0.1f);
    Step(0.1f);
    ASSERT_TRUE(Cell(0, 1)->opened);
    ASSERT_FALSE(Cell(4, 1)->opened);
    recorder.log.clear();
    board->OnCommand({"undo"});
    EXPECT_EQ(recorder.log, (Log{"22 (0,0)"}));
    EXPECT_FALSE(Cell(0, 0)->opened);
    Settle();
    EXPECT_TRUE(Cell(4, 1)->opened);
    // The five cells of the move that went on running; (0,0) was taken back and no longer counts.
    EXPECT_EQ(board->List(gcProcess::kListFilledOpened).size(), 5u);
}

// The blocked flag is checked where a selection starts, but a drag from cell 1 to cell 3 passes
// over blocked cell 2 and opens it with the others.
TEST_F(BoardFixture, BlockedEndsAreRefusedButABlockedMiddleOpens)
{
    ASSERT_TRUE(Load(Grid(5, 1, '#'), "0 0", "0 0"));
    Cell(0, 0)->blocked = true;
    Cell(2, 0)->blocked = true;
    EXPECT_FALSE(board->StartSelection(GEElement::FILLED, {0, 0}, false));
    ASSERT_TRUE(board->StartSelection(GEElement::FILLED, {1, 0}, false));
    EXPECT_TRUE(board->ExtendSelection(GEElement::FILLED, {3, 0}, false));
    ASSERT_TRUE(board->CommitSelection(GEElement::FILLED, false));
    Settle();
    EXPECT_TRUE(Cell(2, 0)->opened);
}

TEST_F(BoardFixture, AResetThatIsNotSilentIsAnnounced)
{
    ASSERT_TRUE(Load(Grid(3, 1, '#'), "0 0", "0 0"));
    ASSERT_TRUE(board->StartSelection(GEElement::EMPTY, {0, 0}, false));
    recorder.log.clear();
    EXPECT_TRUE(board->ResetSelection(false));
    EXPECT_EQ(recorder.log, (Log{"16", "17"}));
    EXPECT_FALSE(board->IsSelecting());
    // The reset left no selection, so there is nothing to commit.
    EXPECT_FALSE(board->CommitSelection(GEElement::EMPTY, false));
}

// A listener added after the board sees the cell already counted and its clues re-checked.
class OrderProbe : public gListener {
public:
    explicit OrderProbe(gcProcess& board) : m_board(board)
    {
        // The closure is bound to this object, so the probe has to be taken off the dispatcher
        // before it goes out of scope.
        SetHandler(18, CellClosure::Bind<&OrderProbe::OnCell>(this));
    }
    size_t openedFilled = 0;
    bool rowCrossed = false;

private:
    void OnCell(gcElement*)
    {
        // Both values are copied during the event. Read after the move had settled, they would be
        // the same in any listener order.
        openedFilled = m_board.List(gcProcess::kListFilledOpened).size();
        rowCrossed = m_board.Numbers().Rows()[0][0]->crossed;
    }
    gcProcess& m_board;
};

TEST_F(BoardFixture, NumbersHearACellBeforeTheBoardAndTheBoardBeforeLaterListeners)
{
    ASSERT_TRUE(Load({"#.."}, "0 0", "0 0"));
    OrderProbe probe(*board);
    dispatcher.AddListener(&probe);
    Drag({0, 0}, {0, 0});
    Settle();
    dispatcher.RemoveListener(&probe);
    EXPECT_EQ(probe.openedFilled, 1u);
    EXPECT_TRUE(probe.rowCrossed);
    // Guards the two indexed reads below.
    ASSERT_GE(dispatcher.GetListeners().size(), 2u);
    EXPECT_EQ(dispatcher.GetListeners()[0], &board->Numbers());
    EXPECT_EQ(dispatcher.GetListeners()[1], board.get());
}

TEST_F(BoardFixture, ClearingTheLevelFromACellEventIsSafe)
{
    ASSERT_TRUE(Load(Grid(3, 1, '#'), "0 0", "0 0"));
    struct Clearer : gListener {
        gcProcess* board = nullptr;
        // Runs on the first opened cell, so the level goes away while the move that raised the
        // event still has two cells to open.
        void OnCell(gcElement*) { board->ClearLevel(); }
    } clearer;
    clearer.board = board.get();
    clearer.SetHandler(18, CellClosure::Bind<&Clearer::OnCell>(&clearer));
    dispatcher.AddListener(&clearer);
    Drag({0, 0}, {2, 0});
    // Long enough for the other two cells, due at 0.1 and 0.2 s, to have opened had the move
    // survived.
    Steps(5, 0.1f);
    dispatcher.RemoveListener(&clearer);
    EXPECT_TRUE(board->List(gcProcess::kListAll).empty());
    // The running move must be gone from the command list as well, not just the cells.
    EXPECT_EQ(board->Commands().GetCount(), 0u);
}

} // namespace
} // namespace KAV::testing
