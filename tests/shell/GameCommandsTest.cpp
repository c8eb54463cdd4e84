/*
 * Drives a loaded game the way a player or the window data would, through command strings,
 * dispatched events, mouse input and frames, and checks the windows and level state that follow.
 * Tests first call Load(), and most then make a player current, since the level start and the
 * options depend on one. Windows open and close over several updates, so many checks come only
 * after a number of frames. Those frames have a fixed length, which makes animation and countdown
 * results repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/KCEventDispatcher.h"
#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindow_Confirm.h"
#include "engine/gui/KCWindow_Simple.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/services/KCPack.h"
#include "engine/window/KCInputState.h"
#include "game/shell/gcConfig.h"
#include "tests/shell/GameFixture.h"

namespace KAV {
namespace {

class GameCommandsTest : public testing::GameFixture {
protected:
    // Each update gets a step of 0.1 seconds, set anew before the call, so Frames(10) stands for
    // one second of play.
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            g_frameDelta = 0.1f;
            (void)game->Update();
        }
    }
    // Gives the window manager a plain window under a name that the game looks up. Ownership
    // passes to the manager.
    void AddWindow(const std::string& name)
    {
        auto window = std::make_unique<KCWindow_Simple>();
        window->SetName(name);
        (void)windows().Adopt(std::move(window));
    }
    // The level intro holds a started level paused until the player closes it.
    void CloseLevelIntro()
    {
        // Does nothing to the window if no intro is open, so the helper can be called after any
        // level start.
        if (KCWindow* intro = windows().FindOpenWindow("GP_Start"))
            intro->OnButton(1);
        // The window needs some frames to leave after its button is pressed. The limit of 20 turns
        // a window that never closes into a failed assertion instead of an endless loop.
        for (int frame = 0; frame < 20 && IsOpen("GP_Start"); ++frame)
            Frames(1);
        g_frameDelta = 0.0f;
        ASSERT_FALSE(IsOpen("GP_Start"));
    }
    std::vector<std::string> OpenNames()
    {
        std::vector<std::string> names;
        for (const KCWindow* window : windows().GetOpenStack())
            names.push_back(window->GetName());
        return names;
    }
    // Plays one full click at a point. The position is set before the move is reported, and the
    // key state before each button call, so that handlers reading the shared input state see the
    // same thing as the call tells them. The key ends at 0, ready for the next click.
    void Click(int x, int y)
    {
        g_mousePos[0] = x;
        g_mousePos[1] = y;
        (void)game->OnMouseMove();
        g_input->keys[MOUSE_LEFT] = 1; // went down in this pass
        (void)game->OnButtonDown(MOUSE_LEFT);
        g_input->keys[MOUSE_LEFT] = 255; // went up
        (void)game->OnButtonUp(MOUSE_LEFT);
        g_input->keys[MOUSE_LEFT] = 0;
    }
    // The callback carries only an integer, so the address of the test's vector travels in it and
    // is cast back here. That vector has to live until the callback is cleared.
    static void Record(intptr_t list, std::string report)
    {
        reinterpret_cast<std::vector<std::string>*>(list)->push_back(std::move(report));
    }
};

// --- commands ------------------------------------------------------------------------------

TEST_F(GameCommandsTest, CommandsWithoutATargetVerbOrNameDoNothing)
{
    Load();
    AddPlayer();
    ASSERT_TRUE(game->StartLevel("pack02.001"));
    CloseLevelIntro();
    const std::vector<std::string> before = OpenNames();
    // The list covers a missing verb, a missing name, an unknown verb and an unknown target.
    // Comparing the whole stack and the pause state after each one shows that no part of a broken
    // command is carried out.
    for (const char* command : {"", "gameplay", "gameplay::", "windows", "windows::open",
                                "windows::open::", "windows::close", "windows::shut::Title",
                                "foo::open::Title", "windows::close::Title"}) {
        game->ExecuteCommand(command);
        EXPECT_EQ(OpenNames(), before) << command;
        EXPECT_FALSE(game->Gameplay().IsPaused()) << command;
    }
}

TEST_F(GameCommandsTest, WindowsCommandsOpenAndCloseByNameAndGameplayCommandsReachTheLevel)
{
    Load();
    AddPlayer();
    game->ExecuteCommand("windows::open::Title");
    EXPECT_TRUE(IsOpen("Title"));
    // Opening a window that is already open must not add it again, so the stack still holds just
    // two names.
    game->ExecuteCommand("windows::open::Title");
    // The title brings its greeting with it.
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Title_Top", "Title"}));
    game->ExecuteCommand("windows::close::Title");
    // Closing takes time, and the window counts as open until it has left the stack.
    Frames(10);
    EXPECT_FALSE(IsOpen("Title"));

    ASSERT_TRUE(game->StartLevel("pack02.001"));
    game->ExecuteCommand("gameplay::pause");
    EXPECT_TRUE(game->Gameplay().IsPaused());
    game->ExecuteCommand("gameplay::resume");
    EXPECT_FALSE(game->Gameplay().IsPaused());
}

// --- the level start -------------------------------------------------------------------------

TEST_F(GameCommandsTest, TheVeryFirstLevelAsksAboutTheTutorialAndPausesMeanwhile)
{
    Load();
    AddPlayer();
    ASSERT_TRUE(game->ShouldOfferTutorial() == false);
    ASSERT_TRUE(game->StartLevel("pack01.001"));
    EXPECT_TRUE(game->ShouldOfferTutorial());
    EXPECT_TRUE(IsOpen("GP_Tutorial_Question"));
    EXPECT_TRUE(game->Gameplay().IsPaused());

    // No: the level goes on after its intro.
    game->OnTutorialQuestionAnswer(-1);
    // The intro opens in the update after the answer, not inside the answer call, so one frame has
    // to run first.
    Frames(1);
    EXPECT_TRUE(IsOpen("GP_Start"));
    CloseLevelIntro();
    EXPECT_FALSE(game->Gameplay().IsPaused());
    EXPECT_TRUE(game->Gameplay().IsLoaded());

    // Yes: the level makes way for the tutorial packs.
    ASSERT_TRUE(game->StartLevel("pack01.001"));
    game->OnTutorialQuestionAnswer(1);
    EXPECT_FALSE(game->Gameplay().IsLoaded());
    EXPECT_TRUE(IsOpen("Back"));
}

TEST_F(GameCommandsTest, OnlyTheFirstLevelOfTheFirstPackWithoutTutorialProgressAsks)
{
    Load();
    AddPlayer();
    // Three starts that must not ask: the wrong level of the right pack, the first level of
    // another pack, and a tutorial level.
    ASSERT_TRUE(game->StartLevel("pack01.002"));
    EXPECT_FALSE(game->ShouldOfferTutorial());
    ASSERT_TRUE(game->StartLevel("pack02.001"));
    EXPECT_FALSE(game->ShouldOfferTutorial());
    ASSERT_TRUE(game->StartLevel("tutorial01.001"));
    EXPECT_FALSE(game->ShouldOfferTutorial());

    KCPackManager& packs = services().packManager;
    const KCPack& tutorial = *packs.GetPackList(KCPackManager::kTutorialList).front();
    // One star on the first tutorial level counts as progress. With it, pack01.001 no longer asks,
    // although it does for a new player.
    tutorial.GetLevels().front()->properties.SetInt("stars", 1);
    ASSERT_TRUE(game->StartLevel("pack01.001"));
    EXPECT_FALSE(game->ShouldOfferTutorial());
    EXPECT_FALSE(IsOpen("GP_Tutorial_Question"));
    EXPECT_FALSE(game->Gameplay().IsPaused());

    // No packs at all (or no current one): nothing to offer, nothing to crash on.
    packs.UnloadAll();
    packs.currentPack = nullptr;
    EXPECT_FALSE(game->ShouldOfferTutorial());
}

TEST_F(GameCommandsTest, AQuestionWindowThatIsNoConfirmWindowIsNotAskedAndTheLevelRuns)
{
    Load();
    AddPlayer();
    windows().DestroyAllWindows();
    // With the real windows destroyed, the name belongs to a KCWindow_Simple, which cannot take
    // the answer. Pausing for it would leave the level stuck. The real intro is gone too, so
    // nothing else holds the level.
    AddWindow("GP_Tutorial_Question");
    ASSERT_TRUE(game->StartLevel("pack01.001"));
    EXPECT_FALSE(IsOpen("GP_Tutorial_Question"));
    EXPECT_FALSE(game->Gameplay().IsPaused());
}

TEST_F(GameCommandsTest, TheLevelStartWindowJoinsTheQueue)
{
    Load();
    AddPlayer();
    AddWindow("GP_Start");
    AddWindow("Earlier");
    (void)windows().Enqueue("Earlier");
    ASSERT_TRUE(game->StartLevel("pack02.001"));
    // The queue was emptied first, so the level start opens at once.
    EXPECT_TRUE(IsOpen("GP_Start"));
    // An open window stays at the front of the queue while it is shown, so the size is one, not
    // zero.
    ASSERT_EQ(windows().GetQueue().size(), 1u);
    EXPECT_EQ(windows().GetQueue().front()->GetName(), "GP_Start");
}

// --- the list screens ------------------------------------------------------------------------

TEST_F(GameCommandsTest, TheListScreensLeaveTheLevelAndBringTheBackdrop)
{
    Load();
    AddPlayer();
    AddWindow("Levels");
    AddWindow("Level_Title");
    ASSERT_TRUE(game->StartLevel("pack02.001"));
    game->ShowLevels(true);
    Frames(1);
    EXPECT_FALSE(game->Gameplay().IsLoaded());
    EXPECT_TRUE(IsOpen("Back"));
    EXPECT_TRUE(IsOpen("Levels"));
    EXPECT_TRUE(IsOpen("Level_Title"));
    game->ShowTrophies();
    Frames(10);
    EXPECT_FALSE(IsOpen("Levels"));
    // Four windows leaving at one a frame need four frames, so the six below leave some room.
    game->HideMenuBars();
    // The backdrop and the three bars leave the stack one a frame.
    Frames(6);
    EXPECT_FALSE(IsOpen("Back"));
}

// --- events ----------------------------------------------------------------------------------

TEST_F(GameCommandsTest, TheOptionsEventsSetVolumesTheModeAndTheCursor)
{
    Load();
    gcPlayer& player = AddPlayer();
    player.sound_volume = 0.3f;
    player.music_volume = 0.6f;
    player.game_cursor = false;
    KCEventDispatcher& events = services().eventDispatcher;
    // Changing the player's fields has no effect by itself; the event makes the game read them
    // from the current player and apply them.
    events.Dispatch(gcGame::kEventSoundVolume);
    events.Dispatch(gcGame::kEventMusicVolume);
    EXPECT_FLOAT_EQ(services().soundLibrary.FindGroup("sounds")->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(services().soundLibrary.FindGroup("music")->Volume(), 0.6f);

    events.Dispatch(gcGame::kEventCursor);
    // A positive counter means the system cursor is shown, a negative one that it is hidden and
    // the game draws its own. The checks are bounds because the exact count depends on earlier
    // show and hide calls.
    EXPECT_GE(engine.platform.CursorCounter(), 1);
    EXPECT_FALSE(game->IsCursorEnabled());
    player.game_cursor = true;
    events.Dispatch(gcGame::kEventCursor);
    EXPECT_LE(engine.platform.CursorCounter(), -2);
    EXPECT_TRUE(game->IsCursorEnabled());

    // This event takes its value from the configuration, unlike the volume and cursor events,
    // which use the player.
    config.SetFullscreenSetting(true);
    events.Dispatch(gcGame::kEventFullscreen);
    EXPECT_TRUE(g_engine->fullscreen);
}

// Keeps every announcement in order, with keys and values at matching positions. The number is
// read during the call, so later changes to the property do not alter the record, and a null
// property is stored as -1.
class StatisticListener : public gListener {
public:
    void OnChanged(std::string key, const KCProperty* property)
    {
        keys.push_back(key);
        values.push_back(property ? property->GetInt() : -1);
    }
    std::vector<std::string> keys;
    std::vector<int32_t> values;
};

TEST_F(GameCommandsTest, EveryChangeOfTheCurrentPlayersStatisticsIsAnnounced)
{
    Load();
    gcPlayer& player = AddPlayer();
    StatisticListener listener;
    listener.SetHandler(gcGame::kEventStatisticChanged,
                        PropertyClosure::Bind<&StatisticListener::OnChanged>(&listener));
    services().eventDispatcher.AddListener(&listener);
    player.AddStatistic("money", 5);
    // The listener is a local object, so it must leave the dispatcher before the test ends.
    services().eventDispatcher.RemoveListener(&listener);
    ASSERT_FALSE(listener.keys.empty());
    EXPECT_EQ(listener.keys.front(), "money");
    // The announcement carries the new total, not the amount added: a new player starts with 100,
    // and 100 + 5 = 105.
    EXPECT_EQ(listener.values.front(), 105);
}

// --- the frame -------------------------------------------------------------------------------

TEST_F(GameCommandsTest, WhilePurchasingOnlyThePurchaseAnimationRunsAndInputIsIgnored)
{
    Load();
    AddPlayer();
    std::vector<std::string> reports;
    windows().reportCallback.Set(reinterpret_cast<intptr_t>(&reports), &GameCommandsTest::Record);
    ASSERT_TRUE(game->StartLevel("pack01.001"));
    // The click below uses fixed screen coordinates, so the question has to be in its final place
    // first.
    Frames(6); // the question has slid in
    const float levelTime = game->Gameplay().LevelTime();

    game->OnPurchaseStarted();
    ASSERT_TRUE(game->IsPurchaseInProgress());
    Click(412, 464); // the question's yes
    Frames(3);
    EXPECT_TRUE(IsOpen("GP_Tutorial_Question"));
    // A report joins the word click, the window's name and the button's number. The same click is
    // counted 0 times here and once after the purchase, which shows that the point was right and
    // the purchase blocked it.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "click.GP_Tutorial_Question.3"), 0);
    EXPECT_FLOAT_EQ(game->Gameplay().LevelTime(), levelTime);

    game->OnPurchaseFinished(nullptr, true);
    // Without a success the failure notice comes first.
    ASSERT_TRUE(IsOpen("purchase_fail"));
    // The notice has to be out of the way, or the second click would not reach the question
    // beneath it.
    windows().FindOpenWindow("purchase_fail")->Hide(true);
    Frames(2);
    Click(412, 464);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "click.GP_Tutorial_Question.3"), 1);
    // The vector is gone before TearDown shuts the game down, so the callback must let go of it
    // here.
    windows().reportCallback.Clear();
}

TEST_F(GameCommandsTest, AHeartCountdownThatPassesZeroRefillsInThatFrame)
{
    Load();
    gcPlayer& player = AddPlayer();
    int64_t now = 1000000;
    player.health.clock = [&now] { return now; };
    ASSERT_TRUE(player.health.LoseHeart());
    ASSERT_TRUE(player.health.increment);
    const int32_t count = player.health.count;
    // The clock already says that the heart is due, but the countdown decides when this is
    // noticed. From 0.15 the first frame leaves about 0.05 and changes nothing; the second passes
    // zero and must refill at once, not a frame later.
    now += player.health.time_refill_heart;
    player.health.countdown = 0.15;
    Frames(1);
    EXPECT_EQ(player.health.count, count);
    Frames(1);
    EXPECT_EQ(player.health.count, count + 1);
    EXPECT_FALSE(player.health.increment);
}

} // namespace
} // namespace KAV
