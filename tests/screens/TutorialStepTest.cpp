/*
 * Plays moves and sends events to a tutorial step window on a real puzzle board and checks how it
 * reacts. A move's events reach the step through the dispatcher; the step then either asks the
 * director for the next step, recorded in director.shown, or sends an undo through the host, which
 * records it and passes it on to the puzzle. A step reacts only while it is the director's current
 * one, and OpenStep makes the new step current. The last tests follow the button that leaves the
 * tutorial for the first regular level.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/gui/KC_GUI_IMAGE.h"
#include "engine/gui/KCWindow_Simple.h"
#include "engine/gui/StandardWindows.h"
#include "tests/screens/TutorialFixture.h"

namespace KAV::testing {
namespace {

// The host strips "gameplay::" and gives the puzzle "process::undo", so an undo is counted and
// also really changes the board.
constexpr const char* kUndo = "gameplay::process::undo";

class TutorialStepTest : public TutorialFixture {
protected:
    void SetUp() override
    {
        TutorialFixture::SetUp();
        // The level is a lesson: wrong moves cost nothing, the step takes them back.
        MakePack(KCPackManager::kTutorialList);
        // Loading comes after the pack is made. Tests call Load again whenever they need a board
        // with its cells closed.
        ASSERT_TRUE(Load());
    }

    [[nodiscard]] int UndoCount() const
    {
        int count = 0;
        // The list also holds start and end messages, so only exact matches are counted.
        for (const std::string& command : screens.commands)
            count += command == kUndo ? 1 : 0;
        return count;
    }
    [[nodiscard]] static uint32_t ErrorColour(const gcWindow_TutorialStep& step)
    {
        // The colour is packed with alpha in the top byte; the first corner stands for the whole
        // picture.
        return step.GetErrorImage()->Sprite().vertices[0].color;
    }
};

TEST_F(TutorialStepTest, ReadsMessagesFinishAndSettings)
{
    // The note element stands before the first action and must be ignored, while the element named
    // "other" comes after it and must be read as an action.
    gcWindow_TutorialStep& step = MakeStep(StepXml(
        "Read", R"(<elements value="0 0|1 0"/><note/><action value="use_hint"/><other value="buy::error"/>)",
        R"(<messages_start><m value="gameplay::a"/><m value="gameplay::b" delay="0.5"/></messages_start>)"
        R"(<messages_end><m value="gameplay::c" delay="2"/></messages_end>)",
        R"(<param key="is_in_stack" value="1"/>)"));

    ASSERT_EQ(step.GetStartMessages().size(), 2u);
    EXPECT_EQ(step.GetStartMessages()[1].command, "gameplay::b");
    // A message without a delay attribute reads as 0 and is due at once.
    EXPECT_FLOAT_EQ(step.GetStartMessages()[0].delay, 0.0f);
    EXPECT_FLOAT_EQ(step.GetStartMessages()[1].delay, 0.5f);
    ASSERT_EQ(step.GetEndMessages().size(), 1u);
    EXPECT_TRUE(step.WantsElements());
    ASSERT_EQ(step.GetWantedCells().size(), 2u);
    EXPECT_EQ(step.GetWantedCells()[1].first, 1);
    // From the first "action" on every element counts, whatever its name.
    EXPECT_EQ(step.GetActions(), (std::vector<std::string>{"use_hint", "buy::error"}));
    EXPECT_TRUE(step.IsInStack());
    EXPECT_FLOAT_EQ(step.GetErrorTime(), 0.3f);
    EXPECT_FLOAT_EQ(step.GetErrorColorStart().a, 0.0f);
    EXPECT_FLOAT_EQ(step.GetErrorColorEnd().a, 1.0f);
    // Colours are written as alpha, red, green, blue: in FFE76F51 the alpha is FF and the red E7,
    // which is 231 / 255, about 0.906.
    EXPECT_NEAR(step.GetErrorColorEnd().r, 0xE7 / 255.0f, 1e-6);
    ASSERT_NE(step.GetErrorImage(), nullptr);
    EXPECT_FALSE(step.GetErrorImage()->IsVisible());

    // Without a finish node the step wants neither cells nor actions.
    gcWindow_TutorialStep& plain = MakeStep(StepXml("Plain", ""));
    EXPECT_FALSE(plain.WantsElements());
    EXPECT_TRUE(plain.GetActions().empty());
    EXPECT_FALSE(plain.IsInStack());
}

TEST_F(TutorialStepTest, ItsCellsAdvanceItOverOneMoveOrTwo)
{
    OpenStep(R"(<elements value="0 0|1 0"/>)");
    PlayerMove({0, 0}, {1, 0});
    EXPECT_EQ(director.shown, (std::vector<int32_t>{1}));

    // Closes the cells opened by the first half. The first step window is not hidden, but it is no
    // longer current and so ignores these moves.
    ASSERT_TRUE(Load());
    director.shown.clear();
    OpenStep(R"(<elements value="0 0|1 0"/>)");
    PlayerMove({0, 0}, {0, 0});
    // One of the two cells is open: the step keeps waiting and does not take the move back.
    EXPECT_TRUE(director.shown.empty());
    PlayerMove({1, 0}, {1, 0});
    EXPECT_EQ(director.shown.size(), 1u);
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(TutorialStepTest, ACellItDidNotAskForIsTakenBackWithTheMoveThatOpenedIt)
{
    // Every move opens filled cells only, with the square: right, but more than asked for.
    struct Case {
        const char* wanted;
        KS_INT_PAIR from;
        KS_INT_PAIR to;
    };
    const Case cases[] = {
        {"0 0|1 0", {3, 0}, {4, 0}}, // other cells only
        {"0 0|1 0", {0, 0}, {0, 1}}, // a cell of the step and one more
        {"0 1|4 1", {0, 1}, {4, 1}}, // both cells of the step and those between them
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Load());
        director.shown.clear();
        gcWindow_TutorialStep& step =
            OpenStep(std::string(R"(<elements value=")") + c.wanted + R"("/>)");
        // The commands pile up over the cases, so each case compares with the count before its own
        // move.
        const int undosBefore = UndoCount();
        PlayerMove(c.from, c.to);
        EXPECT_EQ(UndoCount(), undosBefore + 1) << c.wanted;
        // The undo takes back the move as a whole. In the second case the wanted cell 0 0 is
        // closed again together with 0 1.
        for (int32_t row = 0; row < 2; ++row)
            for (int32_t column = 0; column < 5; ++column)
                EXPECT_FALSE(IsOpenCell(column, row)) << c.wanted << ": " << column << " " << row;
        EXPECT_TRUE(step.GetErrorImage()->IsVisible()) << c.wanted;
        EXPECT_TRUE(director.shown.empty()) << c.wanted;
        // A wanted cell opened by a refused move does not count as progress, so both are still to
        // be done.
        EXPECT_EQ(step.GetRemainingCells().size(), 2u) << c.wanted;
    }
}

TEST_F(TutorialStepTest, AWrongMoveIsTakenBackInsideItsOwnDeliveryAndFlashes)
{
    gcWindow_TutorialStep& step = OpenStep(R"(<elements value="0 0"/>)");
    PlayerMove({2, 0}, {2, 0}); // the empty cell with the square
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_FALSE(IsOpenCell(2, 0));
    EXPECT_TRUE(step.GetErrorImage()->IsVisible());
    EXPECT_TRUE(director.shown.empty());
    // Further frames must not bring the cell back, for example through an opening that was still
    // under way when the undo ran.
    GameFrames(10);
    EXPECT_FALSE(IsOpenCell(2, 0));
    // The board is whole again: the step's own cell still advances it.
    PlayerMove({0, 0}, {0, 0});
    EXPECT_EQ(director.shown, (std::vector<int32_t>{1}));
}

TEST_F(TutorialStepTest, ActionsAndTheEventsThatFulfilThem)
{
    struct Case {
        const char* action;
        int32_t event;
        const char* item; // event 11 carries an item name
        bool advances;
    };
    // Each action answers to its own event: 17 advances use_reset but not use_hint. For event 11
    // the item must match as well, so "refill_hint" fulfils buy::refill_hint and "error" does not.
    const Case cases[] = {
        {"use_reset", 17, nullptr, true},          {"use_hint", 24, nullptr, true},
        {"use_store", 25, nullptr, true},          {"close_store", 27, nullptr, true},
        {"level_did_complete", 6, nullptr, true},  {"buy::refill_hint", 11, "refill_hint", true},
        {"buy::refill_hint", 11, "error", false},  {"use_reset", 24, nullptr, false},
        {"use_hint", 17, nullptr, false},          {"use_store", 27, nullptr, false},
    };
    for (const Case& c : cases) {
        gcWindow_TutorialStep& step =
            OpenStep(std::string("<action value=\"") + c.action + "\"/>");
        director.shown.clear();
        if (c.item)
            dispatcher.DispatchText(c.event, c.item);
        else
            dispatcher.Dispatch(c.event);
        EXPECT_EQ(director.shown.size(), c.advances ? 1u : 0u) << c.action << " " << c.event;
        // Hides the step at once and runs a frame, so it is gone before the next case opens its
        // own.
        step.Hide(true);
        GameFrame();
    }
}

TEST_F(TutorialStepTest, AnyMoveUnderAnActionIsUndone)
{
    gcWindow_TutorialStep& step = OpenStep(R"(<action value="use_hint"/>)");
    // Both cells are filled and the move is right, yet it is undone, because this step waits for
    // an action and not for a move.
    PlayerMove({0, 0}, {1, 0});
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_FALSE(IsOpenCell(0, 0));
    EXPECT_TRUE(step.GetErrorImage()->IsVisible());
    EXPECT_TRUE(director.shown.empty());
}

TEST_F(TutorialStepTest, UntilTheFinishEveryRightMoveCountsAndAWrongOneIsUndone)
{
    // This action is the exception among the actions: the player has to solve the level, so right
    // moves stay and only wrong ones are undone.
    OpenStep(R"(<action value="level_did_complete"/>)");
    PlayerMove({0, 0}, {1, 0});
    EXPECT_TRUE(IsOpenCell(1, 0));
    PlayerMove({2, 0}, {2, 0});
    EXPECT_FALSE(IsOpenCell(2, 0));
    EXPECT_EQ(UndoCount(), 1);
    // The event is sent by hand, so the board need not be solved for the step to advance.
    dispatcher.Dispatch(6);
    EXPECT_EQ(director.shown, (std::vector<int32_t>{1}));
}

TEST_F(TutorialStepTest, AStepWithoutGoalIgnoresMovesAndWaitsForItsButton)
{
    gcWindow_TutorialStep& step = OpenStep("");
    // A wrong move on the empty cell. With no goal to protect, the step leaves it open.
    PlayerMove({2, 0}, {2, 0});
    PlayerMove({0, 0}, {0, 0});
    EXPECT_TRUE(IsOpenCell(2, 0));
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(director.shown.empty());
    // The settings name 4 as the next button, so other ids must not advance the step.
    step.OnButton(5); // a label, not the button
    EXPECT_TRUE(director.shown.empty());
    step.OnButton(4);
    EXPECT_EQ(director.shown, (std::vector<int32_t>{1}));
}

TEST_F(TutorialStepTest, TheErrorPictureFlashesToTheEndColourAndBack)
{
    gcWindow_TutorialStep& step = OpenStep(R"(<action value="use_hint"/>)");
    GameFrames(2);
    step.FlashError();
    // Takes a first sample before any frame has run, then one after each of nine frames, ten in
    // all.
    std::vector<uint32_t> alpha{ErrorColour(step) >> 24};
    for (int frame = 0; frame < 9; ++frame) {
        GameFrame(0.1f);
        alpha.push_back(ErrorColour(step) >> 24);
    }
    // Up over 0.3 s, down over 0.3 s, each frame a third of the way; the colour stays.
    EXPECT_EQ(alpha, (std::vector<uint32_t>{0x00, 0x00, 0x55, 0xAA, 0xFF, 0xAA, 0x55, 0x00, 0x00,
                                            0x00}));
    // Start and end colour differ in alpha only, so red, green and blue hold still throughout the
    // flash.
    EXPECT_EQ(ErrorColour(step) & 0x00FFFFFFu, 0x00E76F51u);
    EXPECT_TRUE(step.GetErrorImage()->IsVisible());
}

TEST_F(TutorialStepTest, ADelayedStartMessageRunsHalfASecondAfterTheShow)
{
    OpenStep("", R"(<messages_start><m value="windows::now"/><m value="windows::later" delay="0.5"/></messages_start>)");
    EXPECT_EQ(screens.commands, (std::vector<std::string>{"windows::now"}));
    // Four frames make 0.4 s, short of the 0.5 s delay; two more make 0.6 s, past it. The message
    // without delay has already run during the opening.
    GameFrames(4);
    EXPECT_EQ(screens.commands.size(), 1u);
    GameFrames(2);
    EXPECT_EQ(screens.commands, (std::vector<std::string>{"windows::now", "windows::later"}));
}

TEST_F(TutorialStepTest, ANewShowingDropsTheDelayedMessagesOfTheLast)
{
    gcWindow_TutorialStep& step =
        OpenStep("", R"(<messages_start><m value="windows::later" delay="0.5"/></messages_start>)");
    GameFrame();
    // The delayed message is still pending here, as only about 0.1 s has passed.
    step.Hide(true);
    GameFrames(2);
    ASSERT_FALSE(step.IsOpen());
    ASSERT_NE(windows.Open(step.GetName()), nullptr);
    // One second is long enough for both showings' messages. A single entry proves that the first
    // one was dropped; had it survived, there would be two.
    GameFrames(10);
    EXPECT_EQ(screens.commands, (std::vector<std::string>{"windows::later"}));
}

TEST_F(TutorialStepTest, AskedAgainItRunsItsEndsAndStartsAndForgetsItsProgress)
{
    gcWindow_TutorialStep& step = OpenStep(
        R"(<elements value="0 0|1 0"/>)",
        R"(<messages_start><m value="windows::start"/></messages_start><messages_end><m value="windows::end"/></messages_end>)");
    PlayerMove({0, 0}, {0, 0});
    PlayerMove({2, 0}, {2, 0});
    ASSERT_EQ(step.GetRemainingCells().size(), 1u);
    ASSERT_TRUE(step.GetErrorImage()->IsVisible());
    // Drops the start message of the opening and the undo of the wrong move, so that only the
    // commands of the repeat remain.
    screens.commands.clear();

    step.RunStartMessages();
    // On a step already showing, the end messages run before the start messages, closing the old
    // round before the new one begins.
    EXPECT_EQ(screens.commands, (std::vector<std::string>{"windows::end", "windows::start"}));
    EXPECT_EQ(step.GetRemainingCells().size(), 2u);
    EXPECT_FALSE(step.GetErrorImage()->IsVisible());
}

TEST_F(TutorialStepTest, AStepThatIsNoLongerCurrentHearsNothing)
{
    gcWindow_TutorialStep& step = OpenStep(R"(<action value="use_hint"/>)");
    director.current = nullptr; // the manager has moved on; the hide has not ended yet
    // The step must still be registered here; otherwise its silence would prove nothing about the
    // check for the current step.
    ASSERT_TRUE(step.IsListening());
    PlayerMove({0, 0}, {0, 0});
    dispatcher.Dispatch(24);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(IsOpenCell(0, 0));
    EXPECT_TRUE(director.shown.empty());
}

TEST_F(TutorialStepTest, ListensFromItsShowToTheEndOfItsHide)
{
    gcWindow_TutorialStep& step = MakeStep(StepXml("Listen", R"(<action value="use_reset"/>)"));
    EXPECT_FALSE(step.IsListening());
    ASSERT_NE(windows.Open("Listen"), nullptr);
    EXPECT_TRUE(step.IsListening());
    step.Hide(false);
    // Starting the hide is not enough to stop listening; that happens once the hide has ended,
    // within the next two frames.
    EXPECT_TRUE(step.IsListening());
    GameFrames(2);
    EXPECT_FALSE(step.IsListening());
    // Looks in the dispatcher's own list as well, since the step's flag alone would not show a
    // registration left behind. The list holds listener pointers, hence the cast.
    EXPECT_TRUE(dispatcher.GetListeners().empty() ||
                std::find(dispatcher.GetListeners().begin(), dispatcher.GetListeners().end(),
                          static_cast<gListener*>(&step)) == dispatcher.GetListeners().end());
}

TEST(TutorialStepDestructionTest, AWindowDestroyedWhileListeningLeavesTheDispatcher)
{
    KCEventDispatcher dispatcher;
    TutorialScreenHost screens;
    gcScreenServices shared;
    shared.dispatcher = &dispatcher;
    screens.SetServices(shared);
    SetScreenHost(&screens);
    {
        // The window goes out of scope while open and without a Hide, so its destruction alone has
        // to take it off the list. The dispatcher and host are declared earlier and outlive it.
        gcWindow_TutorialStep step;
        step.Show(true);
        ASSERT_EQ(dispatcher.GetListeners().size(), 1u);
    }
    EXPECT_TRUE(dispatcher.GetListeners().empty());
    dispatcher.Dispatch(17); // would reach a destroyed window
    // The global host points to a local object and must be cleared before that object goes away.
    SetScreenHost(nullptr);
}

// --- leaving the tutorial for the first real level ---------------------------------------

class TutorialStartGameTest : public TutorialStepTest {
protected:
    // The fixture itself has no fade window, so a test decides by this call whether leaving the
    // tutorial goes through a fade.
    void AddFade()
    {
        pugi::xml_document fade;
        ASSERT_TRUE(fade.load_string(R"(<window _type="G_WINDOW_SIMPLE" _name="Fade_Transition")"
                                     R"( _typeOpen="SH_FADE" _typeClose="SH_FADE" _timeShow="0.3")"
                                     R"( _modal="1" _layer="100"><GUI/></window>)"));
        ASSERT_NE(windows.Adopt(CreateStandardWindow(fade)), nullptr);
    }
    std::string FirstRegularLevel() const
    {
        // The expected name is read from the pack data: the first level of the first regular pack,
        // not of the tutorial pack loaded in SetUp.
        return packs.GetPackList(KCPackManager::kPackList).front()->GetFirstLevel().GetText("name");
    }
};

TEST_F(TutorialStartGameTest, WithTheFadeTheLevelStartsOnceTheScreenIsCovered)
{
    AddFade();
    gcWindow_TutorialStep& step = OpenStep("");
    step.OnButton(6);
    KCWindow* fade = windows.FindOpenWindow("Fade_Transition");
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(screens.started.empty());
    // Half a second covers the fade's 0.3 s opening, so the level has been started by then and
    // exactly once.
    GameFrames(5);
    EXPECT_EQ(screens.started, (std::vector<std::string>{FirstRegularLevel()}));
    EXPECT_EQ(director.closed, 1);
    // A callback left on the fade would start the level again the next time it is shown.
    EXPECT_FALSE(fade->showEndCallback.IsSet());
    GameFrames(5);
    EXPECT_EQ(windows.FindOpenWindow("Fade_Transition"), nullptr);
}

TEST_F(TutorialStartGameTest, WithoutTheFadeTheLevelStartsAtOnce)
{
    gcWindow_TutorialStep& step = OpenStep("");
    step.OnButton(6);
    EXPECT_EQ(screens.started, (std::vector<std::string>{FirstRegularLevel()}));
    EXPECT_EQ(director.closed, 1);
    EXPECT_EQ(screens.levelsShown + screens.packsShown, 0);
}

TEST_F(TutorialStartGameTest, AFailedStartShowsTheLevelListAndNoPackThePackList)
{
    gcWindow_TutorialStep& step = OpenStep("");
    screens.startSucceeds = false;
    step.OnButton(6);
    EXPECT_EQ(screens.levelsShown, 1);

    KCPackManager empty;
    // Copies the current services and swaps only the packs, so windows and dispatcher stay as they
    // were.
    gcScreenServices shared = screens.Services();
    shared.packs = &empty;
    screens.SetServices(shared);
    // Closing the tutorial clears the director's current step, so it is set again before the
    // second press.
    director.current = &step;
    step.OnButton(6);
    EXPECT_EQ(screens.packsShown, 1);
    // Still the one attempt from the first press: without a pack there is no level to try.
    EXPECT_EQ(screens.started.size(), 1u);
}

} // namespace
} // namespace KAV::testing
