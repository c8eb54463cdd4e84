// Any bytes as the description of one of the windows around a level (level start, pause
// menu, finish, options, help, sidebar, shop, offer wall, trophy list and award), chosen by
// its "_type": loaded, positioned, shown, run for a few frames, refreshed, clicked on every
// widget id it names and hidden again, with no game behind it.

#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/gui/KCWindow.h"
#include "fuzz/support/WindowRun.h"
#include "game/gameplay/gcGameplayServices.h"
#include "game/screens/gcWindow_GameFinish.h"
#include "game/screens/gcWindow_GameMenu.h"
#include "game/screens/gcWindow_GameStart.h"
#include "game/screens/gcWindow_Help.h"
#include "game/screens/gcWindow_HelpEx.h"
#include "game/screens/gcWindow_Offerwall.h"
#include "game/screens/gcWindow_Options.h"
#include "game/screens/gcWindow_Shop.h"
#include "game/screens/gcWindow_Sidebar.h"
#include "game/screens/gcWindow_Trophy.h"
#include "game/screens/gcWindow_TrophyGet.h"

using namespace KAV;

namespace {

using Maker = std::unique_ptr<KCWindow> (*)();

template <typename T>
std::unique_ptr<KCWindow> Make()
{
    return std::make_unique<T>();
}

// Named here, not looked up in the registries, so every class is linked into the target.
const std::map<std::string, Maker>& Makers()
{
    static const std::map<std::string, Maker> makers = {
        {"TWindow_GameStart", &Make<gcWindow_GameStart>},
        {"TWindow_GameMenu", &Make<gcWindow_GameMenu>},
        {"TWindow_GameFinish", &Make<gcWindow_GameFinish>},
        {"TWindow_HelpEx", &Make<gcWindow_HelpEx>},
        {"GG_WINDOW_HELP", &Make<gcWindow_Help>},
        {"GG_WINDOW_OPTIONS", &Make<gcWindow_Options>},
        {"WindowSidebar", &Make<gcWindow_Sidebar>},
        {"GG_WINDOW_SHOP", &Make<gcWindow_Shop>},
        {"GG_WINDOW_OFFERWALL", &Make<gcWindow_Offerwall>},
        {"GG_WINDOW_TROPHY", &Make<gcWindow_Trophy>},
        {"GG_WINDOW_TROPHY_GET", &Make<gcWindow_TrophyGet>},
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
    // The grid files are resource names, read by the grid's own target.
    while (element.remove_child("pages") || element.remove_child("gPages")) {
    }
    std::unique_ptr<KCWindow> window = found->second();
    window->LoadXml(element);
    window->ComputeShowHidePositions();
    if (auto* finish = dynamic_cast<gcWindow_GameFinish*>(window.get()))
        finish->ShowResult(gcLevelResult{});
    fuzz::RunWindow(*window, 12);
    return 0;
}
