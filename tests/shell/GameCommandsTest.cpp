#include <gtest/gtest.h>

#include "engine/gui/KCWindow.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/services/KCPack.h"
#include "tests/shell/GameFixture.h"

namespace KAV {
namespace {

using GameCommandsTest = testing::GameFixture;

TEST_F(GameCommandsTest, AKnownLevelStartsAndShowsThePuzzle)
{
    Load();
    AddPlayer();
    ASSERT_TRUE(game->StartLevel("pack02.001"));
    EXPECT_TRUE(game->Gameplay().IsLoaded());
    EXPECT_TRUE(game->Gameplay().IsShown());
    // The level intro holds the level until the player closes it.
    ASSERT_TRUE(IsOpen("GP_Start"));
    EXPECT_TRUE(game->Gameplay().IsPaused());
    windows().FindOpenWindow("GP_Start")->OnButton(1);
    for (int frame = 0; frame < 20 && IsOpen("GP_Start"); ++frame) {
        g_frameDelta = 0.1f;
        (void)game->Update();
    }
    g_frameDelta = 0.0f;
    EXPECT_FALSE(IsOpen("GP_Start"));
    EXPECT_FALSE(game->Gameplay().IsPaused());
}

TEST_F(GameCommandsTest, AnUnknownLevelDoesNotStart)
{
    Load();
    for (const char* name : {"pack02.999", "nosuch.001", "", "pack02"})
        EXPECT_FALSE(game->StartLevel(name)) << name;
    EXPECT_FALSE(game->Gameplay().IsLoaded());
}

} // namespace
} // namespace KAV
