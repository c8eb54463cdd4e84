// Any bytes as a window description: loaded into a plain window (attributes, GUI tree,
// background, scripted behaviours, sounds, settings), positioned, shown, run for a few frames
// and hidden again.

#include "engine/gui/KCWindow_Simple.h"
#include "engine/platform/KCFrameTimer.h"

#include <pugixml.hpp>

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (document.load_buffer(data, size).status != pugi::status_ok)
        return 0;
    KCWindow_Simple window;
    window.LoadXml(document.document_element());
    window.ComputeShowHidePositions();
    g_frameDelta = 0.25f;
    window.Show(false);
    for (int frame = 0; frame < 4; ++frame)
        (void)window.Update();
    window.Hide(false);
    for (int frame = 0; frame < 4; ++frame)
        (void)window.Update();
    g_frameDelta = 0.0f;
    return 0;
}
