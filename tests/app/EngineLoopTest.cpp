#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/app/KCEngine.h"
#include "engine/core/KCPropertyMap.h"
#include "tests/support/NullEngine.h"

using namespace KAV;
using KAV::testing::NullEngine;

namespace {

struct LoopCounts {
    int updates = 0;
    int draws = 0;
    int drawsInThisUpdate = 0;
    int maxDrawsPerUpdate = 0;
    uint32_t stopAtMs = UINT32_MAX;
    std::vector<float> deltas;
};
LoopCounts* g_counts = nullptr;
NullEngine* g_nullEngine = nullptr;

int CountUpdate(intptr_t)
{
    ++g_counts->updates;
    g_counts->drawsInThisUpdate = 0;
    g_counts->deltas.push_back(g_frameDelta);
    if (g_nullEngine->platform.TimeMs() >= g_counts->stopAtMs)
        g_engine->runFlag = false;
    return 0;
}

int CountDraw(intptr_t)
{
    ++g_counts->draws;
    g_counts->maxDrawsPerUpdate =
        std::max(g_counts->maxDrawsPerUpdate, ++g_counts->drawsInThisUpdate);
    return 0;
}

int ReturnSeven(intptr_t argument)
{
    return static_cast<int>(argument) + 7;
}

class EngineLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_counts = &counts;
        g_nullEngine = &engine;
        engine.Hook(g_hooks.hookUpdate, CountUpdate);
        engine.Hook(g_hooks.hookDraw, CountDraw);
        engine.Hook(g_hooks.hookInit, [](intptr_t) { return 0; });
    }
    void TearDown() override
    {
        g_counts = nullptr;
        g_nullEngine = nullptr;
    }

    // Runs the loop for the given simulated time with the game's caps and clamp.
    void RunFor(uint32_t ms, int updateCap, int drawCap)
    {
        ASSERT_EQ(engine.Start(), 0);
        g_engine->updateCap = updateCap;
        g_engine->drawCap = drawCap;
        g_frameTimer->largestStep = 1.0f / 30.0f;
        counts.stopAtMs = engine.platform.TimeMs() + ms;
        KCEngine::Run();
    }

    NullEngine engine;
    LoopCounts counts;
};

TEST_F(EngineLoopTest, CapsGiveOneDrawAfterEveryUpdateAtSixtyPerSecond)
{
    const uint32_t startMs = engine.platform.TimeMs();
    RunFor(60000, 60, 60);
    const uint32_t elapsedMs = engine.platform.TimeMs() - startMs;
    // One update every 16 or 17 ms, each followed by its draw but the last, which ends the
    // loop; the update clock drops what a second overran by when it starts the next, so a
    // minute has a few updates fewer than 3600.
    EXPECT_EQ(counts.updates, 3597);
    EXPECT_EQ(counts.draws, counts.updates - 1);
    EXPECT_EQ(counts.maxDrawsPerUpdate, 1);
    EXPECT_EQ(g_engine->measuredUpdateRate, 60);
    EXPECT_EQ(g_engine->measuredDrawRate, 60);
    const float gameTime = std::accumulate(counts.deltas.begin(), counts.deltas.end(), 0.0f);
    EXPECT_NEAR(gameTime, elapsedMs / 1000.0f, elapsedMs / 1000.0f * 0.01f);
}

// Updates that advance the clock by a repeating pattern of milliseconds, with the draw cap
// alone pacing the draws.
struct PacingCase {
    const char* name;
    std::vector<uint32_t> stepsMs;
    int updates;
    int draws;
    int measuredDrawRate;
};

void PrintTo(const PacingCase& pacing, std::ostream* out)
{
    *out << pacing.name;
}

class DrawPacingTest : public EngineLoopTest, public ::testing::WithParamInterface<PacingCase> {};

std::vector<uint32_t> g_pattern;

