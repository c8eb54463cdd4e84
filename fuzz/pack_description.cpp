// Any bytes as a pack description (main/pack.xml): read as the pack's own grid item, then
// the pack's progress applied for a player without records and the unlock tried.

#include "engine/services/KCPack.h"

#include <pugixml.hpp>

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
        return 0;
    KCPack pack;
    pack.LoadDescription(document.document_element());
    (void)pack.GetProperty("is_lock");
    (void)pack.GetProperty("a.b.c");
    (void)pack.GetCompletion();
    (void)pack.GetNextLevel();
    pack.TryUnlock(0);
    pack.TryUnlock(UINT32_MAX);
    return 0;
}
