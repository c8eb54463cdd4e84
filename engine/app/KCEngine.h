#pragma once
// The engine state, its start-up and shutdown, and the main loop with its rate caps.

#include "engine/core/EngineConstants.h"
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/audio/SoundLock.h"
#include "engine/core/StatusText.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/core/KS_CALLBACK.h"
#include "engine/core/KS_THREAD_RECORD.h"

namespace KAV {

class KCInputState;
class KCMainWindow;
class KCRenderer;

struct KCEngine {
    bool fullscreen = false;
    bool letterbox = false;
    bool runFlag = false;
    std::string title = "WendREL Game";
    std::string name = "WendREL";
    int desktopWidth = 0;
    int desktopHeight = 0;
    int width = kBaseWidth;
    int height = kBaseHeight;
    int measuredDrawRate = 0;
    int drawCap = 60; // draw passes per second at most; 0 means no cap
    int measuredUpdateRate = 0;
    int updateCap = 0;            // update passes per second at most; 0 means no cap
    float drawAccumulator = 0.0f; // the time over which drawPassCount draws were counted
    float updateAccumulator = 0.0f;
    // The time the draw cap lets the next draw pass have, in seconds: grows with every frame
    // delta up to one draw interval and is spent by each draw pass.
    float drawCredit = 0.0f;
    KCFrameTimer updateClock; // no output and no clamp
    int drawPassCount = 0;
    int updatePassCount = 0;
    KS_THREAD_RECORD* soundThread = nullptr;

    // Set by an update pass that ran, cleared by the draw pass: a draw pass only follows an
    // update pass that ran, so a skipped update does not draw again with the old delta.
    bool updateRanSinceDraw = false;
    std::atomic<bool> soundThreadStop{false};

    // The first-use accessor: runs Init once and points g_engine at the state.
    static KCEngine* Instance();
    static KCEngine* Init();
    static void InitSettings();
    static void InstallDefaultHooks(KS_CALLBACK::Function entryFunction);
    static int DefaultCloseHook(intptr_t);

    // The process entry: the command line into g_propertyMap, then the entry hook.
    static int Main(int argc, char** argv);

    [[nodiscard]] static int Start(const std::string& title);
    static void Run();
    static int UpdateStep();
    static void DrawStep();
    static bool TickTimer();
    // Whether the draw cap lets this update's draw pass run (the credit is brought up to date).
    [[nodiscard]] static bool DrawIsDue();
    static int StepHook(intptr_t);
    static int ReleaseResourceHook(intptr_t loadedObject);
    static void SetVideoMode1024x768(bool fullscreenWanted);
    // Releases everything the engine made, the platform's window and display last.
    static int Shutdown();
    // What the platform calls when the display is lost, just before the process ends: the
    // application's display-lost hook.
    static void OnDisplayLost();
    static uint32_t SoundThreadMain(intptr_t);
};

extern KCEngine* g_engine;
} // namespace KAV
