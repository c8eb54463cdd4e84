/*
 * Shows a grid of help pages and acts as that grid's delegate, building each page item from its
 * XML node. Loading takes two steps: OnLoadXml fills the grid and keeps the indicator's widget id,
 * then OnGuiLoaded ties that widget to the grid.
 */
#include "game/screens/gcWindow_Help.h"

#include "engine/gui/KCPages.h"
#include "engine/gui/KCPagesItem.h"
#include "game/screens/GameWindowFactory.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

gcWindow_Help::gcWindow_Help() : m_grid(ScreenWindows::AddGrid(*this, *this)) {}

void gcWindow_Help::OnLoadXml(const pugi::xml_node& window)
{
    m_pageNumberId = ScreenWindows::LoadGridDescription(*m_grid, window.child("pages"));
}

void gcWindow_Help::OnGuiLoaded(const pugi::xml_node&)
{
    // Needs the id that OnLoadXml stored; before that it is still 0.
    ScreenWindows::BindPageNumber(*this, *m_grid, m_pageNumberId);
}

std::unique_ptr<KCPagesItem> gcWindow_Help::CreateItem(const pugi::xml_node& node, int32_t index)
{
    return std::make_unique<KCPagesItem>(node, index, ScreenHost().Services().strings);
}

void gcWindow_Help::OnButton(int32_t widgetId)
{
    if (widgetId == kCloseId)
        Hide(false);
}

namespace {

std::unique_ptr<KCWindow> MakeHelp() { return std::make_unique<gcWindow_Help>(); }

// Registration happens during static initialization, through the initializer of this constant.
const bool g_registered = RegisterFallbackWindow("GG_WINDOW_HELP", &MakeHelp);

} // namespace

} // namespace KAV
