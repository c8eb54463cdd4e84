// Any bytes as a paged grid configuration: read with its items, laid out, pressed, dragged,
// released and turned for a few frames.

#include "engine/gui/KCPages.h"
#include "engine/platform/KCFrameTimer.h"

#include <pugixml.hpp>

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (document.load_buffer(data, size).status != pugi::status_ok)
        return 0;
    KCPages grid;
    grid.LoadFromNode(document.document_element(), nullptr);
    grid.LayoutItems();
    (void)grid.OnTouchDown(1);
    (void)grid.OnTouchMove();
    (void)grid.OnTouchUp(1);
    (void)grid.NextPage();
    g_frameDelta = 0.25f;
    for (int frame = 0; frame < 4; ++frame)
        (void)grid.Update();
    g_frameDelta = 0.0f;
    (void)grid.PrevPage();
    if (grid.GetPageCount() < 1)
        __builtin_trap(); // every grid has at least one page
    return 0;
}
