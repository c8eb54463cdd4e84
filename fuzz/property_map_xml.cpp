// Any bytes as a property-map XML document (the configuration, the settings of a node):
// parsed, loaded into a map with a listener, saved back and loaded again.

#include "engine/core/KCPropertyMap.h"

#include <pugixml.hpp>

using namespace KAV;

namespace {

void CountChange(intptr_t userData, const std::string&, KCProperty*)
{
    ++*reinterpret_cast<int*>(userData);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (document.load_buffer(data, size).status != pugi::status_ok)
        return 0;

    int changes = 0;
    KCPropertyMap map;
    map.SetListener(reinterpret_cast<intptr_t>(&changes), CountChange);
    map.LoadXml(document.document_element());
    map.LoadXml(document.document_element()); // every key again: now as changes

    pugi::xml_document saved;
    map.SaveXml(saved.append_child("settings"));
    KCPropertyMap reloaded;
    reloaded.LoadXml(saved.document_element());
    if (reloaded.GetEntries().size() != map.GetEntries().size())
        __builtin_trap(); // saving and loading lost or made up a key

    KCPropertyMap copy = map;
    for (const auto& [key, property] : copy.GetEntries())
        (void)map.Find(key);
    return 0;
}
