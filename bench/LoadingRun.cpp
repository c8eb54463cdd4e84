// The loader's work on the null backend: start to progress 100, and the main thread's frames
// meanwhile. The game starts here as it starts itself: from the folder that holds its
// Resources/, through the same entry into the engine and the same init and draw hooks.

#include "bench/LoadingRun.h"

#include "bench/Percentile.h"
#include "bench/RealClockPlatform.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/KCEngine.h"
#include "engine/core/KS_CALLBACK.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/render/KCRenderer.h"
#include "game/shell/AppHooks.h"
#include "game/shell/gcLoaderScreen.h"

namespace KAV::bench {

namespace {

constexpr double kLoadGoalSeconds = 0.4;
constexpr double kFrameGoalMs = 33.0;
constexpr double kFrameMs = 1000.0 / 60.0;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct LoadFigures {
    bool started = false;
    bool loaded = false;
    double seconds = 0.0;
    double longestFrameMs = 0.0;
    size_t heapBytes = 0;
};

// What the allocator hands out right now, in every arena and in mapped blocks.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// One frame of the loading screen as the engine's draw step makes it.
double DrawOneFrame()
{
    const Clock::time_point frameStart = Clock::now();
    g_frameDelta = static_cast<float>(kFrameMs / 1000.0);
    if (g_renderer->BeginFrame() == 1) {
        (void)KS_CALLBACK::Invoke(g_hooks.hookDraw);
        (void)g_renderer->EndFrame();
    }
    return MsSince(frameStart);
}

// One start of the game, then frames of the loading screen until the worker reports 100.
LoadFigures LoadOnce(const std::string& userFolder)
{
    LoadFigures figures;
    RealClockPlatform platform;
    platform.SetUserDataFolder(userFolder);
    SetPlatform(&platform);
    DeleteAllHooks();
    AppResetPhase();
    KCEngine::Init();
    const Clock::time_point start = Clock::now();
    figures.started = AppStartEngine() >= 0 && AppLoaderScreen;
    if (figures.started) {
        while (AppLoaderScreen->GetProgress() < 100) {
            const double frameMs = DrawOneFrame();
            figures.longestFrameMs = std::max(figures.longestFrameMs, frameMs);
            if (frameMs < kFrameMs)
                platform.SleepMs(static_cast<uint32_t>(kFrameMs - frameMs));
        }
        figures.seconds = MsSince(start) / 1000.0;
        AppLoaderScreen->WaitForWorker();
        figures.loaded = AppLoaderScreen->GetExitCode() > 0;
        // The textures the worker made are uploaded (and their pixels let go) by a frame.
        (void)DrawOneFrame();
        figures.heapBytes = HeapInUse();
    }
    // The game's end hook after a start, as its loop ends; without one, only the engine.
    g_engine->runFlag = false;
    if (figures.started)
        (void)KS_CALLBACK::Invoke(g_hooks.hookEnd);
    else
        KCEngine::Shutdown();
    DeleteAllHooks();
    SetPlatform(nullptr);
    return figures;
}

// The game runs from the folder that holds its Resources/; so does this run, with a user
// folder of its own that is gone afterwards.
class GameFolders {
public:
    GameFolders()
    {
        std::error_code error;
        std::filesystem::current_path(KAV_BUILD_DIR, error);
        ok = !error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "kav-bench-XXXXXX").string();
        if (ok && mkdtemp(pattern.data()))
            user = pattern;
        ok = ok && !user.empty();
    }
    ~GameFolders()
    {
        std::error_code ignored;
        if (!user.empty())
            std::filesystem::remove_all(user, ignored);
    }
    GameFolders(const GameFolders&) = delete;
    GameFolders& operator=(const GameFolders&) = delete;

    bool ok = false;
    std::string user;
};

} // namespace

int RunLoading(int runs)
{
    GameFolders folders;
    if (!folders.ok) {
        std::fprintf(stderr, "the build folder %s cannot be the current folder\n", KAV_BUILD_DIR);
        return 1;
    }
    std::vector<double> seconds;
    double longestFrameMs = 0.0;
    size_t heapBytes = 0;
    for (int run = 0; run < runs; ++run) {
        const LoadFigures figures = LoadOnce(folders.user);
        if (!figures.started || !figures.loaded) {
            std::fprintf(stderr, "the build's data did not %s\n", figures.started ? "load" : "start");
            return 1;
        }
        seconds.push_back(figures.seconds);
        longestFrameMs = std::max(longestFrameMs, figures.longestFrameMs);
        heapBytes = std::max(heapBytes, figures.heapBytes);
    }
    const double median = Percentile(seconds, 50.0);
    const bool loadMet = median < kLoadGoalSeconds;
    const bool frameMet = longestFrameMs < kFrameGoalMs;
    std::printf("loading, %d runs\n", runs);
    std::printf("  start to progress 100, median: %.3f s (goal under %.1f s) %s\n", median,
                kLoadGoalSeconds, loadMet ? "met" : "MISSED");
    std::printf("  longest main-thread frame meanwhile: %.1f ms (goal under %.0f ms) %s\n",
                longestFrameMs, kFrameGoalMs, frameMet ? "met" : "MISSED");
    std::printf("  heap in use after loading (allocator's count, largest run): %.1f MB\n",
                static_cast<double>(heapBytes) / (1024.0 * 1024.0));
    return loadMet && frameMet ? 0 : 1;
}

} // namespace KAV::bench
