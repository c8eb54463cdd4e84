#include <gtest/gtest.h>

#include "engine/gui/KCWindow.h"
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
