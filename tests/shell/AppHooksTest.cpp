/*
 * Runs the hooks the engine calls, from loading through play to shutdown, against a null engine,
 * the built resources and a temporary user folder. A loader screen lets a worker do the loading
 * while AppOnFrame is called; when both are done the phase goes from 0 to 1, which is the
 * hand-over. What a hook does depends on that phase and on whether the services still exist, so
 * the tests call the same hooks before, after and once the services are gone. Saved files, group
 * volumes, open windows and message boxes show the effects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/KCEngine.h"
#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/gui/KCWindow_Simple.h"
#include "engine/platform/FatalLoadError.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/resources/KCResource.h"
#include "engine/resources/KCResourceManager.h"
#include "game/shell/AppHooks.h"
#include "game/shell/AppStartup.h"
#include "game/shell/ApplicationId.h"
#include "game/shell/gcConfig.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcLoaderScreen.h"
#include "game/shell/gcServices.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/NullEngine.h"

namespace KAV {
namespace {

// The worker of a load that went well, without doing any of it.
int32_t LoadedWorker(KC_LOADER* loader)
{
    loader->SetProgress(100);
    return 1;
}

// The hooks read the program's own configuration object, as the engine calls them.
class AppHooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(engine.Start(), -108);
        // Set before AppInit so that saves land in the temporary folder and not in the real
        // user's.
        engine.platform.SetUserDataFolder(user.Path() + "share");
        resources = std::make_unique<testing::RepositoryScope>(root);
        // Archives are opened with the application's identifier, so it has to be in place before
        // anything is loaded from them.
        g_resources->SetArchivePassword(std::string(kApplicationId));
        // The phase is a global that outlives a test; without the reset a test could begin already
        // handed over.
        AppResetPhase();
        ASSERT_TRUE(AppInit(config, root));
        // No main loop runs here, so the flag is raised by hand; the tests then see which hooks
        // lower it.
        g_engine->runFlag = true;
    }
    void TearDown() override
    {
        AppResetPhase();
        // Some tests shut the application down themselves, and then the services are already gone.
        // The repository is released last, after the services that use its resources.
        if (config.services)
            AppShutdown(config);
        resources.reset();
    }

    void StartLoading(KC_LOADER::Worker worker)
    {
        windows().BeginLoading();
        // The pointer is a global the hooks work with; the hand-over sets it back to null.
        AppLoaderScreen = new gcLoaderScreen(worker, &windows(), root);
        ASSERT_TRUE(AppLoaderScreen->Start());
    }
    // Frames of a tenth of a second until the hand-over, at most `limit` of them.
    void FramesUntilHandOver(int limit = 100)
    {
        // Waiting for the worker in each round takes its real speed out of the test, so just the
        // screen's own timing uses up frames. The limit of 100 frames, or ten seconds of game
        // time, turns a load that never ends into a failure instead of a hang.
        for (int frame = 0; frame < limit && AppPhase == 0; ++frame) {
            if (AppLoaderScreen)
                AppLoaderScreen->WaitForWorker();
            g_frameDelta = 0.1f;
            (void)AppOnFrame(0);
        }
        ASSERT_EQ(AppPhase, 1);
    }
    // Loads the shipped data and hands over.
    void LoadAndHandOver()
    {
        StartLoading(LoaderWork);
        FramesUntilHandOver();
    }
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            g_frameDelta = 0.1f;
            (void)AppOnFrame(0);
        }
    }
    // A plain window for the names the shipped data does not have yet.
    void AddWindow(const std::string& name)
    {
        auto window = std::make_unique<KCWindow_Simple>();
        window->SetName(name);
        (void)windows().Adopt(std::move(window));
    }
    [[nodiscard]] bool UserFileExists(const std::string& name) const
    {
        // The path below "share" is made of the company and product folder names.
        return user.Exists("share/KavGames/Nonograms/" + name);
    }
    [[nodiscard]] float GroupVolume(const char* name) const
    {
        // The group is used without a check, so the name must be one the loaded sound library has.
        return config.services->soundLibrary.FindGroup(name)->Volume();
    }

    KCWindowManager& windows() { return config.services->windowManager; }
    gcGame& game() { return *AppGame(); }

    const std::string root = KAV_BUILD_RESOURCES_DIR "/";
    testing::NullEngine engine;
    testing::TempRoot user;
    std::unique_ptr<testing::RepositoryScope> resources;
    gcConfig& config = gcConfig::Instance();
};

// --- the hand-over ---------------------------------------------------------------------------

TEST_F(AppHooksTest, ALoadThatWentWellHandsOverOnce)
{
    StartLoading(LoadedWorker);
    FramesUntilHandOver();
    EXPECT_EQ(AppLoaderScreen, nullptr);
    EXPECT_EQ(engine.platform.Title(), L"Nonograms");
    EXPECT_TRUE(g_engine->runFlag);
    EXPECT_FALSE(AppLoadFailed());

    // The hand-over sets the title, so an emptied title is a marker: it would be filled again if
    // the hand-over ran twice.
    engine.platform.SetWindowTitle(L"");
    Frames(3);
    EXPECT_EQ(engine.platform.Title(), L"") << "the hand-over ran again";
}

TEST_F(AppHooksTest, TheShippedDataFadesIntoTheTitleWithTheMusicAndTheGameCursor)
{
    LoadAndHandOver();
    EXPECT_NE(windows().FindOpenWindow("Title"), nullptr);
    EXPECT_TRUE(game().IsLoaded());
    KCSoundLibrary& sounds = config.services->soundLibrary;
    EXPECT_TRUE(sounds.PlaylistEnabled());
    EXPECT_FLOAT_EQ(sounds.PlaylistInterval(), 2.5f);
    EXPECT_NE(sounds.FindGroup("music")->CurrentEntry(), nullptr);
    // Without a player the template's choice holds: the game draws its own cursor.
    EXPECT_LE(engine.platform.CursorCounter(), -2);
    EXPECT_TRUE(game().IsCursorEnabled());
    // The fade that covered the hand-over goes away over the title.
    Frames(5);
    EXPECT_EQ(windows().FindOpenWindow("Fade_Transition"), nullptr);
}

TEST_F(AppHooksTest, WhatLoadingReadAndNoWindowKeptIsFreedAtTheHandOver)
{
    LoadAndHandOver();
    // The labels of the menus read their font descriptions and keep only the glyphs; the
    // loading screen's logo is its own.
    for (const char* done : {"data/share/font sans_16.xml", "data/share/font sans_bold_24.xml",
                             "data/share/image/loading logo.png"}) {
        // The entry stays known to the repository after its data is freed, so it must be found and
        // yet not be loaded.
        const KCResource* entry = g_resources->Find(done);
        ASSERT_NE(entry, nullptr) << done;
        EXPECT_FALSE(entry->loaded) << done << " is still held after the hand-over";
    }
    // What the title shows stays.
    const KCResource* backdrop = g_resources->Find("data/share/main/windows screen_background.png");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->loaded);
}

TEST_F(AppHooksTest, AFailedLoadShowsItsBoxOnTheMainThreadEndsTheRunAndSavesNothing)
{
    // Changed after AppInit has read the edition and before the worker uses it, so it is the load
    // that fails and not the start.
    config.edition.SetText("trophies", "data/share/main/other nosuch.xml");
    // A failed load reaches phase 1 as well; the failure shows in the box, the run flag and
    // AppLoadFailed.
    LoadAndHandOver();
    ASSERT_FALSE(engine.platform.Boxes().empty());
    EXPECT_EQ(engine.platform.Boxes().back().caption, "data/share/main/other nosuch.xml");
    EXPECT_EQ(engine.platform.Boxes().back().text,
              FatalLoadErrorText("data/share/main/other nosuch.xml"));
    EXPECT_FALSE(g_engine->runFlag);
    EXPECT_TRUE(AppLoadFailed());
    EXPECT_FALSE(game().IsLoaded());

    // Neither a direct save nor the one made at shutdown may write here, since a game that never
    // loaded would replace the player's files with empty state.
    game().SaveGameState();
    AppShutdown(config);
    EXPECT_FALSE(UserFileExists("players.xml"));
    EXPECT_FALSE(UserFileExists("game.xml"));
}

TEST_F(AppHooksTest, APressDuringLoadingSkipsTheSplashAndReachesNoWindow)
{
    StartLoading(LoaderWork);
    // The worker is finished first, so the change of splash below comes from the press alone.
    AppLoaderScreen->WaitForWorker();
    ASSERT_EQ(AppLoaderScreen->SplashIndex(), 0);
    (void)AppOnButtonDown(1);
    EXPECT_EQ(AppLoaderScreen->SplashIndex(), 1);
    (void)AppOnButtonUp(1);
    (void)AppOnMouseMove(0);
    EXPECT_EQ(AppPhase, 0);
}

// --- focus ---------------------------------------------------------------------------------

TEST_F(AppHooksTest, FocusChangesWhileLoadingLeaveTheGameAlone)
{
    StartLoading(LoaderWork);
    AppLoaderScreen->WaitForWorker();
    // Before the hand-over both focus hooks return 1 and do nothing; once the game runs they
    // return 0.
    EXPECT_EQ(AppOnDeactivate(0), 1);
    EXPECT_EQ(AppOnActivate(0), 1);
    EXPECT_FALSE(UserFileExists("players.xml"));
    EXPECT_GT(GroupVolume("music"), 0.0f);
}

TEST_F(AppHooksTest, FocusLostPausesOnlyALevelStillBeingPlayedThenSavesAndMutes)
{
    LoadAndHandOver();
    AddWindow("GP_Menu");
    (void)game().CreatePlayer(L"Tester");
    // prepare brings the started level into the state under test; menuOpens tells whether losing
    // focus then opens the pause menu.
    struct Case {
        const char* name;
        void (*prepare)(gcGameplay&);
        bool menuOpens;
    };
    const Case cases[] = {
        {"running", [](gcGameplay&) {}, true},
        {"paused", [](gcGameplay& gameplay) { gameplay.Pause(); }, false},
        {"won", [](gcGameplay& gameplay) { gameplay.Finish(true); }, false},
        {"lost", [](gcGameplay& gameplay) { gameplay.Finish(false); }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(game().StartLevel("pack02.001"));
        // The level runs once the player has closed its intro.
        if (KCWindow* intro = windows().FindOpenWindow("GP_Start"))
            intro->OnButton(1);
        // One second of game time for the intro to close; the check after it makes sure that the
        // level is really running.
        Frames(10);
        ASSERT_FALSE(windows().FindOpenWindow("GP_Start"));
        test.prepare(game().Gameplay());
        // Noted before the focus is lost, because a finished level may or may not count as paused.
        // The hook should add a pause in the running case alone.
        const bool wasPaused = game().Gameplay().IsPaused();
        // Files from earlier saves are removed, so those found below were written by this loss of
        // focus.
        std::filesystem::remove_all(user.Path() + "share");

        EXPECT_EQ(AppOnDeactivate(0), 0);
        EXPECT_EQ(windows().FindOpenWindow("GP_Menu") != nullptr, test.menuOpens);
        EXPECT_EQ(game().Gameplay().IsPaused(), wasPaused || test.menuOpens);
        EXPECT_TRUE(UserFileExists("players.xml"));
        EXPECT_TRUE(UserFileExists("game.xml"));
        EXPECT_FLOAT_EQ(GroupVolume("music"), 0.0f);
        EXPECT_FLOAT_EQ(GroupVolume("sounds"), 0.0f);

        // A second loss of focus finds the level paused and only saves again.
        std::filesystem::remove_all(user.Path() + "share");
        EXPECT_EQ(AppOnDeactivate(0), 0);
        EXPECT_TRUE(UserFileExists("players.xml"));
        // The menu is closed and given a frame to go, or the next case would find it open and
        // misread it as its own.
        if (KCWindow* menu = windows().FindOpenWindow("GP_Menu"))
            menu->Hide(true);
        Frames(1);
    }
}

TEST_F(AppHooksTest, FocusGainedRestoresThePlayersVolumesOrTheDefault)
{
    LoadAndHandOver();
    (void)AppOnDeactivate(0);
    // No player exists yet, so both groups come back at the default of 0.8.
    EXPECT_EQ(AppOnActivate(0), 0);
    EXPECT_FLOAT_EQ(GroupVolume("music"), 0.8f);
    EXPECT_FLOAT_EQ(GroupVolume("sounds"), 0.8f);

    // The created player becomes the current one, and regaining focus restores that player's two
    // volumes separately.
    gcPlayer* player = game().CreatePlayer(L"Tester");
    player->music_volume = 0.25f;
    player->sound_volume = 0.5f;
    (void)AppOnDeactivate(0);
    (void)AppOnActivate(0);
    EXPECT_FLOAT_EQ(GroupVolume("music"), 0.25f);
    EXPECT_FLOAT_EQ(GroupVolume("sounds"), 0.5f);
}

TEST_F(AppHooksTest, FocusHooksDoNothingOnceTheServicesAreGone)
{
    LoadAndHandOver();
    AppShutdown(config); // saves once more
    // Shutdown has just saved, so its files are cleared to show that the hooks write none.
    std::filesystem::remove_all(user.Path() + "share");
    EXPECT_EQ(AppOnDeactivate(0), 0);
    EXPECT_EQ(AppOnActivate(0), 0);
    EXPECT_FALSE(UserFileExists("players.xml"));
}

// The display is gone: a running game saves what a focus loss would, and nothing else moves,
// since the window, the renderer and the sound are beyond reach by then.
TEST_F(AppHooksTest, ALostDisplaySavesOnlyARunningGame)
{
    StartLoading(LoaderWork);
    AppLoaderScreen->WaitForWorker();
    // The result tells whether something was saved: 0 while loading and once the services are
    // gone, 1 for a running game.
    EXPECT_EQ(AppOnDisplayLost(0), 0) << "while loading";
    EXPECT_FALSE(UserFileExists("players.xml"));

    FramesUntilHandOver();
    (void)game().CreatePlayer(L"Tester");
    std::filesystem::remove_all(user.Path() + "share");
    // An unchanged number of open windows shows that no pause menu was opened, unlike on a loss of
    // focus.
    const size_t openWindows = windows().GetOpenStack().size();
    EXPECT_EQ(AppOnDisplayLost(0), 1);
    EXPECT_TRUE(UserFileExists("players.xml"));
    EXPECT_TRUE(UserFileExists("game.xml"));
    EXPECT_EQ(windows().GetOpenStack().size(), openWindows);
    EXPECT_GT(GroupVolume("music"), 0.0f) << "the sound was touched";
    EXPECT_TRUE(engine.platform.Boxes().empty());

    AppShutdown(config);
    std::filesystem::remove_all(user.Path() + "share");
    EXPECT_EQ(AppOnDisplayLost(0), 0) << "with the services gone";
    EXPECT_FALSE(UserFileExists("players.xml"));
}

TEST_F(AppHooksTest, ACloseRequestEndsTheLoop)
{
    EXPECT_EQ(AppOnQuitRequest(0), 1);
    // SetUp raised the flag, so it is this hook that lowered it.
    EXPECT_FALSE(g_engine->runFlag);
}

} // namespace
} // namespace KAV
