/*
 * Shows the tutorial packs as cards in a paged grid and turns a click into the choice of a pack.
 * Loading reads the grid file and then makes one card per pack, each carrying that pack's
 * properties. The click handler takes "name" from the card, finds the real pack in the manager and
 * stores it as the current pack before the level list opens.
 */
#include "game/screens/gcWindow_PackTutorial.h"

#include <string>

#include "engine/core/KCPropertyMap.h"
#include "engine/core/StringUtils.h"
#include "engine/gui/KCGUI_PageNumber.h"
#include "engine/gui/KCWindowCreatorMap.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/services/KCPackManager.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

namespace {

const bool g_registered =
    KCWindowCreatorMap::Register(gcWindow_PackTutorial::kType, &gcWindow_PackTutorial::Create) !=
    nullptr;

} // namespace

gcWindow_PackTutorial::gcWindow_PackTutorial()
{
    GetObjects().Add(&m_grid);
    m_grid.SetDelegate(this);
}

gcWindow_PackTutorial::~gcWindow_PackTutorial()
{
    (void)GetObjects().Remove(&m_grid);
}

std::unique_ptr<KCWindow> gcWindow_PackTutorial::Create()
{
    return std::make_unique<gcWindow_PackTutorial>();
}

void gcWindow_PackTutorial::OnLoadXml(const pugi::xml_node& window)
{
    if (const pugi::xml_node pages = window.child("pages")) {
        // Without a file the grid keeps its defaults rather than stopping the game.
        if (const std::string file = pages.attribute("file").value(); !file.empty())
            m_grid.LoadFromFile(file);
        m_pageNumberId = AsciiToInt(pages.attribute("gui").value());
        m_grid.GetTransform().parent = &GetTransform();
        ScreenWindows::SwipeOnTouch(m_grid);
    }
    // Stands outside the check for "pages", so the cards are added even when the window has no
    // such node.
    AddPackCards();
}

void gcWindow_PackTutorial::AddPackCards()
{
    const KCPackManager* packs = ScreenHost().Services().packs;
    if (!packs)
        return;
    int32_t index = 0;
    for (const std::unique_ptr<KCPack>& pack : packs->GetPackList(KCPackManager::kTutorialList))
        m_grid.AddItem(MakeCard(*pack, index++));
    m_grid.RecountPages();
    m_grid.LayoutItems();
    m_grid.RebuildPageGui();
}

std::unique_ptr<KCPagesItem> gcWindow_PackTutorial::MakeCard(const KCPagesItemData& pack,
                                                              int32_t index)
{
    // The card reads the pack's description as a grid item would read its own element.
    pugi::xml_document description;
    // The document is local and is destroyed on return, so this element can serve only the card's
    // constructor below.
    pugi::xml_node element = description.append_child("item");
    // The size is passed as text, width first: a pack 120 wide and 80 high gives "120 80".
    element.append_attribute("size").set_value(
        (IntToString(pack.width) + " " + IntToString(pack.height)).c_str());
    // The node is cloned into the temporary document, which leaves the pack's own description
    // unchanged. A pack without one gives an element with only a size.
    if (const pugi::xml_node gui = pack.GetGuiNode())
        element.append_copy(gui);
    auto card = std::make_unique<KCPagesItem>(element, index, ScreenHost().Services().strings);
    // Assigned after construction, so the pack's properties replace those the constructor may have
    // set. OnItemClicked depends on this for "name".
    card->GetProperties() = pack.properties;
    return card;
}

void gcWindow_PackTutorial::OnGuiLoaded(const pugi::xml_node&)
{
    ScreenWindows::BindPageNumber(*this, m_grid, m_pageNumberId);
}

void gcWindow_PackTutorial::OnShowBegin()
{
    (void)ScreenWindows::Open(kTitleWindow);
}

void gcWindow_PackTutorial::OnShowEnd()
{
    // Holds only while the window is fully shown; OnHideBegin sets the flag back. The page widgets
    // are rebuilt after each change to match it.
    m_grid.paged = false;
    m_grid.RebuildPageGui();
}

void gcWindow_PackTutorial::OnHideBegin()
{
    m_grid.paged = true;
    m_grid.RebuildPageGui();
    ScreenWindows::HideIfOpen(kTitleWindow, false);
}

void gcWindow_PackTutorial::OnItemClicked(KCPagesItem* item)
{
    // Hiding comes before the checks, so a click closes the window even when no pack is found for
    // it.
    if (IsOpen())
        Hide(false);
    gcScreenHost& host = ScreenHost();
    KCPackManager* packs = host.Services().packs;
    const KCProperty* name = item ? item->GetProperty("name") : nullptr;
    if (!packs || !name)
        return;
    // A regular pack of the same name wins over the tutorial pack.
    KCPack* pack = packs->FindPack(name->GetText(), KCPackManager::kPackList);
    if (!pack)
        pack = packs->FindPack(name->GetText(), KCPackManager::kTutorialList);
    if (!pack)
        return;
    // Set before ShowLevels, so the level list opens with this pack already current. The pointer
    // refers to the manager's pack and owns nothing.
    packs->currentPack = pack;
    host.ShowLevels(false);
}

} // namespace KAV
