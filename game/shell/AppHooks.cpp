#include "game/shell/AppHooks.h"

#include "engine/core/KCEngine.h"
#include "engine/platform/KCRenderer.h"
#include "engine/resources/ResourcePaths.h"

namespace KAV {

namespace {

constexpr uint32_t kClearColor = 0xff444444;
// 1/30 s, the largest frame step the game lets through.
constexpr float kLargestFrameStep = 1.0f / 30.0f;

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
            delete slot;  // the engine's default close hook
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
        return -100500;
    g_renderer->clearColor = kClearColor;
    KCEngine::Run();
    return 100500;
}

int AppOnInit(intptr_t)
{
    g_engine->updateCap = 60;
    g_engine->drawCap = 60;
    g_frameTimer->largestStep = kLargestFrameStep;
    // Every data path is relative to the resource folder from here on.
    static_cast<void>(GetResourcePaths());
    return 1;
}

int AppOnFrame(intptr_t)
{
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
    FreeGameHooks();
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
