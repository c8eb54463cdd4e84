/*
 * Shows the trophies in a paged grid that the window feeds as its delegate. The constructor adds
 * the grid, loading describes it and ties it to a page number widget, and CreateItem then builds
 * an item for each index asked for. Showing and hiding switch the grid to paged mode for the
 * length of the movement and back afterwards.
 */
#include "game/screens/gcWindow_Trophy.h"

#include "engine/gui/KCPages.h"
#include "game/screens/GameWindowFactory.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcPagesItem_Trophy.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

// The window is passed twice: as the owner of the object list and as the grid's delegate.
gcWindow_Trophy::gcWindow_Trophy() : m_grid(ScreenWindows::AddGrid(*this, *this)) {}

void gcWindow_Trophy::OnLoadXml(const pugi::xml_node& window)
{
    m_pageNumberId = ScreenWindows::LoadGridDescription(*m_grid, window.child("pages"));
}

void gcWindow_Trophy::OnGuiLoaded(const pugi::xml_node&)
{
    ScreenWindows::BindPageNumber(*this, *m_grid, m_pageNumberId);
}

std::unique_ptr<KCPagesItem> gcWindow_Trophy::CreateItem(const pugi::xml_node& node,
                                                         int32_t index)
{
    return std::make_unique<gcPagesItem_Trophy>(node, index, ScreenHost().Services().strings);
}

void gcWindow_Trophy::SetPaged(bool paged)
{
    m_grid->paged = paged;
    // The flag alone is not enough; the page objects are rebuilt to match it.
    m_grid->RebuildPageGui();
}

void gcWindow_Trophy::OnShowBegin()
{
    (void)ScreenWindows::Open("Trophy_Title");
    SetPaged(true);
}

void gcWindow_Trophy::OnShowEnd()
{
    SetPaged(false);
}

void gcWindow_Trophy::OnHideBegin()
{
    SetPaged(true);
}

void gcWindow_Trophy::OnHideEnd()
{
    SetPaged(false);
}

void gcWindow_Trophy::Refresh()
{
    m_grid->RefreshItems();
}

namespace {

std::unique_ptr<KCWindow> MakeTrophy() { return std::make_unique<gcWindow_Trophy>(); }

const bool g_registered = RegisterFallbackWindow("GG_WINDOW_TROPHY", &MakeTrophy);

} // namespace

} // namespace KAV
