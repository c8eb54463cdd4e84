#include "game/shell/AppHooks.h"

#include "engine/core/EngineConstants.h"

#include <string>

#include "engine/app/KCEngine.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/gui/WindowReportObserver.h"
#include "engine/platform/FatalLoadError.h"
#include "engine/platform/KIPlatform.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/resources/ResourcePaths.h"
#include "game/shell/AppStartup.h"
#include "game/shell/ApplicationId.h"
#include "game/shell/EditionFiles.h"
#include "game/shell/ScreenEars.h"
#include "game/shell/gcConfig.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcLoaderScreen.h"
#include "game/shell/gcServices.h"

namespace KAV {

int AppPhase = 0;
gcLoaderScreen* AppLoaderScreen = nullptr;

namespace {

constexpr uint32_t kClearColor = 0xff444444;
// 1/30 s, the largest frame step the game lets through.
constexpr float kLargestFrameStep = 1.0f / 30.0f;
constexpr float kPlaylistInterval = 2.5f;
constexpr int32_t kProgressStarted = 10;
constexpr int32_t kProgressInitialised = 40;
constexpr int32_t kProgressDone = 100;

bool g_loadFailed = false;

// A last unmount of the groups the game uses most: one whose entries were still referenced
// when the shutdown unmounted it goes once the purge before this has freed them.
constexpr const char* kFinalGroups[] = {"data/share/main/other", "data/share/image/gui", "data",
                                        ""};

int AppOnUpdate(intptr_t)
{
    // All per-frame work happens in the draw hook.
    return 1;
}

struct HookSlot {
    KS_CALLBACK* KS_HOOKS::*slot;
    KS_CALLBACK::Function function;
};

// In the order in which the game installs them.
constexpr HookSlot kGameHooks[] = {
    {&KS_HOOKS::hookUpdate, AppOnUpdate},
    {&KS_HOOKS::hookDraw, AppOnFrame},
    {&KS_HOOKS::hookInit, AppOnInit},
    {&KS_HOOKS::hookButtonDown, AppOnButtonDown},
    {&KS_HOOKS::hookButtonUp, AppOnButtonUp},
    {&KS_HOOKS::hookMouseMove, AppOnMouseMove},
    {&KS_HOOKS::hookEnd, AppOnShutdown},
    {&KS_HOOKS::hookClose, AppOnQuitRequest},
    {&KS_HOOKS::hookFocusLost, AppOnDeactivate},
    {&KS_HOOKS::hookFocusGained, AppOnActivate},
    {&KS_HOOKS::hookDisplayLost, AppOnDisplayLost},
};

void InstallGameHooks()
{
    for (const HookSlot& hook : kGameHooks) {
        KS_CALLBACK*& slot = g_hooks.*(hook.slot);
        if (slot != g_hooks.hookEntry)
            delete slot; // the engine's default close hook
        slot = KS_CALLBACK::Create(hook.function);
    }
}

// The focus hooks stay installed after the end hook; everything else the game installed
// is freed there.
void FreeGameHooks()
{
    for (const HookSlot& hook : kGameHooks) {
        if (hook.slot == &KS_HOOKS::hookFocusLost || hook.slot == &KS_HOOKS::hookFocusGained)
            continue;
        KS_CALLBACK*& slot = g_hooks.*(hook.slot);
        delete slot;
        slot = nullptr;
    }
}

// The engine calls the entry function from main; a static initialiser installs it.
const bool g_entryInstalled = [] {
    KCEngine::InstallDefaultHooks(AppMain);
    return true;
}();

gcServices* AppServices()
{
    return gcConfig::Instance().services.get();
}

void DeleteLoaderScreen()
{
    if (!AppLoaderScreen)
        return;
    AppLoaderScreen->UnbindSprites();
    delete AppLoaderScreen;
    AppLoaderScreen = nullptr;
}

// The frame on which the loading screen reported done.
void HandOver()
{
    if (GetLoaderThreadExitCode(AppLoaderScreen) < 0) {
        // The worker has returned: what it wrote is ours to read. The box comes from here,
        // the main thread, and the run ends through its normal shutdown.
        const gcGame* game = AppGame();
        if (game && !game->FailedResource().empty())
            ShowLoadErrorBox(game->FailedResource());
        g_loadFailed = true;
        g_engine->runFlag = false;
    }
    AppAfterLoad();
    AppPhase = 1;
    DeleteLoaderScreen();
    // The loading screen's pictures, and whatever loading read and no window kept, go now:
    // nothing frees them until a window closes.
    if (g_resources)
        (void)g_resources->PurgeUnused();
}

void StartMusic(KCSoundLibrary& sounds)
{
    sounds.EnablePlaylist(true);
    if (KCSoundGroup* music = sounds.FindGroup("music")) {
        sounds.SetPlaylistInterval(kPlaylistInterval);
        sounds.ResetPlaylistTime();
        (void)music->PlayFirst();
    }
}

} // namespace

gcGame* AppGame()
{
    gcServices* services = AppServices();
    return services ? services->game : nullptr;
}

bool AppLoadFailed()
{
    return g_loadFailed;
}

void AppResetPhase()
{
    DeleteLoaderScreen();
    AppPhase = 0;
    g_loadFailed = false;
}

int AppStartEngine()
{
    InstallGameHooks();
    const int started = KCEngine::Start("");
    if (started >= 0)
        g_renderer->clearColor = kClearColor;
    return started;
}

int AppMain(intptr_t)
{
    KCEngine::Instance();
    if (AppStartEngine() < 0)
        return kExitInitFailed;
    KCEngine::Run();
    return g_loadFailed ? kExitInitFailed : kExitNormal;
}

int AppOnInit(intptr_t)
{
    // Every data path is relative to the resource folder from here on.
    const std::string& resourceRoot = GetResourcePaths().resourceRoot;
    g_resources->SetArchivePassword(std::string(kApplicationId));
    g_engine->updateCap = 60;
    g_engine->drawCap = 60;
    g_frameTimer->largestStep = kLargestFrameStep;

    gcConfig& config = gcConfig::Instance();
    if (!AppInit(config, resourceRoot))
        return kResultStartFailed;
    if (!CheckEditionFiles(config.edition, resourceRoot))
        return kResultStartFailed;

    KCWindowManager& windows = config.services->windowManager;
    (void)InstallReportObserverFromEnvironment(windows);
    // Until the worker hands the windows over, the main thread sees none of them.
    windows.BeginLoading();
    AppLoaderScreen = new gcLoaderScreen(LoaderWork, &windows, resourceRoot);
    AppLoaderScreen->BindSprites();
    if (!AppLoaderScreen->Start())
        return kResultStartFailed;
    return 1;
}

int32_t LoaderWork(KC_LOADER* loader)
{
    loader->SetProgress(kProgressStarted);
    gcGame* game = AppGame();
    bool loaded = game && game->Init();
    if (loaded) {
        loader->SetProgress(kProgressInitialised);
        loaded = game->PreloadMenuScenes();
    }
    if (loaded)
        game->MarkLoaded();
    if (gcServices* services = AppServices())
        services->windowManager.FinishLoading();
    loader->SetProgress(kProgressDone);
    return loaded ? kResultOk : kResultStartFailed;
}

void AppAfterLoad()
{
    gcGame* game = AppGame();
    gcServices* services = AppServices();
    if (!game || !services)
        return;
    game->ShowChosenCursor();
    game->RefreshAllWindows();
    const int32_t platform = game->Platform();
    if (platform == 2 || platform == 3)
        game->ShowPacks();
    else
        (void)services->windowManager.Open("Title", false);
    StartMusic(services->soundLibrary);
    if (GetPlatform())
        GetPlatform()->SetWindowTitle(services->stringTable.GetWide("windowname_txt_premium"));
}

int AppOnFrame(intptr_t)
{
    gcGame* game = AppGame();
    if (AppPhase == 0 && AppLoaderScreen) {
        AppLoaderScreen->Update();
    } else if (AppPhase == 1 && game) {
        (void)game->Update();
        game->ServicesObject().soundLibrary.UpdatePlaylist();
    }
    if (AppPhase == 0 && AppLoaderScreen) {
        AppLoaderScreen->Draw();
        if (AppLoaderScreen->IsDone())
            HandOver();
    } else if (AppPhase == 1 && game) {
        game->Draw();
    }
    DrawScreenEars();
    return 1;
}

int AppOnButtonDown(intptr_t code)
{
    if (AppPhase == 0) {
        if (AppLoaderScreen)
            AppLoaderScreen->SkipSplash();
    } else if (AppPhase == 1) {
        if (gcGame* game = AppGame())
            (void)game->OnButtonDown(static_cast<int32_t>(code));
    }
    return 1;
}

int AppOnButtonUp(intptr_t code)
{
    if (AppPhase == 1)
        if (gcGame* game = AppGame())
            (void)game->OnButtonUp(static_cast<int32_t>(code));
    return 1;
}

int AppOnMouseMove(intptr_t)
{
    if (AppPhase == 1)
        if (gcGame* game = AppGame())
            (void)game->OnMouseMove();
    return 1;
}

int AppOnShutdown(intptr_t)
{
    DeleteLoaderScreen();
    gcConfig& config = gcConfig::Instance();
    AppShutdown(config);
    if (g_resources)
        g_resources->PurgeUnused();
    for (const char* group : kFinalGroups)
        UnmountResourceGroup(group);
    FreeGameHooks();
    OpenEditionFiles(config.edition, GetResourcePaths().resourceRoot);
    KCEngine::Shutdown();
    return 1;
}

int AppOnQuitRequest(intptr_t)
{
    g_engine->runFlag = false;
    return 1;
}

int AppOnDeactivate(intptr_t)
{
    gcGame* game = AppGame();
    if (!game)
        return 0;
    if (AppPhase == 0)
        return 1;
    gcGameplay& gameplay = game->Gameplay();
    // Only a level still being played stops: a solved or lost one has nothing left to run.
    if (gameplay.IsLoaded() && !gameplay.IsFinished() && !gameplay.IsPaused() &&
        gameplay.Board().GetProgress() < 1.0f) {
        game->ExecuteCommand("gameplay::pause");
        (void)game->ServicesObject().windowManager.Open("GP_Menu", false);
    }
    game->SaveGameState();
    MuteSoundGroups(game->ServicesObject());
    return 0;
}

int AppOnActivate(intptr_t)
{
    gcGame* game = AppGame();
    if (!game)
        return 0;
    if (AppPhase == 0)
        return 1;
    ApplyPlayerVolumes(game->ServicesObject());
    if (gcPlayer* player = game->CurrentPlayer())
        (void)player->health.Refresh();
    return 0;
}

int AppOnDisplayLost(intptr_t)
{
    // The save touches files alone, and takes no lock: the sound and loader threads may
    // hold theirs at this moment, and the main thread may be stopped inside a buffer swap.
    gcGame* game = AppGame();
    if (AppPhase != 1 || !game)
        return 0;
    game->SaveGameState();
    return 1;
}

} // namespace KAV
