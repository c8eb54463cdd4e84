// Any bytes as a GUI description: the widget tree is read from the document element's
// children, localised, given its resources (the default texture stands in for every name),
// walked by every input and update pass, drawn, faded and released.

#include "engine/core/KCStringTable.h"
#include "engine/gui/GuiReader.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/platform/KCFrameTimer.h"

#include <pugixml.hpp>

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (document.load_buffer(data, size).status != pugi::status_ok)
        return 0;

    KC_GUI_ROOT gui;
    gui.BuildFromXml(document.document_element());
    KCStringTable table;
    LocaliseGuiTextsFromXml(&gui.Node(), &table);
    gui.AcquireResources();
    g_frameDelta = 1.0f / 30.0f;
    for (int pass = 0; pass < 3; ++pass) {
        (void)gui.Node().DispatchMouseMove();
        (void)gui.Node().DispatchMouseDown();
        (void)gui.Node().DispatchUpdate();
        (void)gui.Node().DispatchMouseUp();
    }
    gui.Draw();
    gui.SetAlpha(0.5f);
    gui.ReleaseResources();
    gui.AcquireResources();
    return 0;
}
