#include <gtest/gtest.h>

#include <deque>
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

// A list of one-stage effects whose behaviours log what happens to them.
class EffectListTest : public ::testing::Test {
protected:
    // An effect whose one stage runs a probe for that many updates and then calls `onDone`.
    Effect* AddEffect(const std::string& label, int updates, std::function<void()> onDone = {})
    {
        auto effect = std::make_unique<Effect>();
        Effect* raw = effect.get();
        m_doneActions.push_back(std::move(onDone));
        effect->Add(nullptr, reinterpret_cast<intptr_t>(&m_doneActions.back()), &RunAction);
        auto* probe = new BotProbe(log, label);
        probe->finishAfter = updates;
        effect->Back().Add(probe);
        probes.push_back(probe);
        effects.Add(std::move(effect));
        return raw;
    }

    static void RunAction(intptr_t action, const char*)
    {
        const auto& run = *reinterpret_cast<std::function<void()>*>(action);
        if (run)
            run();
    }

    EventLog log;
    std::vector<BotProbe*> probes;
    EffectList effects;

private:
    std::deque<std::function<void()>> m_doneActions; // deque: the addresses stay put
};

TEST_F(EffectListTest, FinishedEffectsAreDeletedWithoutSkippingTheNext)
{
    AddEffect("e1", 1);
    AddEffect("e2", 2);
    UpdateEffectList(effects);
    EXPECT_EQ(log, (EventLog{"e1", "~e1", "e2"}));
    ASSERT_EQ(effects.Size(), 1u);
    UpdateEffectList(effects);
    EXPECT_TRUE(effects.IsEmpty());

    AddEffect("e3", 5);
    DeleteEffectList(effects);
    EXPECT_TRUE(effects.IsEmpty());
    EXPECT_EQ(log.back(), "~e3");
}

// The gameplay's close path: a stage callback deletes every effect, its own included, while
// its effect is still inside its update.
TEST_F(EffectListTest, StageCallbackMayDeleteTheWholeList)
{
    AddEffect("e1", 1, [&] { DeleteEffectList(effects); });
    AddEffect("e2", 3);
    UpdateEffectList(effects);
    // e2 was deleted before its turn: it never ran.
    EXPECT_EQ(log, (EventLog{"e1", "~e1", "~e2"}));
    EXPECT_TRUE(effects.IsEmpty());
}

// The restart path: a behaviour deletes every effect from inside its own stage's pass, then
// a new effect is started.
TEST_F(EffectListTest, BehaviourMayDeleteTheWholeListAndStartAgain)
{
    AddEffect("e1", 3);
    AddEffect("e2", 3);
    probes[0]->onUpdate = [&] {
        probes[0]->onUpdate = nullptr;
        DeleteEffectList(effects);
        AddEffect("fresh", 1);
    };
    UpdateEffectList(effects);
    EXPECT_EQ(log, (EventLog{"e1", "fresh", "~fresh", "~e1", "~e2"}));
    EXPECT_TRUE(effects.IsEmpty());
}

TEST_F(EffectListTest, StageCallbackMayRemoveItsOwnAndOtherEffects)
{
    Effect* first = nullptr;
    Effect* second = nullptr;
    first = AddEffect("e1", 1, [&] {
        EXPECT_TRUE(effects.Remove(first));
        EXPECT_TRUE(effects.Remove(second));
        EXPECT_FALSE(effects.Remove(second)); // already gone
    });
    second = AddEffect("e2", 3);
    Effect* third = AddEffect("e3", 3);
    UpdateEffectList(effects);
    EXPECT_EQ(log, (EventLog{"e1", "~e1", "e3", "~e2"}));
    EXPECT_EQ(effects.Size(), 1u);
    EXPECT_TRUE(effects.Contains(third));
    EXPECT_FALSE(effects.Contains(second));
}

} // namespace
} // namespace KAV
