// Any bytes as the store catalogue (and, from the same document, the leaderboard table):
// read, then every offer looked up for owned counts around its limit.

#include "engine/services/KCLeaderboardTable.h"
#include "engine/services/KCStoreCatalogue.h"

#include <pugixml.hpp>

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
        return 0;
    KCStoreCatalogue catalogue;
    catalogue.Load(document.document_element());
    for (const auto& item : catalogue.GetItems()) {
        const std::string name = item->GetText("name");
        for (const int32_t owned : {INT32_MIN, -1, 0, item->GetValue(), INT32_MAX})
            (void)catalogue.Find(name, owned);
    }
    KCLeaderboardTable table;
    table.LoadFromNode(document.document_element());
    (void)table.GetId("Score");
    return 0;
}
