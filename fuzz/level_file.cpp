// Any bytes as a level file: the layout's "settings" node and the board's "gElements" cells,
// the clue numbers built from them and the script commands a level can run over them. The
// numbers file comes from the seed folder, so the board loads as it does in the game.

#include <pugixml.hpp>

#include <memory>
#include <string>

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/resources/KCResourceManager.h"
#include "game/gameplay/gcLevelLayout.h"
#include "game/gameplay/gcProcess.h"

using namespace KAV;

namespace {

KCResourceManager& Repository()
{
    static KCResourceManager* repository = [] {
        KS_RESOURCE_PATHS paths;
        paths.startFolder = paths.resourceRoot = paths.currentFolder =
            std::string(KAV_FUZZ_CORPUS_DIR) + "/../support/level_file/";
        auto* made = new KCResourceManager(paths);
        (void)made->LoadGroup("data");
        return made;
    }();
    return *repository;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_resources = &Repository();
    pugi::xml_document document;
    if (document.load_buffer(data, size).status != pugi::status_ok)
        return 0;
    KCEventDispatcher dispatcher;
    KCPropertyMap files;
    files.SetText("numbers", "data numbers.xml");
    gcLevelLayout layout;
    gcProcess board(&layout, gcBoardServices{&dispatcher, nullptr, &files});
    const pugi::xml_node root = document.document_element();
    if (!layout.Load(root.child("settings")) || !board.Load(root.child("gElements")))
        return 0;
    (void)board.StartSelection(100, KS_INT_PAIR{0, 0}, true);
    (void)board.ExtendSelection(100, KS_INT_PAIR{layout.columns - 1, 0}, true);
    (void)board.CommitSelection(100, true);
    for (int i = 0; i < 4; ++i)
        board.Update();
    (void)board.GetProgress();
    (void)board.PickHintCell();
    board.OnCommand({"undo"});
    return 0;
}
