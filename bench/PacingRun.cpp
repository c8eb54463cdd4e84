#include "bench/PacingRun.h"

#include "bench/Goal.h"
#include "bench/Percentile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/RealClockPlatform.h"
#include "engine/app/KCEngine.h"
#include "engine/platform/KCFrameTimer.h"

namespace KAV::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kStartUpMs = 250;

constexpr double kWarmUpSeconds = 1.0;

// What the hooks saw. The first update is left out of the game time: its delta is the
// start-up.
struct PacingRecord {
    Clock::time_point end;
    Clock::time_point firstUpdate;
    Clock::time_point lastUpdate;
    double gameSeconds = 0.0;
    std::vector<Clock::time_point> updates;
    std::vector<Clock::time_point> draws;
};
PacingRecord* g_record = nullptr;

// The game's start-up takes a while before the loop runs (its loader then hands over while the
// loop already runs); the first frame step is clamped, and the loop must settle from there.
int OnInit(intptr_t)
{
    GetPlatform()->SleepMs(kStartUpMs);
    return 0;
}

int OnUpdate(intptr_t)
{
    const Clock::time_point now = Clock::now();
    if (g_record->updates.empty())
        g_record->firstUpdate = now;
    else
        g_record->gameSeconds += g_frameDelta;
    g_record->updates.push_back(now);
    g_record->lastUpdate = now;
    if (now >= g_record->end)
        g_engine->runFlag = false;
    return 0;
}

int OnDraw(intptr_t)
{
    g_record->draws.push_back(Clock::now());
    return 0;
}

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// Passes per second from `from` on.
double RateFrom(const std::vector<Clock::time_point>& passes, Clock::time_point from,
                Clock::time_point to)
{
    const auto counted = std::count_if(passes.begin(), passes.end(),
                                       [from](Clock::time_point pass) { return pass >= from; });
    return double(counted) / Seconds(to - from);
}

std::vector<double> SortedDrawIntervalsMs(const std::vector<Clock::time_point>& draws,
                                          Clock::time_point from)
{
    std::vector<double> intervals;
    for (size_t i = 1; i < draws.size(); ++i)
        if (draws[i - 1] >= from)
            intervals.push_back(Seconds(draws[i] - draws[i - 1]) * 1000.0);
    std::sort(intervals.begin(), intervals.end());
    return intervals;
}

// Runs the loop as the game sets it up: both caps at 60, the frame step clamped to 1/30 s.
void RunLoop(double seconds)
{
    RealClockPlatform platform;
    SetPlatform(&platform);
    DeleteAllHooks();
    KCEngine::Init();
    g_hooks.hookInit = KS_CALLBACK::Create(OnInit);
    g_hooks.hookUpdate = KS_CALLBACK::Create(OnUpdate);
    g_hooks.hookDraw = KS_CALLBACK::Create(OnDraw);
    if (KCEngine::Start("pacing") >= 0) {
        g_engine->updateCap = 60;
        g_engine->drawCap = 60;
        g_frameTimer->largestStep = 1.0f / 30.0f;
        g_record->end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(seconds));
        KCEngine::Run();
    }
    KCEngine::Shutdown();
    for (KS_CALLBACK** hook : {&g_hooks.hookInit, &g_hooks.hookUpdate, &g_hooks.hookDraw}) {
        delete *hook;
        *hook = nullptr;
    }
    SetPlatform(nullptr);
}

} // namespace

int RunPacing(double seconds)
{
    // The sound device opens OpenAL's silent output, as in the tests.
    setenv("ALSOFT_DRIVERS", "null", 0);
    PacingRecord record;
    g_record = &record;
    RunLoop(seconds);
    g_record = nullptr;

    const double wall = Seconds(record.lastUpdate - record.firstUpdate);
    if (wall <= kWarmUpSeconds) {
        std::printf("pacing: the loop ran for %.3f s only\n", wall);
        return 1;
    }
    // The rates and intervals leave out the first second, in which the update clock catches
    // up with the start-up (as it is meant to).
    const Clock::time_point settled =
        record.firstUpdate +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kWarmUpSeconds));
    const double updateRate = RateFrom(record.updates, settled, record.lastUpdate);
    const double drawRate = RateFrom(record.draws, settled, record.lastUpdate);
    const std::vector<double> intervals = SortedDrawIntervalsMs(record.draws, settled);
    const double p99 = Percentile(intervals, 99);
    const double timeError = (record.gameSeconds - wall) / wall * 100.0;

    std::printf("pacing: %.1f s of the main loop after a %u ms start-up, null backend, real "
                "clock, both caps at 60\n",
                wall, kStartUpMs);
    std::printf("  after the first second:\n");
    std::printf("  update passes      %6.2f per second (measured rate %d)\n", updateRate,
                g_engine->measuredUpdateRate);
    std::printf("  draw passes        %6.2f per second (measured rate %d)\n", drawRate,
                g_engine->measuredDrawRate);
    std::printf("  draw intervals     p1 %.2f ms   p50 %.2f ms   p99 %.2f ms   max %.2f ms\n",
                Percentile(intervals, 1), Percentile(intervals, 50), p99,
                intervals.empty() ? 0.0 : intervals.back());
    std::printf("  over the whole run:\n");
    std::printf("  game time          %.3f s against %.3f s of wall time (%+.2f %%)\n",
                record.gameSeconds, wall, timeError);
    std::printf("goals:\n");
    bool met = Goal("60 +/- 1 update passes per second", std::fabs(updateRate - 60.0) <= 1.0);
    met &= Goal("60 +/- 1 draw passes per second", std::fabs(drawRate - 60.0) <= 1.0);
    met &= Goal("99th percentile draw interval under 25 ms", p99 < 25.0);
    met &= Goal("game time within 1 % of wall time", std::fabs(timeError) <= 1.0);
    met &= Goal("measured rates read 60",
                g_engine->measuredUpdateRate == 60 && g_engine->measuredDrawRate == 60);
    return met ? 0 : 1;
}

} // namespace KAV::bench
