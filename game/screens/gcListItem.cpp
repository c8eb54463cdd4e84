/*
 * Builds a list entry's widgets from a pack or level record and answers property queries straight
 * from that record, which is held by reference and so must outlive the entry. Widgets are reached
 * in two steps: a key gives an id stored in the record, and that id is searched under the GUI
 * root. ShowOpenStates runs these lookups over a whole list to switch its open, closed and marker
 * widgets.
 */
#include "game/screens/gcListItem.h"

#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/services/KCLevel.h"
#include "engine/services/KCPack.h"
#include "game/screens/GameWindowFactory.h"

namespace KAV {

gcListItem::gcListItem(KCPagesItemData& data, const KCStringTable* strings) : m_data(data)
{
    name = "list_item";
    // The record keeps its "GUI" element as a document of its own: its document node is the
    // parent that the item's reader looks in.
    const pugi::xml_node gui = data.GetGuiNode();
    if (gui)
        LoadXml(gui.parent(), strings);
    SetSize(data.width, data.height);
}

gcListItem::~gcListItem() = default;

const KCProperty* gcListItem::GetProperty(const std::string& key) const
{
    return m_data.GetProperty(key);
}

int32_t gcListItem::GuiId(const std::string& key) const
{
    const KCProperty* value = GetProperty(key);
    return value ? value->GetInt() : kNoWidget;
}

KC_GUI_OBJECT* gcListItem::FindWidget(int32_t id) const
{
    // An absent key arrives here as kNoWidget and leaves as null, so lookups can be chained
    // without checks in between.
    if (id == kNoWidget || !GetGuiRoot())
        return nullptr;
    return GetGuiRoot()->Node().FindChild(id);
}

KC_GUI_OBJECT* gcListItem::WidgetOf(const std::string& key) const
{
    return FindWidget(GuiId(key));
}

int32_t gcListItem::IntOf(const std::string& key) const
{
    const KCProperty* value = GetProperty(key);
    return value ? value->GetInt() : 0;
}

std::string gcListItem::TextOf(const std::string& key) const
{
    const KCProperty* value = GetProperty(key);
    return value ? value->GetText() : std::string();
}

namespace {

void SetWidgetVisible(KC_GUI_OBJECT* widget, bool visible)
{
    if (widget)
        widget->SetVisible(visible);
}

} // namespace

void ShowOpenStates(const std::vector<gcListItem*>& items)
{
    bool markerShown = false;
    gcListItem* previous = nullptr;
    for (gcListItem* item : items) {
        const bool open = item->IntOf("is_open") != 0;
        if (!open && previous && !markerShown) {
            // The id comes from the closed item, but the widget is searched in the previous one.
            // For open, open, closed, closed the marker lands on the second item, and markerShown
            // stops the fourth from placing another.
            SetWidgetVisible(previous->FindWidget(item->GuiId(kGuiKeyActive)), true);
            markerShown = true;
        }
        SetWidgetVisible(item->WidgetOf(kGuiKeyOpen), open);
        SetWidgetVisible(item->WidgetOf(kGuiKeyClose), !open);
        // Hiding comes in the item's own pass and showing in the next item's pass, so a marker set
        // above is not hidden again.
        SetWidgetVisible(item->WidgetOf(kGuiKeyActive), false);
        previous = item;
    }
}

gcPackItem::gcPackItem(KCPack& pack, const KCStringTable* strings)
    : gcListItem(pack, strings), m_pack(pack)
{
}

gcLevelItem::gcLevelItem(KCLevel& level) : gcListItem(level, nullptr), m_level(level) {}

} // namespace KAV
