#include "engine/app/KCEngine.h"

#include "engine/platform/HeapTuning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineConstants.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/window/KCInputState.h"
#include "engine/window/KCMainWindow.h"
#include "engine/render/KCRenderer.h"
#include "engine/audio/KCSoundDevice.h"
#include "engine/platform/KIPlatform.h"
#include "engine/resources/KCResourceManager.h"

namespace KAV {

KCEngine* g_engine = nullptr;

namespace {

KCEngine& EngineRecord()
{
    static KCEngine state;
    return state;
}

// The default close hook ends the process at once, with the code of a game that could not
// start.
constexpr int kExitClosedByDefault = kExitInitFailed;

void DeleteHook(KS_CALLBACK*& slot)
{
    delete slot;
    slot = nullptr;
}

void ReadCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.empty() || argument[0] != '-')
            continue;
        const std::string option = argument.substr(1);
        const bool hasValue = i + 1 < argc && argv[i + 1][0] != '-';
        if (hasValue)
            SetGlobalProperty(option, argv[++i]);
        else
            g_propertyMap->SetBool(option, true);
    }
}

} // namespace

KCEngine* KCEngine::Instance()
{
    static KCEngine* const state = Init();
    g_engine = state;
    return state;
}

KCEngine* KCEngine::Init()
{
    g_engine = &EngineRecord();
    InitSettings();
    KCEngine& e = *g_engine;
    e.updateClock = KCFrameTimer{};
    e.updateClock.Reset(GetPlatform()->TimeMs());
    e.drawAccumulator = e.updateAccumulator = e.drawCredit = 0.0f;
    e.drawPassCount = e.updatePassCount = 0;
    e.soundThread = nullptr;
    g_input = nullptr;
    g_mainWindow = nullptr;
    g_renderer = nullptr;
    g_frameTimer = nullptr;
    g_resources = nullptr;
    return g_engine;
}

void KCEngine::InitSettings()
{
    KCEngine& e = *g_engine;
    e.fullscreen = false;
    e.letterbox = false;
    e.runFlag = false;
    e.title = "WendREL Game";
    e.name = "WendREL";
    e.desktopWidth = e.desktopHeight = 0;
    e.width = kBaseWidth;
    e.height = kBaseHeight;
    e.measuredDrawRate = 0;
    e.drawCap = 60;
    e.measuredUpdateRate = 0;
    e.updateCap = 0;
    e.updateRanSinceDraw = false;
}

void KCEngine::InstallDefaultHooks(KS_CALLBACK::Function entryFunction)
{
    g_hooks.hookEntry = KS_CALLBACK::Create(entryFunction);
    g_hooks.hookClose = KS_CALLBACK::Create(DefaultCloseHook);
}

int KCEngine::DefaultCloseHook(intptr_t)
{
    GetPlatform()->ExitProcess(kExitClosedByDefault);
    return kExitClosedByDefault; // not reached
}

int KCEngine::Main(int argc, char** argv)
{
    g_propertyMap = new KCPropertyMap;
    ReadCommandLine(argc, argv);
    return KS_CALLBACK::Invoke(g_hooks.hookEntry);
}

