/*
 * Creates the SDL platform on request; the caller still has to register it with SetPlatform.
 */
#include "engine/platform/KCPlatformFactory.h"

#include <memory>

#include "engine/platform/sdl/KCSdlPlatform.h"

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

KIPlatform* CreateDefaultPlatform()
{
    // Built on the first call and owned here, so callers must not delete it.
    static std::unique_ptr<KIPlatform> platform = std::make_unique<KCSdlPlatform>();
    return platform.get();
}

} // namespace KAV
