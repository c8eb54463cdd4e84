// Any bytes as the trophies file: every trophy and condition read, then each trophy
// checked with values of every type, a goal of 0 included.

#include "engine/services/KCTrophyManager.h"

#include <pugixml.hpp>

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
        return 0;
    KCTrophyManager trophies;
    trophies.ReadTrophies(document.child("trophies"));
    for (const auto& trophy : trophies.GetTrophies()) {
        for (const KS_TROPHY_CONDITION& condition : trophy->conditions) {
            for (const KS_TROPHY_VALUE& value : {KS_TROPHY_VALUE::Int(condition.name, INT32_MIN),
                                                 KS_TROPHY_VALUE::Int(condition.name, -1),
                                                 KS_TROPHY_VALUE::UInt(condition.name, 0),
                                                 KS_TROPHY_VALUE::Float(condition.name, 1e30f),
                                                 KS_TROPHY_VALUE::Bool(condition.name, true)})
                (void)condition.Test(value);
        }
        trophies.Check(trophy->name, KS_TROPHY_VALUE::Int("", 5));
    }
    return 0;
}
