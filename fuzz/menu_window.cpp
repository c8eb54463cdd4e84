// Any bytes as the description of one of the menu windows (title, greeting, player list,
// confirm with a name line, bars, pack and level lists), chosen by its "_type": loaded,
// positioned, shown, run for a few frames, refreshed and hidden again, with no game behind it.

#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/gui/KCWindow.h"
#include "fuzz/support/WindowRun.h"
#include "game/screens/gcWindow_BarHealth.h"
#include "game/screens/gcWindow_BarMoney.h"
#include "game/screens/gcWindow_ConfirmEx.h"
#include "game/screens/gcWindow_Level.h"
#include "game/screens/gcWindow_Pack.h"
#include "game/screens/gcWindow_Players.h"
#include "game/screens/gcWindow_Title.h"
#include "game/screens/gcWindow_TitleTop.h"

using namespace KAV;

namespace {

using Maker = std::unique_ptr<KCWindow> (*)();

// Named here, not looked up in the registries, so every class is linked into the target.
const std::map<std::string, Maker>& Makers()
{
    static const std::map<std::string, Maker> makers = {
        {gcWindow_Title::kType, &gcWindow_Title::Create},
        {gcWindow_TitleTop::kType, &gcWindow_TitleTop::Create},
        {gcWindow_Players::kType, &gcWindow_Players::Create},
        {gcWindow_ConfirmEx::kType, &gcWindow_ConfirmEx::Create},
        {gcWindow_BarMoney::kType, &gcWindow_BarMoney::Create},
        {gcWindow_BarHealth::kType, &gcWindow_BarHealth::Create},
        {gcWindow_Pack::kType, &gcWindow_Pack::Create},
        {gcWindow_Level::kType, &gcWindow_Level::Create},
    };
    return makers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (document.load_buffer(data, size).status != pugi::status_ok)
        return 0;
    pugi::xml_node element = document.document_element();
    const auto found = Makers().find(element.attribute("_type").value());
    if (found == Makers().end())
        return 0;
    // The pack list's grid file is a resource name, read by the grid's own target.
    if (std::string(gcWindow_Pack::kType) == found->first)
        while (element.remove_child("pages")) {
        }
    std::unique_ptr<KCWindow> window = found->second();
    window->LoadXml(element);
    window->ComputeShowHidePositions();
    fuzz::RunWindow(*window);
    return 0;
}
