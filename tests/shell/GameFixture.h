#pragma once
// Test support: the game object over the build's own data on the null backend, set up as
// start-up does (AppInit on a configuration of the test's own) and loaded on the test's
// thread as the loader would.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/KCWindowManager.h"
#include "game/shell/AppStartup.h"
#include "game/shell/ApplicationId.h"
#include "game/shell/gcConfig.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcServices.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/NullEngine.h"

namespace KAV::testing {

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(engine.Start(), -108);
        engine.platform.SetUserDataFolder(user.Path() + "share");
        resources = std::make_unique<RepositoryScope>(root);
        g_resources->SetArchivePassword(std::string(kApplicationId));
        ASSERT_TRUE(AppInit(config, root));
        game = config.services->game;
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override
    {
        AppShutdown(config);
        resources.reset();
    }

    // Init and the preloading as the loader thread runs them, then the hand-over.
    void Load()
    {
        services().windowManager.BeginLoading();
        ASSERT_TRUE(game->Init());
        ASSERT_TRUE(game->PreloadMenuScenes());
        game->MarkLoaded();
        services().windowManager.FinishLoading();
    }
    // A player of the template, made current.
    gcPlayer& AddPlayer(const std::wstring& name = L"Tester")
    {
        gcPlayer* player = game->CreatePlayer(name);
        EXPECT_NE(player, nullptr);
        return *player;
    }

    gcServices& services() { return *config.services; }
    KCWindowManager& windows() { return config.services->windowManager; }
    [[nodiscard]] bool IsOpen(const std::string& name)
    {
        return windows().FindOpenWindow(name) != nullptr;
    }

    const std::string root = KAV_BUILD_RESOURCES_DIR "/";
    NullEngine engine;
    TempRoot user;
    std::unique_ptr<RepositoryScope> resources;
    gcConfig config;
    gcGame* game = nullptr;
};

} // namespace KAV::testing
