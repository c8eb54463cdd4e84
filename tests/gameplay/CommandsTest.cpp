/*
 * Drives the board with text commands and then tests the hint flight built on the same board. A
 * command string is cut at "::" into tokens and handed to the board's OnCommand; the tests then
 * pass time in small steps and look at the cells, the selection list and the running effects.
 * CommandFixture adds a short animation for the effect commands to name, and HintFixture adds a
 * marker and a flight that share its layout, board and dispatcher. Commands that spread over time
 * need steps before their outcome shows, while undo, blocking and bonus commands are checked
 * straight after the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/gameplay/gcHintFlight.h"
#include "tests/gameplay/BoardFixture.h"

namespace KAV::testing {
namespace {

using Log = std::vector<std::string>;

// Builds the level picture as one string per row, so Grid(5, 2, '#') gives two rows of "#####".
std::vector<std::string> Grid(int columns, int rows, char cell)
{
    return std::vector<std::string>(static_cast<size_t>(rows),
                                    std::string(static_cast<size_t>(columns), cell));
}

class CommandFixture : public BoardFixture {
protected:
    // The glow must not loop: 4 frames at 8 per second make one play of 0.5 s, which the effect
    // tests use to choose how long to step.
    void SetUp() override
    {
        BoardFixture::SetUp();
        G_ANIMATION glow;
        glow.SetFrameCount(4);
        glow.SetFps(8.0f); // half a second per play
        glow.loop = false;
        layout.animations["glow"] = glow;
    }
    // Spaces inside a token survive the split, so "fill::0 0::3 0::1.5::0" arrives as five tokens
    // with "0 0" and "3 0" still whole.
    void Run(const std::string& command)
    {
        std::vector<std::string> tokens;
        for (const std::string& part : SplitStringBySubstring(true, command, "::"))
            tokens.push_back(part);
        board->OnCommand(tokens);
    }
    // The cell pointer is used unchecked, so row and columns must lie within the loaded level.
    int OpenedInRow(int row, int columns)
    {
        int count = 0;
        for (int column = 0; column < columns; ++column)
            count += Cell(column, row)->opened ? 1 : 0;
        return count;
    }
};

TEST_F(CommandFixture, FillDragsAlongTheRowOneCellPerIntervalAndCommits)
{
    ASSERT_TRUE(Load(Grid(5, 2, '#'), "0 0", "0 0"));
    // The drag from column 0 to column 3 takes three moves in 1.5 s, one each 0.5 s.
    Run("fill::0 0::3 0::1.5::0");
    Step(0.0f); // the start: the selection holds the from cell
    EXPECT_EQ(board->List(gcProcess::kListSelection).size(), 1u);
    Steps(3, 0.5f);
    EXPECT_EQ(board->List(gcProcess::kListSelection).size(), 4u);
    // With all four cells selected at 1.5 s the move is still open; the last cell is held for one
    // more interval before the commit.
    EXPECT_TRUE(board->IsSelecting());
    Step(0.5f); // after 2 s: committed
    EXPECT_FALSE(board->IsSelecting());
    EXPECT_TRUE(board->Effects().IsEmpty());
    Settle();
    EXPECT_EQ(OpenedInRow(0, 5), 4);
    EXPECT_TRUE(Cell(0, 0)->openedRight);
}

TEST_F(CommandFixture, FillWithASixthTokenUsesThatToolAndAnOffLineTargetEndsOnTheLine)
{
    ASSERT_TRUE(Load(Grid(5, 3, '#'), "0 0", "0 0"));
    // 0.3 s over three moves is 0.1 s per cell, so the ten steps below outlast the whole fill.
    Run("fill::0 0::3 1::0.3::0::cross"); // (3, 1) counts as (3, 0)
    Steps(10, 0.1f);
    EXPECT_TRUE(board->Effects().IsEmpty());
    Settle();
    EXPECT_EQ(OpenedInRow(0, 5), 4);
    EXPECT_EQ(OpenedInRow(1, 5), 0);
    // The cells are filled and the tool is the cross, so they open but do not count as opened
    // right.
    EXPECT_FALSE(Cell(0, 0)->openedRight);
}

TEST_F(CommandFixture, ASelectionCommandLeavesTheSelectionOpen)
{
    ASSERT_TRUE(Load(Grid(4, 4, '#'), "0 0", "0 0"));
    Run("selection::1 0::1 3::0.2::0");
    Steps(10, 0.1f);
    EXPECT_TRUE(board->IsSelecting());
    EXPECT_EQ(board->List(gcProcess::kListSelection).size(), 4u);
    // Row 0 holds the first selected cell, so a commit by mistake would show up here as an opened
    // cell.
    EXPECT_EQ(OpenedInRow(0, 4), 0);
}

TEST_F(CommandFixture, BlockingAllThenFreeingTwoLeavesOnlyThoseUsable)
{
    ASSERT_TRUE(Load(Grid(5, 5, '#'), "0 0", "0 0"));
    Run("is_block::true");
    // The pair "9 9" lies outside the 5 by 5 board and must be passed over: 25 blocked cells less
    // the two real ones leaves 23.
    Run("block::2 3|2 4|9 9::false");
    int blocked = 0;
    for (const gcElement* cell : board->List(gcProcess::kListAll))
        blocked += cell->blocked ? 1 : 0;
    EXPECT_EQ(blocked, 23);
    // A blocked cell refuses to start a selection, while the freed one at (2, 3) accepts it.
    EXPECT_FALSE(board->StartSelection(GEElement::FILLED, {0, 0}, false));
    EXPECT_TRUE(board->StartSelection(GEElement::FILLED, {2, 3}, false));
    // The level's start unblocks every cell.
    dispatcher.Dispatch(gcProcess::kEventLevelStarted);
    EXPECT_FALSE(Cell(0, 0)->blocked);
}

TEST_F(CommandFixture, MakeBonusUndoAndASilentReset)
{
    ASSERT_TRUE(Load(Grid(3, 3, '#'), "0 0", "0 0"));
    Run("make_bonus::1 2");
    // (7, 7) is off the 3 by 3 board; the command has to get through without touching a cell.
    Run("make_bonus::7 7");
    EXPECT_TRUE(Cell(1, 2)->bonus);
    Drag({0, 0}, {0, 0});
    Settle();
    Run("undo");
    EXPECT_FALSE(Cell(0, 0)->opened);
    ASSERT_TRUE(board->StartSelection(GEElement::FILLED, {1, 1}, false));
    // Emptied after the selection has started, so that an event found below can come from the
    // reset alone.
    recorder.log.clear();
    Run("reset_selection");
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_TRUE(board->List(gcProcess::kListSelection).empty());
}

TEST_F(CommandFixture, ACellEffectPlaysOnceOnTheNamedCells)
{
    ASSERT_TRUE(Load(Grid(5, 5, '.'), "0 0", "0 0"));
    // The cell list is separated by "|", and the 1 after it asks for a single play.
    Run("effect_start::cell::cell::1 2|3 4::1::0::0::glow");
    Step(0.0f);
    EXPECT_TRUE(Cell(1, 2)->effect.playing);
    EXPECT_TRUE(Cell(3, 4)->effect.playing);
    EXPECT_FALSE(Cell(0, 0)->effect.playing);
    // 0.6 s is just longer than one 0.5 s play, so both the effect and the cells' own animations
    // must have ended.
    Steps(6, 0.1f);
    EXPECT_TRUE(board->Effects().IsEmpty());
    EXPECT_FALSE(Cell(1, 2)->effect.playing);
    // An unknown animation name must not leave an effect waiting in the list.
    Run("effect_start::cell::all::1::0::0::no such animation");
    EXPECT_TRUE(board->Effects().IsEmpty());
}

TEST_F(CommandFixture, ALineSweepReachesTheCellsAndOneOverNothingEndsAtOnce)
{
    ASSERT_TRUE(Load(Grid(4, 4, '.'), "0 0", "0 0"));
    Run("effect_start::line::all::1::0::glow");
    Steps(12, 0.1f);
    EXPECT_TRUE(board->Effects().IsEmpty());
    int started = 0;
    // The conditional binds more loosely than the ||, so a cell adds one if its effect is playing
    // or stands past its first frame; a play that has ended can still be noticed by its frame.
    for (const gcElement* cell : board->List(gcProcess::kListAll))
        started += cell->effect.Frame() != 0 || cell->effect.playing ? 1 : 0;
    EXPECT_GT(started, 0);
    Run("effect_start::line::selected::1::0::glow"); // nothing selected
    // Steps of no length show that a sweep without cells ends without waiting for time to pass.
    Step(0.0f);
    Step(0.0f);
    EXPECT_TRUE(board->Effects().IsEmpty());
}

TEST_F(CommandFixture, EffectEndStopsARandomEffectForGood)
{
    ASSERT_TRUE(Load(Grid(3, 3, '.'), "0 0", "0 0"));
    Run("effect_start::random::all::0::0::0.1::glow"); // endless
    // 0.5 s is a full play of the glow, and the effect must still be there because a play count of
    // 0 has no end.
    Steps(5, 0.1f);
    EXPECT_FALSE(board->Effects().IsEmpty());
    Run("effect_end");
    EXPECT_TRUE(board->Effects().IsEmpty());
    // Removing the effect is not enough; the animations it started on the cells must stop too.
    for (const gcElement* cell : board->List(gcProcess::kListAll))
        EXPECT_FALSE(cell->effect.playing);
}

TEST_F(CommandFixture, MoreBonusesThanFilledCellsMakeEveryFilledCellABonus)
{
    // Five bonuses are asked for and the picture has three filled cells, so those three become
    // bonuses and the empty ones stay plain.
    ASSERT_TRUE(Load({"#.#", "..#"}, "0 0", "0 0", 5));
    for (const gcElement* cell : board->List(gcProcess::kListAll))
        EXPECT_EQ(cell->bonus, cell->IsFilled());
}

TEST_F(CommandFixture, TheHintGeneratorRunsOnAcrossLevels)
{
    ASSERT_TRUE(Load(Grid(7, 1, '#'), "0 0", "0 0"));
    // A copy of the board's generator, starting from 0 and wrapping at 32 bits. The first value is
    // 1013904223, and its remainder by 7 is 3, so the first hint falls on column 3.
    uint32_t generator = 0;
    const auto next = [&generator](uint32_t candidates) {
        generator = generator * 1664525u + 1013904223u;
        return static_cast<int>(generator % candidates);
    };
    EXPECT_EQ(board->PickHintCell()->column, next(7));
    EXPECT_EQ(board->PickHintCell()->column, next(7));
    // The copy is not restarted here: a board that reset its generator with the level would fall
    // out of step with it.
    board->ClearLevel();
    ASSERT_TRUE(Load(Grid(5, 1, '#'), "0 0", "0 0"));
    // Opened and blocked cells drop out of the candidates, so the remainder is an index into the
    // remaining columns and needs the offset of 2.
    Cell(0, 0)->opened = true;
    Cell(1, 0)->blocked = true;
    const int index = next(3); // candidates: columns 2, 3, 4
    EXPECT_EQ(board->PickHintCell()->column, 2 + index);
}

TEST_F(CommandFixture, AHintNeverPicksACellThatAMoveIsOpening)
{
    ASSERT_TRUE(Load({"##"}, "0 0", "0 0"));
    Drag({0, 0}, {0, 0});
    // Cell (0, 0) is still waiting to open, as the drag is not settled. Repeating the pick keeps a
    // lucky draw between two cells from passing the test.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(board->PickHintCell(), Cell(1, 0));
}

class HintFixture : public CommandFixture {
protected:
    // The base must be set up first, because the flight takes pointers to its layout, board and
    // dispatcher.
    void SetUp() override
    {
        CommandFixture::SetUp();
        hint = std::make_unique<gcHintFlight>(&layout, board.get(), &dispatcher);
        G_ANIMATION marker;
        marker.SetFrameCount(2);
        marker.SetFps(4.0f);
        marker.transform->position = KS_VECTOR3{900.0f, 700.0f, 0.0f};
        layout.animations["hint"] = marker;
        pugi::xml_document fly;
        fly.load_string(R"(<hint_fly deflection1="-50" deflection2="-20" speed="1000"/>)");
        hint->Load(fly.document_element());
        hint->SetLandedHandler([this](gcElement* cell) { landed.push_back(cell); });
    }
    // The board moves first, then the marker, and queued events go out last, so listeners see the
    // state after both.
    void Frame(float dt)
    {
        Step(dt);
        hint->Update();
        dispatcher.DispatchQueued();
    }

    std::unique_ptr<gcHintFlight> hint;
    std::vector<gcElement*> landed;
};

TEST_F(HintFixture, TheMarkerFliesToItsCellWhichOpensWithTheSquare)
{
    ASSERT_TRUE(Load(Grid(3, 1, '#'), "0 0", "0 0", 0));
    ASSERT_TRUE(hint->Start());
    EXPECT_EQ(recorder.log, (Log{"23"}));
    EXPECT_TRUE(hint->IsInputBlocked());
    EXPECT_EQ(hint->Deflection1(), -50);
    // Stops at the landing or after 30 frames, 1.5 s, so a marker that never arrives fails the
    // check below instead of hanging the test.
    for (int i = 0; i < 30 && landed.empty(); ++i)
        Frame(0.05f);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_FALSE(hint->IsInputBlocked());
    // Landing does not open the cell at once; these frames give the move time to finish.
    Frame(0.05f);
    Frame(0.05f);
    EXPECT_TRUE(landed[0]->opened);
    EXPECT_TRUE(landed[0]->openedRight);
    // Built from the cell that was hit, so the expected log holds whichever of the three cells was
    // picked.
    const std::string at = "(" + std::to_string(landed[0]->column) + ",0)";
    EXPECT_EQ(recorder.log, (Log{"23", "24", "18 " + at, "20 " + at}));
    // The hint's move is the newest complete one.
    board->OnCommand({"undo"});
    EXPECT_FALSE(landed[0]->opened);
}

TEST_F(HintFixture, ClearingTheLevelEndsTheFlightAndTheInputBlock)
{
    ASSERT_TRUE(Load(Grid(3, 1, '#'), "0 0", "0 0", 0));
    ASSERT_TRUE(hint->Start());
    Frame(0.05f);
    board->ClearLevel();
    EXPECT_FALSE(hint->IsInputBlocked());
    ASSERT_TRUE(Load(Grid(3, 1, '#'), "0 0", "0 0", 0));
    // Long enough for a flight that outlived the old level to land on the new one, which has the
    // same shape.
    for (int i = 0; i < 30; ++i)
        Frame(0.05f);
    EXPECT_TRUE(landed.empty());
    EXPECT_FALSE(hint->IsFlying());
}

TEST_F(HintFixture, AListenerThatReplacesTheLevelAtTheHintsStartLeavesNothingFlying)
{
    // Event 23 reaches a listener that throws the board away and loads another level: the
    // picked cell is gone, so nothing may fly to it or open it.
    struct Replacer : gListener {
        std::function<void()> replace;
        void OnHintStarted() { replace(); }
    } replacer;
    replacer.replace = [this] {
        board->ClearLevel();
        EXPECT_TRUE(Load(Grid(3, 1, '#'), "0 0", "0 0", 0));
    };
    replacer.SetHandler(23, EventClosure::Bind<&Replacer::OnHintStarted>(&replacer));
    dispatcher.AddListener(&replacer);
    ASSERT_TRUE(Load(Grid(3, 1, '#'), "0 0", "0 0", 0));
    EXPECT_FALSE(hint->Start());
    // The replacer is a local object, so the dispatcher must let go of it before the test ends.
    dispatcher.RemoveListener(&replacer);
    EXPECT_FALSE(hint->IsFlying());
    EXPECT_FALSE(hint->IsInputBlocked());
    for (int i = 0; i < 30; ++i)
        Frame(0.05f);
    EXPECT_TRUE(landed.empty());
    for (const gcElement* cell : board->List(gcProcess::kListAll))
        EXPECT_FALSE(cell->opened);
}

// The one filled cell is already open and the other is empty, so there is nothing to pick; the
// start must fail before event 23 is sent or input is blocked.
TEST_F(HintFixture, NoClosedFilledCellMeansNoHint)
{
    ASSERT_TRUE(Load({"#."}, "0 0", "0 0", 0));
    Cell(0, 0)->opened = true;
    EXPECT_FALSE(hint->Start());
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_FALSE(hint->IsInputBlocked());
}

} // namespace
} // namespace KAV::testing
