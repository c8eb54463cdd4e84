/*
 * Checks how the game loads, shuts down and reports what it could not load. The first tests use
 * the ready-made fixture, whose SetUp has already run AppInit, and differ in how they go on to
 * load. MissingFileTest works on a copy of the data and leaves AppInit to each test, so files can
 * be changed beforehand. Failures surface in two places: AppInit returns false and shows a box,
 * while the game's Init returns false and keeps the name in FailedResource().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/gui/KCWindow.h"
#include "engine/platform/FatalLoadError.h"
#include "engine/render/KCRenderer.h"
#include "game/shell/AppStartup.h"
#include "game/shell/ApplicationId.h"
#include "game/shell/gcConfig.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcServices.h"
#include "tests/shell/GameFixture.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/NullEngine.h"

namespace KAV {
namespace {

using GameLoadTest = testing::GameFixture;

TEST_F(GameLoadTest, APlayerChosenOnTheLoaderThreadLeavesCursorAndVideoModeAlone)
{
    // The file is written after AppInit but before Init, which reads it and makes Ann the current
    // player.
    user.Write("share/KavGames/Nonograms/players.xml",
               "<Players current=\"Ann\"><player name=\"Ann\" sound_volume=\"0.5\" "
               "music_volume=\"0.5\" game_cursor=\"false\"/></Players>");
    const int cursor = engine.platform.CursorCounter();
    const int placements = engine.platform.Placements();
    bool loaded = false;
    // The result is stored by the thread and asserted only after the join, so the main thread
    // never reads it while it is being written.
    std::thread loader([this, &loaded] { loaded = game->Init(); });
    loader.join();
    ASSERT_TRUE(loaded);
    ASSERT_NE(services().playerManager.GetCurrentPlayer(), nullptr);
    EXPECT_EQ(engine.platform.CursorCounter(), cursor);
    EXPECT_EQ(engine.platform.Placements(), placements);
    // The choice is already recorded at this point, although the platform's cursor counter has not
    // moved. Only ShowChosenCursor passes it on to the platform.
    EXPECT_FALSE(game->IsCursorEnabled());

    // The hand-over, on the main thread, shows the system cursor the player chose.
    game->ShowChosenCursor();
    EXPECT_GE(engine.platform.CursorCounter(), 1);
}

TEST_F(GameLoadTest, ShutdownAfterPlayingLeavesNothingLoaded)
{
    Load();
    AddPlayer();
    ASSERT_TRUE(game->StartLevel("pack02.001"));
    (void)game->Update();
    EXPECT_EQ(config.GetTrophyManager(), &services().trophyManager);
    // TearDown calls AppShutdown again on the same configuration, so a second call has to be
    // harmless.
    AppShutdown(config);
    EXPECT_EQ(config.GetTrophyManager(), nullptr);
    EXPECT_EQ(g_resources->GroupCount(), 0);
    EXPECT_EQ(g_resources->MainEntryCount(), 0u);
    // Only the renderer's own default texture is left.
    EXPECT_EQ(g_renderer->TextureCount(), 1u);
    // The game object outlives the services.
    EXPECT_NE(game, nullptr);
    // The test writes neither file itself, so finding them shows that the game saved both under
    // the user's folder.
    EXPECT_TRUE(user.Exists("share/KavGames/Nonograms/players.xml"));
    EXPECT_TRUE(user.Exists("share/KavGames/Nonograms/game.xml"));
}

TEST_F(GameLoadTest, EveryClickSoundOfTheWindowsIsAnEffectOfTheSoundsGroup)
{
    Load();
    KCSoundGroup* effects = services().soundLibrary.FindGroup("sounds");
    ASSERT_NE(effects, nullptr);
    int named = 0;
    for (const auto& window : windows().GetWindows()) {
        // The ids are simply tried from 0 to 63; an empty name means that there is nothing to look
        // up for that id.
        for (int32_t id = 0; id < 64; ++id) {
            const std::string sound = window->GetButtonSound(id);
            if (sound.empty())
                continue;
            ++named;
            EXPECT_NE(effects->FindEntry(sound), nullptr) << window->GetName() << " " << id;
        }
    }
    // Without this count the test would also pass if no window named a sound at all.
    EXPECT_GT(named, 0);
    // The window manager's hook plays them by that name; no name plays nothing.
    PlaySoundCallback(reinterpret_cast<intptr_t>(&services()), "buttonclick");
    PlaySoundCallback(reinterpret_cast<intptr_t>(&services()), "");
    EXPECT_EQ(windows().clickSoundHook.function, &PlaySoundCallback);
}

// --- files that are missing ------------------------------------------------------------------

// The build's data copied, so a test may take a file away.
class MissingFileTest : public ::testing::Test {
protected:
    // Stops short of AppInit, unlike GameFixture, because each test first has to damage the copied
    // data. The repository is opened on the copy, so the build's own files stay untouched.
    void SetUp() override
    {
        ASSERT_EQ(engine.Start(), -108);
        engine.platform.SetUserDataFolder(user.Path() + "share");
        std::filesystem::copy(KAV_BUILD_RESOURCES_DIR, data.Path(),
                              std::filesystem::copy_options::recursive);
        resources = std::make_unique<testing::RepositoryScope>(data.Path());
        g_resources->SetArchivePassword(std::string(kApplicationId));
    }
    void TearDown() override
    {
        // This also runs after an AppInit that failed and after a test that has already shut down,
        // so it has to cope with both.
        AppShutdown(config);
        resources.reset();
    }
    void Remove(const std::string& relative) { std::filesystem::remove(data.Path() + relative); }

    testing::NullEngine engine;
    testing::TempRoot user;
    testing::TempRoot data;
    std::unique_ptr<testing::RepositoryScope> resources;
    gcConfig config;
};

TEST_F(MissingFileTest, ALoaderStepThatFailsNamesItsFile)
{
    struct Case {
        const char* file;
        const char* name;
    };
    // Each pair holds the path on disk and the resource name the game reports for it, where the
    // last slash becomes a space.
    for (const Case& test : {Case{"data/share/main/other/trophies.xml",
                                  "data/share/main/other trophies.xml"},
                             Case{"data/share/font/fonts.xml", "data/share/font fonts.xml"},
                             Case{"data/share/main/other/gCursor.xml",
                                  "data/share/main/other gCursor.xml"}}) {
        SCOPED_TRACE(test.file);
        const std::string kept = data.Read(test.file);
        Remove(test.file);
        // Start-up itself does not need these files, so it succeeds, and the gap shows only in
        // Init.
        ASSERT_TRUE(AppInit(config, data.Path()));
        gcGame* game = config.services->game;
        EXPECT_FALSE(game->Init());
        EXPECT_EQ(game->FailedResource(), test.name);
        AppShutdown(config);
        // The file goes back before the next round, so that exactly one is missing each time and
        // the reported name is not that of an earlier case.
        data.Write(test.file, kept);
    }
}

TEST_F(MissingFileTest, AnInAppEditionNeedsThePurchaseEffect)
{
    // The replacement keeps the two ear entries but has no purchase effect. The report therefore
    // names data.xml, which is present but lacks the entry.
    data.Write("data/data.xml", "<data><ear><ear_tile><FILE>data/share/image/gui ear_tile.png"
                                "</FILE></ear_tile><ear_line><FILE>data/share/image/gui "
                                "ear_line.png</FILE></ear_line></ear></data>");
    ASSERT_TRUE(AppInit(config, data.Path()));
    // Set between AppInit and Init, so that start-up runs with the edition as loaded and only the
    // loader sees an in-app one.
    config.edition.SetText("inapp", "data/share/main/other inapp.xml");
    gcGame* game = config.services->game;
    EXPECT_FALSE(game->Init());
    EXPECT_EQ(game->FailedResource(), "data data.xml");
}

TEST_F(MissingFileTest, StartUpFailuresWithoutTheirOwnBoxShowTheLoadErrorBox)
{
    Remove("data/data.xml");
    EXPECT_FALSE(AppInit(config, data.Path()));
    ASSERT_FALSE(engine.platform.Boxes().empty());
    // The same resource name serves as the caption and goes into the text, so the two must agree.
    // The last box is the one checked.
    EXPECT_EQ(engine.platform.Boxes().back().caption, "data data.xml");
    EXPECT_EQ(engine.platform.Boxes().back().text, FatalLoadErrorText("data data.xml"));
}

TEST_F(MissingFileTest, AnUnknownEditionShowsTheEditionsFilesBox)
{
    std::string settings = data.Read("game.xml");
    // The nine characters are desktop with its two quotes. If the settings did not contain it,
    // replace would throw and the test would fail rather than run with the edition unchanged.
    settings.replace(settings.find("\"desktop\""), 9, "\"nosuch\"");
    data.Write("game.xml", settings);
    EXPECT_FALSE(AppInit(config, data.Path()));
    ASSERT_FALSE(engine.platform.Boxes().empty());
    // The box names the file in which the edition was looked up, not game.xml, where the unknown
    // name was written.
    EXPECT_EQ(engine.platform.Boxes().back().caption, "data/share/main/other editions.xml");
}

} // namespace
} // namespace KAV
