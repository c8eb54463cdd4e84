/*
 * Builds the SDL platform on the first call and hands back that same object afterwards.
 */
#include "engine/platform/sdl/KCPlatformFactory.h"

#include <memory>

#include "engine/platform/sdl/KCSdlPlatform.h"

namespace KAV {

KIPlatform* CreateDefaultPlatform()
{
    static std::unique_ptr<KIPlatform> platform = std::make_unique<KCSdlPlatform>();
    return platform.get();
}

} // namespace KAV
