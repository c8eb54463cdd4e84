#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/EffectList.h"
#include "engine/scene/G_EFFECT_T.h"
#include "tests/scene/BotProbe.h"

namespace KAV {
namespace {

using testing::BotProbe;
using testing::EventLog;
using Effect = G_EFFECT_T<const char*>;

class EffectTest : public ::testing::Test {
protected:
    // Logs the stage's item and the number of stages still queued when it runs.
    static void Done(intptr_t fixture, const char* item)
    {
        auto* self = reinterpret_cast<EffectTest*>(fixture);
        self->log.push_back(std::string("done ") + item + ", " +
                            std::to_string(self->effect->SequenceCount()) + " left");
        if (self->onDone)
            self->onDone();
    }

    void AddStage(const char* item) { effect->Add(item, reinterpret_cast<intptr_t>(this), &Done); }

    BotProbe* AddProbe(const std::string& label, int updates)
    {
        auto* probe = new BotProbe(log, label);
        probe->finishAfter = updates;
        effect->Back().Add(probe);
        return probe;
    }

    EventLog log;
    std::unique_ptr<Effect> effect = std::make_unique<Effect>();
    std::function<void()> onDone;
};

TEST_F(EffectTest, StagesRunOneAfterAnotherAndReportWhenTheyRunOut)
{
    AddStage("A");
    AddProbe("short", 2);
    AddProbe("long", 3);
    AddStage("B");
    AddProbe("fade", 1);
    EXPECT_FALSE(effect->Update());
    EXPECT_FALSE(effect->Update());
    EXPECT_FALSE(effect->Update()); // A runs out: one stage left
    EXPECT_TRUE(effect->Update());
    // B starts in the frame after A's longest behaviour; each stage is dropped before its
    // callback runs.
    EXPECT_EQ(log, (EventLog{"short", "long", "short", "long", "~short", "long", "~long",
                             "done A, 1 left", "fade", "~fade", "done B, 0 left"}));
}

TEST_F(EffectTest, EmptyAndSilentStages)
{
    EXPECT_FALSE(effect->Update()); // no stage: never finished
    effect->PushSequence();         // no behaviour and no callback
    AddStage("C");                  // only a callback
    EXPECT_FALSE(effect->Update());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(effect->Update());
    EXPECT_EQ(log, (EventLog{"done C, 0 left"}));
}

TEST_F(EffectTest, CallbackMayAddTheNextStage)
{
    AddStage("A");
    onDone = [&] {
        onDone = nullptr;
        AddStage("B");
        AddProbe("more", 1);
    };
    EXPECT_FALSE(effect->Update()); // A is over, but B came in its place
    EXPECT_TRUE(effect->Update());
    EXPECT_EQ(log, (EventLog{"done A, 0 left", "more", "~more", "done B, 0 left"}));
}

TEST_F(EffectTest, DestroyedEarlyDeletesItsWaitingBehaviours)
{
    AddStage("A");
    AddProbe("running", 5);
    AddStage("B");
    AddProbe("waiting", 5);
    effect->Update();
    effect.reset();
    EXPECT_EQ(log, (EventLog{"running", "~running", "~waiting"}));
}

TEST_F(EffectTest, EffectListDeletesFinishedEffectsWithoutSkippingTheNext)
{
    EffectList effects;
    for (const int updates : {1, 2}) {
        auto next = std::make_unique<Effect>();
        next->PushSequence();
        auto* probe = new BotProbe(log, "e" + std::to_string(updates));
        probe->finishAfter = updates;
        next->Back().Add(probe);
        effects.push_back(std::move(next));
    }
    UpdateEffectList(effects);
    EXPECT_EQ(log, (EventLog{"e1", "~e1", "e2"}));
    ASSERT_EQ(effects.size(), 1u);
    UpdateEffectList(effects);
    EXPECT_TRUE(effects.empty());

    effects.push_back(std::make_unique<Effect>());
    DeleteEffectList(effects);
    EXPECT_TRUE(effects.empty());
}

} // namespace
} // namespace KAV
