/*
 * Runs loader worker threads through a script that stops them at a gate, so a test can look at a
 * loader while its worker is certainly still running. The worker reports progress, signals that it
 * has reached the gate, waits, reports again and returns the scripted result. The test waits for
 * the signal, checks the state, opens the gate and then reads the exit code or destroys the
 * loader. Two promises carry this exchange between the threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

#include "engine/platform/null/KCNullPlatform.h"
#include "engine/resources/KC_LOADER.h"

using namespace KAV;

namespace {

// The steps of a scripted worker, each held until the test lets it go. The script outlives
// the loader, so the worker never touches a loader that is being destroyed.
struct WorkerScript {
    int32_t progressBeforeGate = 40;
    int32_t progressAfterGate = 100;
    int32_t result = 1;
    // Set by the worker once its first progress is stored. A promise can be fulfilled once and its
    // future taken once, so a script serves a single worker run.
    std::promise<void> reachedGate;
    // Set by the test to let the worker go on. Without it the worker never returns, and anything
    // waiting for the worker hangs.
    std::promise<void> gate;
    // Atomic because the worker thread writes it while the test thread may read it.
    std::atomic<bool> returned{false};
};

class ScriptedLoader : public KC_LOADER {
public:
    explicit ScriptedLoader(WorkerScript& script) : KC_LOADER(&Work), m_script(script) {}
    void Draw() override {}
    void Update() override {}

private:
    // A static function, as the base class takes a plain pointer to it. The cast back is valid
    // because ScriptedLoader alone passes Work to the base.
    static int32_t Work(KC_LOADER* loader)
    {
        WorkerScript& script = static_cast<ScriptedLoader*>(loader)->m_script;
        std::shared_future<void> gate = script.gate.get_future().share();
        loader->SetProgress(script.progressBeforeGate);
        // Comes after SetProgress(), so a test that has waited for the signal reads the new
        // progress and not an older one.
        script.reachedGate.set_value();
        gate.wait();
        loader->SetProgress(script.progressAfterGate);
        script.returned = true;
        return script.result;
    }

    WorkerScript& m_script;
};

TEST(LoaderTest, DoneFromProgress100)
{
    WorkerScript script;
    ScriptedLoader loader(script);
    // The comma expression sets the progress and then tests it in one go. No worker is started
    // here: IsDone() depends on the number alone, and 150 counts as done just like 100.
    for (int32_t progress : {0, 99})
        EXPECT_FALSE((loader.SetProgress(progress), loader.IsDone())) << progress;
    for (int32_t progress : {100, 150})
        EXPECT_TRUE((loader.SetProgress(progress), loader.IsDone())) << progress;
}

TEST(LoaderTest, ExitCodeBeforeStartWhileRunningAndAfterReturn)
{
    WorkerScript script;
    script.result = -5;
    script.progressAfterGate = 60; // returns without ever reporting 100
    ScriptedLoader loader(script);
    EXPECT_EQ(GetLoaderThreadExitCode(nullptr), 0);
    EXPECT_EQ(GetLoaderThreadExitCode(&loader), 0);

    ASSERT_TRUE(loader.Start());
    EXPECT_FALSE(loader.Start()); // one worker per loader
    // From here until the gate opens the worker cannot return, which makes the three checks below
    // independent of thread timing.
    script.reachedGate.get_future().wait();
    EXPECT_EQ(loader.GetProgress(), 40);
    EXPECT_FALSE(loader.IsDone());
    EXPECT_EQ(GetLoaderThreadExitCode(&loader), static_cast<int>(KAV_THREAD_STILL_ACTIVE));

    script.gate.set_value();
    loader.WaitForWorker();
    // The progress stopped at 60, so the exit code becomes available through the worker's return
    // and not through reaching 100.
    EXPECT_EQ(GetLoaderThreadExitCode(&loader), -5);
}

TEST(LoaderTest, WorkerThatFailsAfterReporting100IsSeenAsFailed)
{
    WorkerScript script;
    script.progressBeforeGate = 100;
    script.result = -112;
    ScriptedLoader loader(script);
    ASSERT_TRUE(loader.Start());
    script.reachedGate.get_future().wait();
    ASSERT_TRUE(loader.IsDone());

    // The main thread reads the code the moment it sees 100, while the worker is still on its
    // way to its return: the read waits for it instead of answering "still running".
    script.gate.set_value();
    // IsDone() was already true, yet the result is -112: being done says nothing about success,
    // and the exit code has to be read as well.
    EXPECT_EQ(GetLoaderThreadExitCode(&loader), -112);
    EXPECT_TRUE(script.returned);
}

TEST(LoaderTest, DestructionWaitsForARunningWorkerAndUnregistersIt)
{
    WorkerScript script;
    auto loader = std::make_unique<ScriptedLoader>(script);
    ASSERT_TRUE(loader->Start());
    script.reachedGate.get_future().wait();
    EXPECT_EQ(g_threads.size(), 1u);

    // The gate must open before the reset, because destruction waits for the worker and would
    // otherwise block forever.
    script.gate.set_value();
    loader.reset();

    EXPECT_TRUE(script.returned);
    EXPECT_TRUE(g_threads.empty());
}

TEST(LoaderTest, WorkerAsksForARaisedPriorityAndRunsOnWhenRefused)
{
    KCNullPlatform platform;
    platform.RefuseThreadPriority(true);
    SetPlatform(&platform);
    WorkerScript script;
    script.result = 7;
    ScriptedLoader loader(script);
    ASSERT_TRUE(loader.Start());
    // The priority request is made before the scripted work reaches its gate, so the count can be
    // read here without a race.
    script.reachedGate.get_future().wait();
    EXPECT_EQ(platform.PriorityRequests(), 1);
    script.gate.set_value();
    loader.WaitForWorker();
    EXPECT_EQ(GetLoaderThreadExitCode(&loader), 7);
    // The platform is a local object, so the global pointer is cleared before it goes away. The
    // worker has finished by then.
    SetPlatform(nullptr);
}

TEST(LoaderTest, LoaderWithoutWorkerDoesNotStart)
{
    // With a null work function Start() refuses, and the exit code stays 0 as for a loader that
    // was never started.
    class NoWorker : public KC_LOADER {
    public:
        NoWorker() : KC_LOADER(nullptr) {}
        void Draw() override {}
        void Update() override {}
    } loader;
    EXPECT_FALSE(loader.Start());
    EXPECT_EQ(GetLoaderThreadExitCode(&loader), 0);
}

} // namespace
