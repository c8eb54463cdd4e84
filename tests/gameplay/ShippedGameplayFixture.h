#pragma once
// The puzzle screen over the game's own data, as the build lays it out: a level of a
// shipped pack loaded and shown, a host that writes down what the screen asks of the shell,
// and frames that update, then draw on the null device.

#include <gtest/gtest.h>

#include <string>

#include "tests/gameplay/GameplayFixture.h"
#include "tests/support/GameplayRig.h"
#include "tests/support/NullEngine.h"

namespace KAV::testing {

class ShippedGameplayFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.Start() >= 0 || g_renderer);
        ASSERT_EQ(rig.MountShippedData(std::string(KAV_BUILD_RESOURCES_DIR) + "/", "pack02"), "");
        rig.AddPlayer(3);
        (void)rig.AddPack();
        ASSERT_TRUE(rig.BuildGameplay());
    }

    // A level of pack 2 (ten by ten in blocks of five), loaded and shown.
    bool Start(const std::string& level = "pack02 001.xml") { return rig.StartLevel(level); }
    // One frame: the update, then a draw the device records alone.
    void Frame(float dt = 0.1f)
    {
        rig.Update(dt);
        engine.Device().ForgetDraws();
        rig.Draw();
    }
    void Frames(int count, float dt = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            Frame(dt);
    }
    gcGameplay& Gameplay() { return *rig.gameplay; }

    NullEngine engine;
    RecordingHost host;
    GameplayRig rig{&host};
};

} // namespace KAV::testing
