// Any bytes as the loading screen's description: the background, logo, animation and
// splashes read, then a few seconds of its frames with presses skipping the splashes. No
// renderer stands behind it, so no splash file is read and nothing is drawn.

#include "engine/platform/KCFrameTimer.h"
#include "engine/resources/KCResourceManager.h"
#include "fuzz/support/FuzzScratch.h"
#include "game/shell/gcLoaderScreen.h"

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WriteScratchFile("data/share/main/other/screen_loading.xml", data, size);
    KCResourceManager repository(fuzz::ScratchResourcePaths());
    g_resources = &repository;
    (void)repository.LoadGroup("data/share/main/other");
    {
        gcLoaderScreen screen(nullptr, nullptr, fuzz::ScratchFolder() + "/");
        g_frameDelta = 0.25f;
        for (int frame = 0; frame < 12; ++frame) {
            screen.Update();
            screen.Draw();
            if (frame % 5 == 4)
                screen.SkipSplash();
            (void)screen.IsDone();
        }
    }
    repository.PurgeUnused();
    g_resources = nullptr;
    return 0;
}
