#include "engine/core/KS_CALLBACK.h"

#include "engine/core/EngineConstants.h"

namespace KAV {

KS_HOOKS g_hooks;

void DeleteAllHooks()
{
    for (KS_CALLBACK** slot :
         {&g_hooks.hookEntry, &g_hooks.hookInit, &g_hooks.hookStart, &g_hooks.hookUpdate,
          &g_hooks.hookDraw, &g_hooks.hookEnd, &g_hooks.hookClose, &g_hooks.hookFocusLost,
          &g_hooks.hookFocusGained, &g_hooks.hookButtonDown, &g_hooks.hookButtonUp,
          &g_hooks.hookMouseMove, &g_hooks.hookDeviceReset, &g_hooks.hookStatus,
          &g_hooks.hookReleaseResource, &g_hooks.hookStep, &g_hooks.hookDisplayLost}) {
        delete *slot;
        *slot = nullptr;
    }
}

namespace {

// Hook records still installed when the program ends (the entry hook of a program that never
// ran the game, the focus hooks the game keeps to the very end) go with the program.
struct HookRecordsAtExit {
    ~HookRecordsAtExit() { DeleteAllHooks(); }
} g_hookRecordsAtExit;

} // namespace

KS_CALLBACK* KS_CALLBACK::Create(Function function)
{
    auto* record = new KS_CALLBACK;
    record->function = function;
    return record;
}

int KS_CALLBACK::Invoke(const KS_CALLBACK* record, intptr_t argument)
{
    if (!record)
        return kResultNoHook;
    if (!record->function)
        return 0;
    return record->function(argument != 0 ? argument : record->userData);
}

} // namespace KAV
