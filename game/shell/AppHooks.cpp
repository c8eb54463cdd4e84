#include "game/shell/AppHooks.h"

#include "engine/core/EngineConstants.h"

#include <string>

#include "engine/app/KCEngine.h"
#include "engine/render/KCRenderer.h"
#include "engine/platform/KIPlatform.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/resources/ResourcePaths.h"
#include "game/shell/AppStartup.h"
#include "game/shell/ApplicationId.h"
#include "game/shell/EditionFiles.h"
#include "game/shell/ScreenEars.h"
#include "game/shell/gcConfig.h"
#include "game/shell/gcServices.h"

namespace KAV {

namespace {

constexpr uint32_t kClearColor = 0xff444444;
// 1/30 s, the largest frame step the game lets through.
constexpr float kLargestFrameStep = 1.0f / 30.0f;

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

} // namespace

int AppMain(intptr_t)
{
    KCEngine::Instance();
    InstallGameHooks();
    if (KCEngine::Start("") < 0)
        return kExitInitFailed;
    g_renderer->clearColor = kClearColor;
    KCEngine::Run();
    return kExitNormal;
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
    // The caption is set when the first screen opens; with no loading screen yet, that is now.
    GetPlatform()->SetWindowTitle(config.services->stringTable.GetWide("windowname_txt_premium"));
    return 1;
}

int AppOnFrame(intptr_t)
{
    DrawScreenEars();
    return 1;
}

int AppOnButtonDown(intptr_t)
{
    return 1;
}

int AppOnButtonUp(intptr_t)
{
    return 1;
}

int AppOnMouseMove(intptr_t)
{
    return 1;
}

int AppOnShutdown(intptr_t)
{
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
    return 0;
}

int AppOnActivate(intptr_t)
{
    return 0;
}

} // namespace KAV
