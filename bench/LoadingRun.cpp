// The loader's work on the null backend: start to progress 100, and the main thread's frames
// meanwhile.

#include "bench/LoadingRun.h"

#include "bench/Percentile.h"
#include "bench/RealClockPlatform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/KCEngine.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResourceManager.h"
#include "game/shell/AppHooks.h"
#include "game/shell/AppStartup.h"
#include "game/shell/ApplicationId.h"
#include "game/shell/gcConfig.h"
#include "game/shell/gcLoaderScreen.h"
#include "game/shell/gcServices.h"

namespace KAV::bench {

namespace {

constexpr int kRuns = 5;
constexpr double kLoadGoalSeconds = 0.4;
constexpr double kFrameGoalMs = 33.0;
constexpr double kFrameMs = 1000.0 / 60.0;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct LoadFigures {
    bool loaded = false;
    double seconds = 0.0;
    double longestFrameMs = 0.0;
};

// One start of the game as the init hook makes it, then frames of the loading screen until
// the worker reports 100.
LoadFigures LoadOnce(const std::string& root)
{
    LoadFigures figures;
    RealClockPlatform platform;
    SetPlatform(&platform);
    DeleteAllHooks();
    KCEngine::Init();
    (void)KCEngine::Start("");
    KS_RESOURCE_PATHS paths;
    paths.startFolder = paths.resourceRoot = paths.currentFolder = root;
    delete g_resources;
    g_resources = new KCResourceManager(paths);
    g_resources->SetArchivePassword(std::string(kApplicationId));

    gcConfig& config = gcConfig::Instance();
    AppResetPhase();
    if (AppInit(config, root)) {
        KCWindowManager& windows = config.services->windowManager;
        windows.BeginLoading();
        gcLoaderScreen screen(LoaderWork, &windows, root);
        screen.BindSprites();
        const Clock::time_point start = Clock::now();
        (void)screen.Start();
        while (screen.GetProgress() < 100) {
            const Clock::time_point frameStart = Clock::now();
            g_frameDelta = static_cast<float>(kFrameMs / 1000.0);
            if (g_renderer->BeginFrame() == 1) {
                screen.Update();
                screen.Draw();
                (void)g_renderer->EndFrame();
            }
            const double frameMs = MsSince(frameStart);
            figures.longestFrameMs = std::max(figures.longestFrameMs, frameMs);
            if (frameMs < kFrameMs)
                platform.SleepMs(static_cast<uint32_t>(kFrameMs - frameMs));
        }
        figures.seconds = MsSince(start) / 1000.0;
        screen.WaitForWorker();
        figures.loaded = screen.GetExitCode() > 0;
        screen.UnbindSprites();
    }
    AppShutdown(config);
    KCEngine::Shutdown();
    SetPlatform(nullptr);
    return figures;
}

} // namespace

int RunLoading()
{
    std::vector<double> seconds;
    double longestFrameMs = 0.0;
    for (int run = 0; run < kRuns; ++run) {
        const LoadFigures figures = LoadOnce(KAV_BUILD_RESOURCES_DIR);
        if (!figures.loaded) {
            std::fprintf(stderr, "the build's data did not load\n");
            return 1;
        }
        seconds.push_back(figures.seconds);
        longestFrameMs = std::max(longestFrameMs, figures.longestFrameMs);
    }
    const double median = Percentile(seconds, 50.0);
    const bool loadMet = median < kLoadGoalSeconds;
    const bool frameMet = longestFrameMs < kFrameGoalMs;
    std::printf("loading, %d runs\n", kRuns);
    std::printf("  start to progress 100, median: %.3f s (goal under %.1f s) %s\n", median,
                kLoadGoalSeconds, loadMet ? "met" : "MISSED");
    std::printf("  longest main-thread frame meanwhile: %.1f ms (goal under %.0f ms) %s\n",
                longestFrameMs, kFrameGoalMs, frameMet ? "met" : "MISSED");
    return loadMet && frameMet ? 0 : 1;
}

} // namespace KAV::bench
