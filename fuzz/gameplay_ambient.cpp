// Any bytes as the gameplay's ambient file: the ears, highlight lines, error panel and money
// counter read over a fixed 10 by 10 layout, then a few errors counted, taken back and drawn
// through the panel's slot arithmetic.

#include <pugixml.hpp>

#include <vector>

#include "engine/core/KCEventDispatcher.h"
#include "game/gameplay/gcAmbient.h"
#include "game/gameplay/gcLevelLayout.h"

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (document.load_buffer(data, size).status != pugi::status_ok)
        return 0;
    pugi::xml_document level;
    level.load_string("<settings elSize='20 20' grid='10 10' block='5 5' shiftBlock='-2 -2' "
                      "position='400 300' bonuses='0'><block/><selection_yes/><selection_no/>"
                      "</settings>");
    gcLevelLayout layout;
    if (!layout.Load(level.document_element()))
        return 0;
    KCEventDispatcher dispatcher;
    gcAmbient ambient(&layout, &dispatcher, nullptr, nullptr);
    (void)ambient.LoadFrom(document.document_element());
    gcErrorPanel& panel = ambient.ErrorPanel();
    panel.SetAllowed(3);
    for (int i = 0; i < 4; ++i)
        panel.OnWrongCell(nullptr);
    std::vector<gcElement*> none;
    panel.OnCellsClosed(&none);
    for (int slot = 0; slot < 12; ++slot)
        (void)panel.MarkerPosition(slot);
    (void)ambient.UpEar().Ticks();
    (void)ambient.LeftEar().Ticks();
    return 0;
}
