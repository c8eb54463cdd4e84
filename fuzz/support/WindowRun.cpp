#include "fuzz/support/WindowRun.h"

#include "engine/gui/KCWindow.h"
#include "engine/platform/KCFrameTimer.h"

namespace KAV::fuzz {

namespace {

void RunFrames(KCWindow& window)
{
    for (int frame = 0; frame < 4; ++frame)
        (void)window.Update();
}

} // namespace

void RunWindow(KCWindow& window, int32_t lastClickedId)
{
    // Long frames carry the show and hide effects through in the few frames run.
    g_frameDelta = 0.25f;
    window.Show(false);
    RunFrames(window);
    window.Refresh();
    (void)window.OnMouseMove();
    for (int32_t id = 0; id <= lastClickedId; ++id)
        window.OnButton(id);
    window.Hide(false);
    RunFrames(window);
    g_frameDelta = 0.0f;
}

} // namespace KAV::fuzz
