#include "game/shell/ScreenMode.h"

#include <cstdint>

#include "engine/app/KCEngine.h"
#include "engine/scene/KS_TRANSFORM3_AUTO.h"
#include "game/shell/gcConfig.h"

namespace KAV {

bool ScreenIsWide = false;
bool ScreenIsTall = false;

void ApplyFullscreen(gcConfig& config)
{
    if (!g_engine)
        return;
    const int64_t desktopWidth = g_engine->desktopWidth;
    const int64_t desktopHeight = g_engine->desktopHeight;
    // The window would not fit on the desktop.
    if (desktopWidth < kBaseWidth || desktopHeight < kBaseHeight)
        config.SetFullscreenSetting(true);
    KCEngine::SetVideoMode1024x768(IntOf(config.settings, "fullscreen") != 0);
    // Positions given as fractions of the screen refer to the picture, not the desktop.
    KS_TRANSFORM3_AUTO::SetScreenSize(static_cast<float>(g_engine->width),
                                      static_cast<float>(g_engine->height));

    // A desktop without a size has no shape: the flags keep what they had.
    if (desktopWidth <= 0 || desktopHeight <= 0)
        return;
    ScreenIsWide = false;
    ScreenIsTall = false;
    // height / 768 > width / 1024, in whole numbers so that 4:3 is exactly wide.
    if (desktopHeight * kBaseWidth > desktopWidth * kBaseHeight)
        ScreenIsTall = true;
    else
        ScreenIsWide = true;
}

void ApplyFullscreen()
{
    ApplyFullscreen(gcConfig::Instance());
}

} // namespace KAV
