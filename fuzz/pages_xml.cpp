// Any bytes as a pack's level grid (main/pages.xml): every item read as a level, bound to
// made-up files, and the progress of a player with records for some of them applied and
// saved again.

#include "engine/services/KCPackManager.h"
#include "engine/services/KCPlayer.h"

#include <pugixml.hpp>

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
        return 0;
    KCPackManager packs;
    auto pack = std::make_unique<KCPack>();
    pack->properties.SetText("name", "pack01");
    pack->LoadLevelsFromNode(document.document_element());
    // No tutorial folders exist below this made-up root.
    pack->BindLevelFiles("pack01", {"001.xml", "002.xml", "003"}, "/nonexistent/");
    KCPack& added = packs.AddPack(std::move(pack), 0);

    KCPlayer player;
    KCPropertyMap record;
    record.SetText("stars", "7");
    record.SetText("time", "-1");
    player.SetLevelProperties("pack01.002", record);
    packs.ApplyProgress(&player);
    packs.SaveProgress(&player);
    packs.SelectLevel("pack01.003");
    (void)added.GetNextLevel();
    (void)added.GetCompletion();
    (void)packs.GetNextPack();
    return 0;
}
