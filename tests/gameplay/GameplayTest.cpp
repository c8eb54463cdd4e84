/*
 * Plays whole levels through the gameplay object and checks the results: errors, money, hints,
 * stars, windows and saves. Most tests load a level with the fixture, drag over cells with Move or
 * send text commands with ExecuteCommand, run frames where an effect takes time, then read the
 * gameplay, its board and the host that records the calls made to it. Window answers are given by
 * calling the stored callbacks by hand. Two derived fixtures write extra data files to check
 * sprite binding and the drawn frame, and the last two tests use the fly text and the error panel
 * on their own, without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/app/KCSoundGroup.h"
#include "engine/app/KCSoundLibrary.h"
#include "game/gameplay/gcControl_ButtonHint.h"
#include "game/gameplay/gcControl_ButtonStore.h"
#include "game/gameplay/gcControl_CheckMode.h"
#include "game/gameplay/gcErrorPanel.h"
#include "tests/gameplay/GameplayFixture.h"

namespace KAV::testing {
namespace {

using GameplayTest = GameplayFixture;
// A tool is written as the cell type it claims, so a move is right when tool and cell agree: the
// square on a filled cell, the cross on an empty one.
constexpr int32_t kSquare = GEElement::FILLED;
constexpr int32_t kCross = GEElement::EMPTY;

TEST_F(GameplayTest, ListenersHearTheCellsInBuildOrder)
{
    // The board (after its numbers), the decoration, the five controls, the gameplay last.
    const std::vector<gListener*>& listeners = dispatcher.GetListeners();
    // The size is asserted before the indexing below. It also pins the three controls that are not
    // compared one by one: 2 board entries, 2 decoration entries, 5 controls and the gameplay make
    // 10.
    ASSERT_EQ(listeners.size(), 10u);
    EXPECT_EQ(listeners[0], &gameplay->Board().Numbers());
    EXPECT_EQ(listeners[1], &gameplay->Board());
    EXPECT_EQ(listeners[2], &gameplay->Ambient().CursorLines());
    EXPECT_EQ(listeners[3], &gameplay->Ambient().ErrorPanel());
    EXPECT_EQ(listeners[4], gameplay->Controls().Find(0));
    EXPECT_EQ(listeners[8], gameplay->Controls().Find(4));
    // The cast gives the address of the gListener part, which is what the dispatcher stores; it
    // need not equal the address of the whole object.
    EXPECT_EQ(listeners[9], static_cast<gListener*>(gameplay.get()));
}

TEST_F(GameplayTest, HeldButtonsPickTheTool)
{
    ASSERT_TRUE(Load()); // the level start makes the square the primary tool
    struct Case {
        int8_t left, right;
        int32_t tool;
    };
    // The larger entry decides: {0, 3} gives the right button's cross, {4, 0} the left button's
    // square. Equal entries differ by value: {0, 0} stays with the square, {4, 4} goes to the
    // cross. With -1 on one side the other button decides.
    const Case cases[] = {
        {-1, 0, kCross},  {-1, 5, kCross}, {0, 0, kSquare}, {0, -1, kSquare}, {0, 3, kCross},
        {4, -1, kSquare}, {4, 0, kSquare}, {4, 4, kCross},  {4, 9, kCross},   {9, 4, kSquare},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameplay->ToolForButtonEntries(c.left, c.right), c.tool)
            << int(c.left) << "," << int(c.right);
    // With the cross as primary tool the buttons swap.
    gameplay->ExecuteCommand("control::check_mode::tool::false");
    // The same entries {0, 0} that gave the square above now give the cross, so the table holds
    // for primary and secondary tool, not for fixed tools. The middle button gets the secondary
    // one, like the right.
    EXPECT_EQ(gameplay->ToolForButton(MOUSE_LEFT), kCross);
    EXPECT_EQ(gameplay->ToolForButton(MOUSE_RIGHT), kSquare);
    EXPECT_EQ(gameplay->ToolForButtonEntries(0, 0), kCross);
    EXPECT_EQ(gameplay->ToolForButton(MOUSE_MIDDLE), kSquare);
}

TEST_F(GameplayTest, HintsComeAtEveryFifthOfTheProgress)
{
    ASSERT_TRUE(Load("data row.xml"));
    // The count steps up with the third, fifth, seventh and ninth cell. The second cell still
    // leaves it at 0, so a hint comes with the first cell past a step, not with the one that
    // reaches it.
    const uint32_t expected[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
    for (int column = 0; column < 10; ++column) {
        Move({column, 0}, {column, 0});
        EXPECT_EQ(gameplay->HintsEarned(), expected[column]) << "after cell " << column;
    }
    // No hint was used here, so those held equal those earned, and the button shows the same
    // number.
    EXPECT_EQ(gameplay->HintsHeld(), 4u);
    EXPECT_EQ(gameplay->Controls().Hint()->Count(), 4);
}

// Follows one level through right, wrong and undone moves. Errors can be taken back by an undo,
// while money only grows.
TEST_F(GameplayTest, MoneyAndErrorsFollowRightWrongAndUndoneMoves)
{
    ASSERT_TRUE(Load());
    Move({0, 0}, {1, 0}); // two filled cells with the square
    // Each filled cell pays 2, so two cells make 4.
    EXPECT_EQ(gameplay->MoneyEarned(), 4);
    Move({2, 0}, {2, 0}, kSquare); // the empty cell with the square: an error
    EXPECT_EQ(gameplay->Errors(), 1);
    EXPECT_EQ(gameplay->Ambient().ErrorPanel().Count(), 1);
    Move({3, 0}, {3, 0}, kCross); // a filled cell with the cross: an error that still pays
    EXPECT_EQ(gameplay->Errors(), 2);
    // The wrong cross still opened a filled cell: 4 + 2 = 6.
    EXPECT_EQ(gameplay->MoneyEarned(), 6);
    gameplay->ExecuteCommand("process::undo");
    EXPECT_EQ(gameplay->Errors(), 1);
    EXPECT_EQ(gameplay->MoneyEarned(), 6); // money stays
    EXPECT_EQ(gameplay->Ambient().ErrorPanel().Count(), 1);
    // The panel's count changes at once, but its markers appear only after a wait, so frames must
    // run before they are counted. The undone error must not leave a marker of its own.
    Frames(10);
    EXPECT_EQ(gameplay->Ambient().ErrorPanel().MarkerCount(), 1u);
}

// The second chance sets the errors to 0 while the wrong move is still in the undo history.
// Undoing it then must not subtract again and give -1.
TEST_F(GameplayTest, ErrorsNeverGoBelowZero)
{
    Player().SetItemCount("error", 1);
    ASSERT_TRUE(Load());
    Move({2, 0}, {2, 0}, kSquare); // the one allowed error loses the level
    ASSERT_TRUE(gameplay->IsLost());
    gameplay->ExecuteCommand("buy::secondchance"); // clears the errors
    EXPECT_EQ(gameplay->Errors(), 0);
    gameplay->ExecuteCommand("process::undo"); // takes the wrong cell back afterwards
    EXPECT_EQ(gameplay->Errors(), 0);
    EXPECT_EQ(gameplay->Ambient().ErrorPanel().Count(), 0);
}

// Plays the same level three times in a row. The level's stored properties carry over from one
// Load to the next, so each play is compared with the best of those before it.
TEST_F(GameplayTest, AWinStoresStarsThatOnlyRiseAndTimesThatOnlyFall)
{
    struct Play {
        int errors;
        int idleFrames;
        uint32_t stars;
    };
    // One error: 2 stars; then a slower play without errors: 3 stars, the faster time kept;
    // then a faster play with two errors: still 3 stars, the new best time.
    const Play plays[] = {{1, 5, 2}, {0, 20, 3}, {2, 0, 3}};
    // Starts above the level times expected here, so that the first win sets it.
    float best = 9999.0f;
    // Five allowed errors keep the play with two errors from ending as a loss.
    Player().SetItemCount("error", 5);
    for (const Play& play : plays) {
        ASSERT_TRUE(Load());
        Frames(play.idleFrames);
        // The wrong move opens the empty cell, so it is closed by hand after each pass; otherwise
        // the next pass would find it open already and could not count a second error.
        for (int i = 0; i < play.errors; ++i)
            Move({2, 0}, {2, 0}, kSquare), gameplay->Board().CellAt(2, 0)->opened = false;
        Move({0, 0}, {1, 0});
        Move({3, 0}, {4, 0});
        Move({0, 1}, {4, 1});
        ASSERT_TRUE(gameplay->IsFinished());
        best = std::min(best, host.lastResult.levelTime); // the time when it was won
        EXPECT_EQ(Level().GetInt("stars"), static_cast<int32_t>(play.stars));
        // For the slower second play the minimum is still the first play's time, so the stored
        // value must not have changed.
        EXPECT_FLOAT_EQ(Level().properties.Find("time")->GetFloat(), best);
    }
}

// Separates what happens at the moment of winning from what waits for the sweep: the payment, the
// save and the next level's opening are immediate, while the window is only named at first and
// enqueued later.
TEST_F(GameplayTest, AWinPaysSavesOpensTheNextLevelAndLaterTheFinishWindow)
{
    ASSERT_TRUE(Load());
    Move({0, 0}, {1, 0});
    Move({3, 0}, {4, 0});
    Move({0, 1}, {4, 1});
    ASSERT_TRUE(gameplay->IsFinished());
    EXPECT_TRUE(gameplay->IsInputBlocked());
    // Nine filled cells at 2 each: 2 in the first move, 2 in the second and 5 in the third give
    // 18.
    EXPECT_EQ(host.statistics["money"], 18.0f);
    EXPECT_EQ(host.statistics["without_error_in_row"], 1.0f);
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(host.resultWindow, "GP_Finish");
    EXPECT_TRUE(packs.currentPack->GetLevels()[1]->GetBool("is_open"));
    EXPECT_TRUE(host.enqueued.empty());
    Frames(50); // the sweep and the three seconds after it
    EXPECT_EQ(host.enqueued, std::vector<std::string>{"GP_Finish"});
}

// The trophy check belongs to the end of the sweep. Leaving earlier must still make it, and a
// sweep that already ended must not make it twice.
TEST_F(GameplayTest, AWinLeftBeforeItsSweepEndsStillChecksItsTrophiesOnce)
{
    struct Case {
        const char* wayOut;
        void (*leave)(gcGameplay&);
    };
    // Each entry leaves the won level in its own way; the first does nothing and lets the frames
    // below finish the sweep.
    const Case cases[] = {
        {"the sweep runs out", [](gcGameplay&) {}},
        {"close", [](gcGameplay& gameplay) { (void)gameplay.CloseLevel(); }},
        {"restart", [](gcGameplay& gameplay) { gameplay.Restart(); }},
        {"another level", [](gcGameplay& gameplay) { (void)gameplay.LoadLevel("data level2.xml"); }},
    };
    for (const Case& c : cases) {
        // The host is shared by all four cases, so its counter starts again for each.
        host.achievementChecks = 0;
        ASSERT_TRUE(Load());
        Move({0, 0}, {1, 0});
        Move({3, 0}, {4, 0});
        Move({0, 1}, {4, 1});
        ASSERT_TRUE(gameplay->IsFinished());
        EXPECT_EQ(host.achievementChecks, 0) << "not before the sweep";
        c.leave(*gameplay);
        Frames(50);
        EXPECT_EQ(host.achievementChecks, 1) << c.wayOut;
        // Clearing after the check has been made must not add another one, whichever way the level
        // was left.
        gameplay->ClearLevel();
        EXPECT_EQ(host.achievementChecks, 1) << c.wayOut;
    }
}

// When one move both completes the picture and uses up the last allowed error, the loss takes
// precedence: a heart goes and no stars are stored.
TEST_F(GameplayTest, ReachingTheAllowedErrorsLosesEvenOnACompletePicture)
{
    Player().SetItemCount("error", 2);
    ASSERT_TRUE(Load());
    Move({0, 0}, {1, 0});
    Move({3, 0}, {4, 0});
    // Stops one cell short, leaving the filled cell {4, 1} for the deciding move.
    Move({0, 1}, {3, 1});
    // The last filled cell and the empty one in one move of two cells... plus one more wrong.
    Move({2, 0}, {2, 0}, kSquare);
    // One error of the two allowed, and one cell still missing: neither lost nor won yet.
    EXPECT_FALSE(gameplay->IsFinished());
    Move({4, 1}, {4, 1}, kCross); // completes the picture with a second error
    ASSERT_TRUE(gameplay->IsFinished());
    EXPECT_EQ(host.heartsLost, 1);
    EXPECT_EQ(host.statistics["fail_level_in_row"], 1.0f);
    EXPECT_EQ(Level().GetInt("stars"), 0);
}

TEST_F(GameplayTest, ATutorialWrongMoveNeverLoses)
{
    packs.currentPack->levelsOpen = KCPackManager::kTutorialList;
    // With no errors allowed, an ordinary level would be lost by the first wrong move. In the
    // tutorial list the move is not even counted.
    Player().SetItemCount("error", 0);
    ASSERT_TRUE(Load());
    EXPECT_EQ(gameplay->HintsHeld(), 1u); // a tutorial starts with one hint
    Move({2, 0}, {2, 0}, kSquare);
    EXPECT_FALSE(gameplay->IsFinished());
    EXPECT_EQ(gameplay->Errors(), 0);
}

// Walks through the restart question after a loss and then shows that a player without hearts is
// asked with another window.
TEST_F(GameplayTest, ALossAsksToRestartOrLeaves)
{
    Player().SetItemCount("error", 1);
    // The returned window keeps the callbacks the gameplay sets on it, so the test can answer it
    // without drawing or clicking anything.
    KCWindow_Confirm& restart = host.AddConfirm("Confirm_Restart_Finish");
    host.AddConfirm("confirm_restart_health_is_empty");
    ASSERT_TRUE(Load());
    Move({2, 0}, {2, 0}, kSquare);
    ASSERT_TRUE(gameplay->IsFinished());
    EXPECT_EQ(host.opened, std::vector<std::string>{"Confirm_Restart_Finish"});
    EXPECT_FLOAT_EQ(restart.GetShowDelay(), 2.0f);
    EXPECT_TRUE(gameplay->IsInputBlocked());
    restart.showEndCallback();
    // Input is blocked as soon as the level is lost, but the pause begins only when the window has
    // finished appearing.
    EXPECT_TRUE(gameplay->IsPaused());
    restart.boolResultCallback(true); // yes: the same level again
    EXPECT_TRUE(gameplay->IsLoaded());
    EXPECT_FALSE(gameplay->IsFinished());
    // The first load counted as play 1 and the restart as play 2.
    EXPECT_EQ(Level().GetInt("play_count"), 2);
    EXPECT_EQ(host.tutorialSteps, std::vector<int32_t>{0});

    host.hearts = 0;
    // Emptied so that the comparison below sees only the window of the second loss.
    host.opened.clear();
    Move({2, 0}, {2, 0}, kSquare);
    EXPECT_EQ(host.opened, std::vector<std::string>{"confirm_restart_health_is_empty"});
}

// Drives the two offers through their result codes. In the offer -1 leads to the buying window and
// 0 leaves the level; in the buying window 0 returns to the offer.
TEST_F(GameplayTest, TheSecondChancePaths)
{
    Player().SetItemCount("error", 1);
    KCWindow_Confirm& offer = host.AddConfirm("Confirm_SecondChance");
    KCWindow_Confirm& buy = host.AddConfirm("Confirm_SecondChanceBuy");
    host.AddConfirm("Fade_Transition");
    ASSERT_TRUE(Load());
    Move({0, 0}, {1, 0});
    Move({3, 0}, {4, 0});
    // Leaves {4, 1} closed, so that a single right move can win the level after the second chance.
    Move({0, 1}, {3, 1});
    Move({2, 0}, {2, 0}, kSquare);
    ASSERT_TRUE(gameplay->IsFinished());
    EXPECT_EQ(host.opened.back(), "Confirm_SecondChance");
    offer.intResultCallback(-1); // no: the offer to buy it
    EXPECT_EQ(host.opened.back(), "Confirm_SecondChanceBuy");
    buy.intResultCallback(0); // not bought: offered again
    EXPECT_EQ(host.opened.back(), "Confirm_SecondChance");
    offer.intResultCallback(0); // other: leave through the fade
    EXPECT_EQ(host.opened.back(), "Fade_Transition");
    // The level list is shown only from the fade's end callback, not when the fade is opened.
    host.confirms["Fade_Transition"]->showEndCallback();
    EXPECT_EQ(host.levelListShown, 1);

    // Bought: the errors go, the level goes on and, its picture one cell short, is won by it.
    gameplay->ExecuteCommand("buy::secondchance");
    EXPECT_FALSE(gameplay->IsFinished());
    EXPECT_EQ(gameplay->Errors(), 0);
    EXPECT_EQ(gameplay->Ambient().ErrorPanel().Count(), 0);
    Move({4, 1}, {4, 1});
    EXPECT_TRUE(gameplay->IsFinished());
    EXPECT_EQ(host.resultWindow, "GP_Finish");
}

// Writes down the items of event 11.
struct PurchaseListener : gListener {
    // The handler is bound to this very object, so it must stay at its address while registered
    // and be removed from the dispatcher before it is destroyed.
    PurchaseListener() { SetHandler(11, TextClosure::Bind<&PurchaseListener::OnBought>(this)); }
    void OnBought(std::string item) { items.push_back(std::move(item)); }
    std::vector<std::string> items;
};

// Sends the same purchase in three states where it must change nothing: without a level, in a
// level still being played and in a won level.
TEST_F(GameplayTest, ASecondChanceActsOnlyOnALoadedLostLevel)
{
    PurchaseListener bought;
    dispatcher.AddListener(&bought);
    // No level at all: an empty board would count as complete and be won.
    gameplay->ExecuteCommand("buy::secondchance");
    EXPECT_FALSE(gameplay->IsFinished());
    EXPECT_EQ(host.saves, 0);
    EXPECT_EQ(Level().GetInt("stars"), 0);

    // A level being played, not lost: it goes on as it was.
    ASSERT_TRUE(Load());
    Move({2, 0}, {2, 0}, kSquare);
    gameplay->ExecuteCommand("buy::secondchance");
    EXPECT_FALSE(gameplay->IsFinished());
    EXPECT_EQ(gameplay->Errors(), 1);

    // A won level stays won, its result saved once.
    Move({0, 0}, {1, 0});
    Move({3, 0}, {4, 0});
    Move({0, 1}, {4, 1});
    ASSERT_TRUE(gameplay->IsFinished());
    ASSERT_FALSE(gameplay->IsLost());
    // The win has already saved, so the count is taken here and compared after the purchase.
    const int saves = host.saves;
    gameplay->ExecuteCommand("buy::secondchance");
    EXPECT_TRUE(gameplay->IsFinished());
    EXPECT_EQ(host.saves, saves);
    // The purchase is announced all three times, even though the gameplay had nothing to revive.
    EXPECT_EQ(bought.items, (std::vector<std::string>(3, "secondchance")));
    // The listener is local to the test and the dispatcher belongs to the fixture, so it has to be
    // taken out before the test returns.
    dispatcher.RemoveListener(&bought);
}

// Covers both ways of having no level: none loaded yet, and one loaded and closed. After closing,
// the old path must not be used to load it again.
TEST_F(GameplayTest, RestartWithoutALevelDoesNothing)
{
    gameplay->ExecuteCommand("restart"); // no level: no fatal load error for a file ""
    EXPECT_FALSE(gameplay->IsLoaded());
    ASSERT_TRUE(Load());
    EXPECT_TRUE(gameplay->CloseLevel());
    gameplay->ExecuteCommand("restart");
    EXPECT_FALSE(gameplay->IsLoaded());
    EXPECT_TRUE(host.tutorialSteps.empty());
}

TEST_F(GameplayTest, AHintAskedForJustBeforeLeavingIsNotSpentInTheNextLevel)
{
    ASSERT_TRUE(Load());
    // A refill gives 4 hints, so there is one to spend when the button slides out.
    gameplay->ExecuteCommand("buy::refill_hint");
    gcControl_ButtonHint& button = *gameplay->Controls().Hint();
    button.SlideOut(true); // what a press on the button does
    ASSERT_TRUE(button.IsBlocked());
    ASSERT_TRUE(gameplay->CloseLevel());
    ASSERT_TRUE(Load("data level2.xml"));
    gameplay->ExecuteCommand("buy::refill_hint");
    // Gives a press carried over from the first level time to act. It would show as a used hint,
    // fewer than 4 held, a hint in flight or a blocked button.
    Frames(30);
    EXPECT_EQ(gameplay->HintsUsed(), 0u);
    EXPECT_EQ(gameplay->HintsHeld(), 4u);
    EXPECT_FALSE(gameplay->HintFlight().IsFlying());
    EXPECT_FALSE(button.IsBlocked());
}

TEST_F(GameplayTest, ALandedHintChecksItsTrophyWithThePlayersHintUse)
{
    host.statistics["hint_use"] = 4.0f;
    ASSERT_TRUE(Load());
    gameplay->ExecuteCommand("buy::refill_hint");
    gameplay->StartHint();
    // The check comes when the hint lands, some frames after its start. The loop stops at the
    // first check, and its limit of 50 frames turns a missing one into a failed comparison instead
    // of an endless wait.
    for (int i = 0; i < 50 && host.trophiesChecked.empty(); ++i)
        Frame();
    using Check = std::pair<std::string, uint32_t>;
    // The earlier 4 uses plus this one make 5, so the use must be counted before the trophy is
    // checked.
    EXPECT_EQ(host.trophiesChecked, (std::vector<Check>{{"achievements_txt_hints01_name", 5u}}));
}

TEST_F(GameplayTest, ALevelOverAHundredCellsASideIsRefusedByName)
{
    ::testing::internal::CaptureStderr();
    // The refusal has to name both the file and its size, since the message is all that tells
    // which level is at fault.
    EXPECT_FALSE(Load("data tall.xml"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("data tall.xml"), std::string::npos) << said;
    EXPECT_NE(said.find("1 by 101"), std::string::npos) << said;
    EXPECT_TRUE(gameplay->Board().List(gcProcess::kListAll).empty());
    // A level at the permitted width still loads, also right after a refused one.
    EXPECT_TRUE(Load("data widest.xml"));
}

TEST_F(GameplayTest, AddMoneyPaysOnTheFirstPlayOnly)
{
    ASSERT_TRUE(Load());
    gameplay->ExecuteCommand("add_money::50");
    EXPECT_EQ(host.statistics["money"], 50.0f);
    // The restart makes this the second play of the level, so the next add_money leaves the sum at
    // 50.
    gameplay->ExecuteCommand("restart");
    gameplay->ExecuteCommand("add_money::50");
    EXPECT_EQ(host.statistics["money"], 50.0f);
}

// Sends the text commands one after another through a single level, so later steps build on the
// state left by earlier ones.
TEST_F(GameplayTest, EveryCommand)
{
    ASSERT_TRUE(Load());
    gameplay->ExecuteCommand("pause");
    EXPECT_TRUE(gameplay->IsPaused());
    // While paused, Update returns -1.
    EXPECT_EQ(gameplay->Update(), -1);
    gameplay->ExecuteCommand("resume");
    EXPECT_FALSE(gameplay->IsPaused());
    gameplay->ExecuteCommand("buy::refill_hint");
    EXPECT_EQ(gameplay->HintsHeld(), 4u);
    // The command carries no number: the new limit comes from the player's item count and reaches
    // both the gameplay and the error panel.
    Player().SetItemCount("error", 7);
    gameplay->ExecuteCommand("buy::error");
    EXPECT_EQ(gameplay->AllowedErrors(), 7);
    EXPECT_EQ(gameplay->Ambient().ErrorPanel().Allowed(), 7);
    gameplay->ExecuteCommand("max_hint::2");
    EXPECT_EQ(gameplay->HintCap(), 2u);
    gameplay->ExecuteCommand("max_hint::many");
    // A text that is not a number gives a cap of 0 and does not keep the earlier 2.
    EXPECT_EQ(gameplay->HintCap(), 0u);
    gameplay->ExecuteCommand("control::hint::is_block::true");
    // Naming a control blocks that one alone; the form without a name, used next, reaches the
    // store as well.
    EXPECT_TRUE(gameplay->Controls().Hint()->IsBlocked());
    EXPECT_FALSE(gameplay->Controls().Store()->IsBlocked());
    gameplay->ExecuteCommand("control::is_block::true");
    EXPECT_TRUE(gameplay->Controls().Store()->IsBlocked());
    gameplay->ExecuteCommand("control::store::visible::false");
    EXPECT_FALSE(gameplay->Controls().Store()->IsVisible());
    gameplay->ExecuteCommand("control::check_mode::tool::false");
    EXPECT_FALSE(gameplay->Controls().IsPrimaryToolSquare());
    gameplay->ExecuteCommand("ambient::errors::is_visible::false");
    EXPECT_FALSE(gameplay->Ambient().ErrorPanel().IsVisible());
    gameplay->ExecuteCommand("process::make_bonus::0 0");
    EXPECT_TRUE(gameplay->Board().CellAt(0, 0)->bonus);
    gameplay->ExecuteCommand("tutorial::next_step");
    EXPECT_EQ(host.tutorialSteps, std::vector<int32_t>{-1});
    // An unknown command is ignored, and the level stays loaded for the close that follows.
    gameplay->ExecuteCommand("nonsense::1");
    gameplay->ExecuteCommand("close");
    EXPECT_FALSE(gameplay->IsLoaded());
    EXPECT_EQ(host.tutorialsClosed, 1);
    gameplay->ExecuteCommand("pause"); // no level: nothing
    EXPECT_FALSE(gameplay->IsPaused());
}

// The failing load comes on top of a loaded level, so neither the old level's cells and path nor
// parts of the broken one may remain.
TEST_F(GameplayTest, AFailedLoadLeavesNothingBehind)
{
    ASSERT_TRUE(Load());
    ASSERT_FALSE(Load("data broken.xml"));
    EXPECT_TRUE(gameplay->LevelPath().empty());
    EXPECT_TRUE(gameplay->Board().List(gcProcess::kListAll).empty());
    ASSERT_TRUE(Load("data level2.xml"));
    // Exactly the 5 by 2 cells of the new level, with none added from before.
    EXPECT_EQ(gameplay->Board().List(gcProcess::kListAll).size(), 10u);
}

TEST_F(GameplayTest, OnlyTheLeftAndRightButtonsPlay)
{
    ASSERT_TRUE(Load());
    // The selection is started on the board directly, so that the button releases below are the
    // only input under test.
    ASSERT_TRUE(gameplay->Board().StartSelection(kSquare, {0, 0}, false));
    (void)gameplay->Board().ExtendSelection(kSquare, {1, 0}, false);
    EXPECT_EQ(gameplay->OnMouseUp(MOUSE_MIDDLE), 0);
    EXPECT_EQ(gameplay->OnMouseUp(32), 0); // the space key
    Frames(3);
    EXPECT_FALSE(gameplay->Board().CellAt(0, 0)->opened);
    // The other releases neither open the cells nor drop the selection; the left button can still
    // complete it.
    EXPECT_TRUE(gameplay->Board().IsSelecting());
    (void)gameplay->OnMouseUp(MOUSE_LEFT);
    Frames(3);
    EXPECT_TRUE(gameplay->Board().CellAt(0, 0)->opened);
}

TEST_F(GameplayTest, ClearingAWonLevelBringsTheMusicBack)
{
    KCSoundLibrary sounds;
    pugi::xml_document description;
    description.load_string("<sound><group name='music'/><group name='sounds'/></sound>");
    (void)sounds.Load(description.document_element());
    services.sounds = &sounds;
    // Built anew once the sounds are set in the services. The new object has no controls or
    // effects yet, so both are loaded again before a level is.
    gameplay = std::make_unique<gcGameplay>(services);
    ASSERT_TRUE(gameplay->LoadControls());
    gameplay->LoadEffects();
    ASSERT_TRUE(Load("data level2.xml"));
    Move({0, 0}, {4, 0});
    Move({0, 1}, {4, 1});
    ASSERT_TRUE(gameplay->IsFinished());
    EXPECT_FLOAT_EQ(sounds.FindGroup("music")->Volume(), gcGameplay::kWinMusicVolume);
    gameplay->ClearLevel();
    EXPECT_FLOAT_EQ(sounds.FindGroup("music")->Volume(), 0.8f);
    // The sound library is a local of this test while the gameplay belongs to the fixture and
    // would outlive it, so it is destroyed here first.
    gameplay.reset();
}

TEST_F(GameplayTest, AnUndoFromInsideTheMovesOwnReportIsSafe)
{
    // A listener that takes the wrong move back as soon as it hears of it, as the tutorial
    // does; the move and its cells must outlive the delivery.
    struct Undoer : gListener {
        gcGameplay* gameplay = nullptr;
        int heard = 0;
        void OnWrong(const std::vector<gcElement*>* cells)
        {
            // The count shows that the undo made inside the handler does not deliver the event a
            // second time.
            ++heard;
            gameplay->ExecuteCommand("process::undo");
            // Reading the cells after the undo is the point: the list belongs to the move that was
            // just taken back.
            EXPECT_EQ(cells->size(), 1u);
            EXPECT_EQ((*cells)[0]->column, 2);
        }
    } undoer;
    undoer.gameplay = gameplay.get();
    undoer.SetHandler(21, CellsClosure::Bind<&Undoer::OnWrong>(&undoer));
    dispatcher.AddListener(&undoer);
    ASSERT_TRUE(Load());
    Move({2, 0}, {2, 0}, kSquare);
    EXPECT_EQ(undoer.heard, 1);
    EXPECT_FALSE(gameplay->Board().CellAt(2, 0)->opened);
    EXPECT_EQ(gameplay->Errors(), 0);
    dispatcher.RemoveListener(&undoer);
}

// The request ends without a flight, so no hint may be spent and the button that slid out has to
// return.
TEST_F(GameplayTest, AHintWithNoCellBringsItsButtonBack)
{
    ASSERT_TRUE(Load("data level2.xml"));
    gameplay->ExecuteCommand("buy::refill_hint");
    Move({0, 0}, {4, 0});
    gameplay->ExecuteCommand("process::is_block::true"); // no cell left to point at
    gameplay->StartHint();
    EXPECT_EQ(gameplay->HintsHeld(), 4u);
    EXPECT_EQ(gameplay->HintsUsed(), 0u);
    // The button slides back in: its last move goes to the shown position.
    EXPECT_FALSE(gameplay->Controls().Hint()->Bots().IsEmpty());
}

// Two conditions must hold together: the player owns the item, and no hints are held.
TEST_F(GameplayTest, AHintRefillIsOfferedOnlyToAHolderOfHintStartWithoutHints)
{
    ASSERT_TRUE(Load());
    EXPECT_FALSE(gameplay->CanRefillHints()); // no "hint_start" item
    Player().SetItemCount("hint_start", 1);
    EXPECT_TRUE(gameplay->CanRefillHints());
    gameplay->ExecuteCommand("buy::refill_hint");
    EXPECT_FALSE(gameplay->CanRefillHints()); // hints held
}

TEST_F(GameplayTest, EveryControlFileIsLoadedAndAFailureNamed)
{
    files.SetText("pause_button", "data pause_bad.xml");
    // A manager of its own, loaded while the pause button's path leads to a bad file. The loading
    // goes on past the failure and collects the names of those that failed.
    gcControlsManager controls(0, nullptr, &services);
    std::vector<std::string> failed;
    EXPECT_FALSE(controls.LoadAll(&failed));
    EXPECT_EQ(failed, std::vector<std::string>{"pause"});
    EXPECT_NE(controls.Store()->Button(), nullptr); // loaded after the pause button failed
}

// Levels whose sprites name a real picture, so that their bindings can be seen.
class ShownGameplayTest : public GameplayFixture {
protected:
    void WriteFiles() override
    {
        // The usual files come first and the textured level is added to them.
        GameplayFixture::WriteFiles();
        root.WriteTexture("data/cell.ppm", 4, 4);
        std::string xml = LevelXml({"#####", "#####"}, "5 5", "-2 -2");
        const std::string plain = "<block/><selection_yes/><selection_no/>";
        const std::string textured = "<block><FILE>data cell.ppm</FILE></block>"
                                     "<selection_yes><FILE>data cell.ppm</FILE></selection_yes>"
                                     "<selection_no><FILE>data cell.ppm</FILE></selection_no>";
        // The sprite tags must stand in the level text exactly as in plain; if they did not, find
        // would return npos and replace would throw.
        xml.replace(xml.find(plain), plain.size(), textured);
        root.Write("data/textured.xml", xml);
    }
};

TEST_F(ShownGameplayTest, TheNextLevelStartedOnAShownScreenHasItsSpritesBound)
{
    ASSERT_TRUE(Load("data textured.xml"));
    gameplay->Show();
    // Show is not called again, so the load itself has to bind the new sprites when the screen is
    // already shown.
    ASSERT_TRUE(Load("data textured.xml")); // the next level, while the screen is shown
    EXPECT_TRUE(gameplay->IsShown());
    const gcLevelLayout& layout = gameplay->Layout();
    EXPECT_TRUE(layout.blockSprite.IsBound());
    EXPECT_TRUE(layout.selectionYesSprite.IsBound());
    EXPECT_TRUE(layout.selectionNoSprite.IsBound());
}

// A decoration with a frame of 40 by 40 corner pictures around the board.
class FramedGameplayTest : public GameplayFixture {
protected:
    void WriteFiles() override
    {
        GameplayFixture::WriteFiles();
        root.WriteTexture("data/piece.ppm", 40, 40);
        std::string ambient = kAmbientXml;
        // The 9 is the length of "<ambient>": the tag is swapped for itself followed by the
        // border.
        ambient.replace(ambient.find("<ambient>"), 9,
                        "<ambient><border ul='data piece.ppm' up='data piece.ppm' "
                        "ur='data piece.ppm' lt='data piece.ppm' mid='data piece.ppm' "
                        "rt='data piece.ppm' dl='data piece.ppm' dn='data piece.ppm' "
                        "dr='data piece.ppm'/>");
        root.Write("data/ambient.xml", ambient);
        // One block of one cell without gaps: a board 20 pixels wide, smaller than the two corners
        // beside each other.
        root.Write("data/dot.xml", LevelXml({"#"}, "1 1", "0 0"));
    }
    // The rectangle the frame's pieces cover on screen in one drawn frame.
    std::array<float, 4> DrawnFrame()
    {
        // Earlier draws are dropped so that the box covers one frame only.
        engine.Device().ForgetDraws();
        rig.Draw();
        // All pieces name the same picture, so the texture of one is used to pick out the frame's
        // draws among the others.
        const void* piece = gameplay->Ambient().BlockGrid().border.PieceAt(G_SPRITE9::UL).texture->texture;
        // Starts inside out, so the first vertex sets all four sides. If nothing were drawn the
        // width would come out negative and the comparison would fail.
        std::array<float, 4> box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& draw : engine.Device().Recorded().draws)
            if (draw.texture == piece)
                for (const KS_BATCH_VERTEX& v : draw.vertices) {
                    box[0] = std::min(box[0], v.x);
                    box[1] = std::min(box[1], v.y);
                    box[2] = std::max(box[2], v.x);
                    box[3] = std::max(box[3], v.y);
                }
        return box;
    }
};

TEST_F(FramedGameplayTest, TheFrameIsTheBoardEnlargedByHalfACornerButNeverSmallerThanItsCorners)
{
    struct Case {
        const char* level;
        float width;
    };
    // A 104 pixel board gains 40 (half of the two corners' 80); a 20 pixel one takes the
    // corners' 80.
    for (const Case& c : {Case{"data level1.xml", 144.0f}, Case{"data dot.xml", 80.0f}}) {
        ASSERT_TRUE(Load(c.level));
        gameplay->Show();
        const gcLevelLayout& layout = gameplay->Layout();
        const std::array<float, 4> frame = DrawnFrame();
        EXPECT_FLOAT_EQ(frame[2] - frame[0], c.width) << c.level;
        // Whichever size applies, the frame stays centred on the board.
        EXPECT_FLOAT_EQ((frame[0] + frame[2]) * 0.5f,
                        layout.boardOriginX + static_cast<float>(layout.boardWidth) * 0.5f)
            << c.level;
        EXPECT_FLOAT_EQ((frame[1] + frame[3]) * 0.5f,
                        layout.boardOriginY + static_cast<float>(layout.boardHeight) * 0.5f)
            << c.level;
        gameplay->Hide();
    }
}

TEST(BonusFlyTextTest, TheTemplateTakesOnlyTheAmountWhateverItAsksFor)
{
    const struct {
        const wchar_t* pattern;
        const wchar_t* shown;
    } cases[] = {
        {L"+%i", L"+10"},
        {L"+%i%i", L"+10%i"}, // a second number that is not there is written as it stands
        {L"%s+%i", L"%s+%i"}, // a text conversion never reads the number as a text
        {L"", L""},
    };
    for (const auto& each : cases) {
        // The text is both the template and the result of SetNumber, so each case needs a fresh
        // object.
        GG_EFFECT_BONUS flyText;
        flyText.text = each.pattern;
        flyText.SetNumber(10);
        EXPECT_EQ(flyText.text, each.shown)
            << std::string(each.pattern, each.pattern + wcslen(each.pattern));
        EXPECT_TRUE(flyText.textMode);
    }
}

// Checks the limit on counted errors, the delay before markers show, the slot positions and the
// handling of extreme sizes.
TEST(ErrorPanelTest, LocksFillTheSlotsBeyondTheAllowedErrors)
{
    NullEngine engine;
    ASSERT_EQ(engine.Start(), -108);
    gcErrorPanel panel(nullptr);
    pugi::xml_document description;
    description.load_string(R"(<e pos="10 20" grid="3 2" interval="2 4" ping="0.5">
        <sprite><ANIMATION frames="1" fps="1"/></sprite><sprite_lock><ANIMATION frames="1" fps="1"/></sprite_lock></e>)");
    ASSERT_TRUE(panel.Load(description.document_element()));
    panel.SetAllowed(3);
    for (int i = 0; i < 4; ++i)
        panel.OnWrongCell(nullptr);
    EXPECT_EQ(panel.Count(), 3); // the fourth error adds nothing
    EXPECT_EQ(panel.PendingCount(), 3u);
    g_frameDelta = 0.25f;
    // One update of 0.25 stays below the ping of 0.5, so no marker is due yet.
    panel.Update();
    EXPECT_EQ(panel.MarkerCount(), 0u); // each marker waits for its ping
    // Twelve more updates add 3.0, enough for three waits of 0.5 even one after another.
    for (int i = 0; i < 12; ++i)
        panel.Update();
    EXPECT_EQ(panel.MarkerCount(), 3u);
    // Slots fill along the rows from the top left.
    EXPECT_FLOAT_EQ(panel.MarkerPosition(4).y, 20.0f + 4.0f);

    // A damaged file's huge grid and gaps are held, not overflowed.
    description.load_string(R"(<e pos="0 0" grid="2147483647 2147483647" interval="2147483647 1" ping="0.5">
        <sprite><ANIMATION frames="1" fps="1"/></sprite><sprite_lock><ANIMATION frames="1" fps="1"/></sprite_lock></e>)");
    ASSERT_TRUE(panel.Load(description.document_element()));
    // Each side of the grid is held at 1000.
    EXPECT_EQ(panel.SlotCount(), 1000 * 1000);
    // One interval to the right is about 2.147e9; a sum that wrapped round in 32 bits would not be
    // above 2.0e9.
    EXPECT_GT(panel.MarkerPosition(1).x, 2.0e9f);
}

} // namespace
} // namespace KAV::testing