TEST_P(DrawPacingTest, DrawsEveryUpdateTheCapAllowsAndNoMore)
{
    g_pattern = GetParam().stepsMs;
    engine.Hook(g_hooks.hookUpdate, [](intptr_t) {
        g_nullEngine->platform.AdvanceTime(g_pattern[g_counts->updates % g_pattern.size()]);
        return CountUpdate(0);
    });
    RunFor(6000, 0, 60);
    EXPECT_EQ(counts.updates, GetParam().updates);
    EXPECT_EQ(counts.draws, GetParam().draws);
    EXPECT_EQ(counts.maxDrawsPerUpdate, 1);
    EXPECT_EQ(g_engine->measuredDrawRate, GetParam().measuredDrawRate);
}

// The first update has no time behind it to draw, and the last one ends the loop before its
// draw: every other update draws when the cap allows it.
INSTANTIATE_TEST_SUITE_P(
    Steps, DrawPacingTest,
    ::testing::Values(
        // The deltas of a 60 Hz clock in whole milliseconds: their sums fall a hair short of
        // the draw thresholds again and again, and still no update goes without its draw.
        PacingCase{"sixty_hertz_in_whole_ms", {16, 17, 17}, 360, 358, 60},
        PacingCase{"a_bit_slower", {17}, 353, 351, 59},
        PacingCase{"uneven", {9, 24, 16, 18}, 359, 357, 60},
        // Faster than the cap: 62.5 and 200 updates a second, still 60 draws.
        PacingCase{"a_bit_faster", {16}, 375, 358, 60},
        PacingCase{"much_faster", {5}, 1200, 359, 60}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

TEST_F(EngineLoopTest, FirstDeltaIsClampedToTheLargestStep)
{
    ASSERT_EQ(engine.Start(), 0);
    g_frameTimer->largestStep = 1.0f / 30.0f;
    engine.platform.AdvanceTime(5000); // a long start-up
    g_engine->runFlag = true;
    KCEngine::UpdateStep();
    ASSERT_EQ(counts.deltas.size(), 1u);
    EXPECT_FLOAT_EQ(counts.deltas[0], 1.0f / 30.0f);

    g_frameTimer->largestStep = 0.0f;
    engine.platform.AdvanceTime(2500);
    KCEngine::UpdateStep();
    EXPECT_FLOAT_EQ(counts.deltas.back(), 2.5f);
}

TEST(FrameTimer, WrappingCounterGivesTheSmallPositiveStep)
{
    KCFrameTimer timer;
    RelaxedFloat delta = -1.0f;
    timer.output = &delta;
    timer.Reset(0xFFFFFFF0u);
    timer.Tick(0x00000010u);
    EXPECT_FLOAT_EQ(delta, 0.032f);
    EXPECT_FLOAT_EQ(timer.total, 0.032f);
}

TEST_F(EngineLoopTest, SkippedUpdateReadsNoInput)
{
    ASSERT_EQ(engine.Start(), 0);
    g_engine->updateCap = 60;
    g_engine->runFlag = true;
    engine.platform.PushEvent(KS_PLATFORM_EVENT::ButtonDown, 1);
    // Too early for the next update: the pass is skipped, the event waits in the queue.
    KCEngine::UpdateStep();
    EXPECT_EQ(counts.updates, 0);
    EXPECT_EQ(g_input->keys[1], 0);
    engine.platform.AdvanceTime(20);
    KCEngine::UpdateStep();
    EXPECT_EQ(counts.updates, 1);
    EXPECT_EQ(g_input->keys[1], 1);
}

TEST_F(EngineLoopTest, StepHookAfterTheRunFlagWasClearedDoesNothing)
{
    ASSERT_EQ(engine.Start(), 0);
    g_engine->runFlag = false;
    EXPECT_EQ(KS_CALLBACK::Invoke(g_hooks.hookStep), -109);
    EXPECT_EQ(counts.updates, 0);
    g_engine->runFlag = true;
    engine.platform.AdvanceTime(20);
    EXPECT_EQ(KS_CALLBACK::Invoke(g_hooks.hookStep), 1);
    EXPECT_EQ(counts.updates, 1);
}

TEST_F(EngineLoopTest, SoundThreadAsksForARaisedPriorityAndRunsOnWhenRefused)
{
    engine.platform.RefuseThreadPriority(true);
    RunFor(100, 60, 60);
    KCEngine::Shutdown(); // waits for the sound thread
    EXPECT_EQ(engine.platform.PriorityRequests(), 1);
    EXPECT_GT(counts.draws, 0);
}

TEST(Callback, InvokeRules)
{
    EXPECT_EQ(KS_CALLBACK::Invoke(nullptr, 5), -108);
    KS_CALLBACK empty;
    EXPECT_EQ(KS_CALLBACK::Invoke(&empty, 5), 0);
    std::unique_ptr<KS_CALLBACK> record(KS_CALLBACK::Create(ReturnSeven));
    record->userData = 100;
    EXPECT_EQ(KS_CALLBACK::Invoke(record.get(), 5), 12);
    EXPECT_EQ(KS_CALLBACK::Invoke(record.get(), 0), 107); // 0 passes the user data
}

TEST(EngineStart, MissingInitHookAndMissingDevice)
{
    NullEngine engine;
    EXPECT_EQ(engine.Start(), -108); // everything made, no init hook
    EXPECT_NE(g_renderer, nullptr);
    KCEngine::Shutdown();

    engine.platform.FailDevice(true);
    EXPECT_EQ(engine.Start(), -112);
    ASSERT_EQ(engine.platform.Boxes().size(), 1u);
    EXPECT_EQ(engine.platform.Boxes()[0].caption, "error");
}

// The platform reaches the application's display-lost hook through the engine, and the
// display is closed by the engine's shutdown, not left to the process's exit.
TEST(EngineStart, DisplayLossReachesTheHookAndShutdownClosesTheDisplay)
{
    NullEngine engine;
    static int losses = 0;
    losses = 0;
    engine.Hook(g_hooks.hookDisplayLost, [](intptr_t) { return ++losses; });
    EXPECT_FALSE(engine.platform.LoseDisplay()) << "a handler before the engine started";
    EXPECT_EQ(engine.Start(), -108);
    EXPECT_TRUE(engine.platform.LoseDisplay());
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(engine.platform.DisplayCloses(), 0);
    KCEngine::Shutdown();
    EXPECT_EQ(engine.platform.DisplayCloses(), 1);
    EXPECT_FALSE(engine.platform.HasMainWindow());
}

TEST(EngineRun, WithoutRendererReturnsWithoutCallingTheEndHook)
{
    NullEngine engine;
    static int ends = 0;
    engine.Hook(g_hooks.hookEnd, [](intptr_t) { return ++ends; });
    KCEngine::Run();
    EXPECT_EQ(ends, 0);
}

TEST(EngineMain, CommandLineGoesIntoTheGlobalPropertyMap)
{
    NullEngine engine;
    static int entries = 0;
    engine.Hook(g_hooks.hookEntry, [](intptr_t) { return ++entries * 10; });
    const char* argv[] = {"nonograms", "-level", "7",     "-windowed",
                          "-name",     "x y",    "stray", "-last"};
    EXPECT_EQ(KCEngine::Main(8, const_cast<char**>(argv)), 10);
    ASSERT_NE(g_propertyMap, nullptr);
    const auto& entriesMap = g_propertyMap->GetEntries();
    EXPECT_EQ(entriesMap.at("level").text, "7");
    EXPECT_EQ(entriesMap.at("windowed").intValue, 1);
    EXPECT_EQ(entriesMap.at("name").text, "x y");
    EXPECT_EQ(entriesMap.at("last").intValue, 1);
    EXPECT_EQ(entriesMap.count("stray"), 0u);
    delete g_propertyMap;
    g_propertyMap = nullptr;
}

} // namespace