int KCEngine::Start(const std::string& title)
{
    ReturnLargeBlocksWhenFreed();
    ShareOneHeapAmongThreads();
    KCEngine& e = *g_engine;
    e.title = title;
    GetPlatform()->SetDisplayLostHandler(OnDisplayLost);
    g_input = new KCInputState;
    g_mainWindow = new KCMainWindow;
    g_mainWindow->width = e.width;
    g_mainWindow->height = e.height;
    g_mainWindow->Create(title);
    e.desktopWidth = g_desktopWidth;
    e.desktopHeight = g_desktopHeight;

    g_renderer = new KCRenderer;
    if (g_renderer->CreateDevice(0.1f, 0.0f, g_mainWindow) != 1) {
        // Without a device nothing could ever be drawn: say so and give up, rather than
        // running a loop that shows an empty window.
        GetPlatform()->MessageBox("The graphics device could not be created.", "error",
                                  KAV_MB_ICONERROR);
        return kResultStartFailed;
    }
    g_renderer->SetDisplayMode(e.width, e.height, e.fullscreen, e.letterbox);

    g_frameTimer = new KCFrameTimer;
    g_frameTimer->output = &g_frameDelta;
    g_frameTimer->Reset(GetPlatform()->TimeMs());

    g_sound = new KCSoundDevice;
    if (g_sound->Open() != 1) {
        // The game runs on without audio: streams made later find no context and stay silent.
        GetPlatform()->MessageBox(
            "No sound device has been detected. The game will continue without audio.", "Warning",
            KAV_MB_OK | KAV_MB_ICONWARNING);
    }

    g_resources = new KCResourceManager;

    g_hooks.hookReleaseResource = KS_CALLBACK::Create(ReleaseResourceHook);
    g_hooks.hookStep = KS_CALLBACK::Create(StepHook);
    return KS_CALLBACK::Invoke(g_hooks.hookInit);
}

void KCEngine::Run()
{
    if (!g_input || !g_renderer)
        return;
    KCEngine& e = *g_engine;
    e.soundThreadStop = false;
    e.soundThread = StartThread(SoundThreadMain, 0);
    e.runFlag = true;
    KS_CALLBACK::Invoke(g_hooks.hookStart);
    while (e.runFlag) {
        UpdateStep();
        if (!e.runFlag)
            break;
        DrawStep();
    }
    KS_CALLBACK::Invoke(g_hooks.hookEnd);
}

bool KCEngine::TickTimer()
{
    KCEngine& e = *g_engine;
    e.updateClock.Tick(GetPlatform()->TimeMs());
    e.updateAccumulator += e.updateClock.step;
    if (e.updateCap != 0) {
        const float threshold =
            static_cast<float>(e.updatePassCount + 1) * (1.0f / static_cast<float>(e.updateCap));
        if (threshold > e.updateAccumulator) {
            GetPlatform()->SleepMs(
                static_cast<uint32_t>((threshold - e.updateAccumulator) * 1000.0f));
            return false;
        }
    }
    return true;
}

int KCEngine::UpdateStep()
{
    if (!TickTimer())
        return 0;
    KCEngine& e = *g_engine;
    e.updatePassCount += 1;
    if (e.updateAccumulator >= 1.0f) {
        e.measuredUpdateRate = e.updatePassCount;
        e.updateAccumulator = 0.0f;
        e.updatePassCount = 0;
    }
    e.updateRanSinceDraw = true;
    g_frameTimer->Tick();
    KS_CALLBACK::Invoke(g_hooks.hookUpdate);
    g_input->AgeKeys();
    PumpMessages();
    return 0;
}

bool KCEngine::DrawIsDue()
{
    KCEngine& e = *g_engine;
    if (e.drawCap == 0)
        return true;
    // The frame deltas are whole milliseconds (16, 17, 17, ... at 60 updates a second) that
    // make up a draw interval only on average, and float sums of them land a hair either side
    // of its multiples. Waiting for the full interval skipped the draw whenever they fell
    // short, and since a draw follows an update, the next chance came a whole update later: a
    // dropped frame. So the credit carries over what each draw did not use, and a draw may
    // come up to half an interval early; every draw still costs a whole interval, so over time
    // the cap holds. The credit is capped where updates faster than the cap never reach it
    // (half an interval for the next draw plus less than one update), so that slow frames
    // bank no burst of draws for later.
    const float interval = 1.0f / static_cast<float>(e.drawCap);
    e.drawCredit = std::min(e.drawCredit + g_frameDelta, interval * 1.5f);
    return e.drawCredit >= interval * 0.5f;
}

