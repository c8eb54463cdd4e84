/*
 * Keeps the current platform as a non-owning pointer, null until SetPlatform, and forwards
 * priority requests to it.
 */
#include "engine/platform/KIPlatform.h"

namespace KAV {

namespace {
KIPlatform* g_platform = nullptr;
}

KIPlatform* GetPlatform()
{
    return g_platform;
}

void SetPlatform(KIPlatform* platform)
{
    g_platform = platform;
}

void RaiseThreadPriorityBestEffort()
{
    if (g_platform)
        (void)g_platform->RaiseThreadPriority();
}

} // namespace KAV
