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

} // namespace KAV