void KCEngine::DrawStep()
{
    KCEngine& e = *g_engine;
    if (!e.updateRanSinceDraw)
        return;
    e.updateRanSinceDraw = false;
    e.drawAccumulator += g_frameDelta;
    if (!DrawIsDue())
        return;
    if (g_renderer->BeginFrame() != 1)
        return;
    if (e.drawCap != 0)
        e.drawCredit -= 1.0f / static_cast<float>(e.drawCap);
    e.drawPassCount += 1;
    if (e.drawAccumulator >= 1.0f) {
        // Draws per second over the window just ended, which lasted a second and at most
        // part of a frame more: a window that reached its second only with one more draw
        // still reads the rate it was drawn at.
        e.measuredDrawRate =
            static_cast<int>(std::lround(static_cast<float>(e.drawPassCount) / e.drawAccumulator));
        e.drawAccumulator = 0.0f;
        e.drawPassCount = 0;
    }
    KS_CALLBACK::Invoke(g_hooks.hookDraw);
    g_renderer->EndFrame();
}

int KCEngine::StepHook(intptr_t)
{
    if (!g_engine->runFlag)
        return kResultNotRunning;
    UpdateStep();
    if (!g_engine->runFlag)
        return kResultNotRunning;
    DrawStep();
    return 1;
}

int KCEngine::ReleaseResourceHook(intptr_t loadedObject)
{
    const auto* object = reinterpret_cast<const void*>(loadedObject);
    const KCResource* entry = g_resources ? g_resources->FindByData(object) : nullptr;
    if (entry && entry->kind == KCResourceKind::Texture)
        g_resources->ReleaseTexture(entry->texture);
    else if (entry && entry->kind == KCResourceKind::XmlDocument)
        g_resources->ReleaseXml(entry->xml.get());
    return 0;
}

void KCEngine::SetVideoMode1024x768(bool fullscreenWanted)
{
    KCEngine& e = *g_engine;
    if (e.width == kBaseWidth && e.height == kBaseHeight && e.fullscreen == fullscreenWanted &&
        e.letterbox)
        return;
    e.width = kBaseWidth;
    e.height = kBaseHeight;
    e.fullscreen = fullscreenWanted;
    e.letterbox = true;
    if (g_mainWindow)
        g_mainWindow->SetMode(kBaseWidth, kBaseHeight, fullscreenWanted, true);
    if (g_renderer)
        g_renderer->SetDisplayMode(kBaseWidth, kBaseHeight, fullscreenWanted, true);
}

int KCEngine::Shutdown()
{
    KCEngine& e = *g_engine;
    if (e.soundThread) {
        e.soundThreadStop = true;
        UnregisterThread(e.soundThread);
        e.soundThread = nullptr;
    }
    delete g_input;
    g_input = nullptr;
    delete g_renderer;
    g_renderer = nullptr;
    delete g_mainWindow;
    g_mainWindow = nullptr;
    delete g_frameTimer;
    g_frameTimer = nullptr;
    if (g_sound) {
        g_sound->Close();
        delete g_sound;
        g_sound = nullptr;
    }
    delete g_resources;
    g_resources = nullptr;
    delete g_propertyMap;
    g_propertyMap = nullptr;
    DeleteHook(g_hooks.hookReleaseResource);
    DeleteHook(g_hooks.hookStep);
    // Here rather than at exit, where a display that went away would hold the process.
    GetPlatform()->CloseDisplay();
    return 1;
}

void KCEngine::OnDisplayLost()
{
    (void)KS_CALLBACK::Invoke(g_hooks.hookDisplayLost);
}

uint32_t KCEngine::SoundThreadMain(intptr_t)
{
    // Streams starve audibly when their refill waits behind the main thread.
    RaiseThreadPriorityBestEffort();
    for (;;) {
        // The list is read under the lock as well: the main and loader threads add streams.
        if (g_sound && g_sound->IsOpen()) {
            auto lock = LockSound();
            if (g_sound->HasStreams())
                g_sound->UpdateStreams();
        }
        GetPlatform()->SleepMs(10);
        if (g_engine->soundThreadStop)
            return static_cast<uint32_t>(kResultFinished);
    }
}

} // namespace KAV
