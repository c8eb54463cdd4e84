#pragma once
// The grid entries of the pack and level lists: each wraps one pack or level of the pack
// registry, building its widgets from the item's description and reading every property from
// the pack or level itself, so the lists always show the registry's state. The wrapped record
// belongs to the registry and is never touched when the entry goes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/KCPagesItem.h"

namespace KAV {

class KCLevel;
class KCPack;
class KCPagesItemData;
class KCStringTable;
class KC_GUI_OBJECT;

class gcListItem : public KCPagesItem {
public:
    static constexpr int32_t kNoWidget = -1;

    // The labels are localised through the table when one is given.
    gcListItem(KCPagesItemData& data, const KCStringTable* strings);
    ~gcListItem() override;

    [[nodiscard]] const KCProperty* GetProperty(const std::string& name) const override;

    // The widget id a gui key names; kNoWidget when the record has no such key.
    [[nodiscard]] int32_t GuiId(const std::string& key) const;
    [[nodiscard]] KC_GUI_OBJECT* FindWidget(int32_t id) const;
    [[nodiscard]] KC_GUI_OBJECT* WidgetOf(const std::string& key) const;
    // The integer value of a property, 0 when absent.
    [[nodiscard]] int32_t IntOf(const std::string& key) const;
    [[nodiscard]] std::string TextOf(const std::string& key) const;

    [[nodiscard]] KCPagesItemData& Data() const { return m_data; }

private:
    KCPagesItemData& m_data;
};

class gcPackItem : public gcListItem {
public:
    gcPackItem(KCPack& pack, const KCStringTable* strings);
    [[nodiscard]] KCPack& Pack() const { return m_pack; }

private:
    KCPack& m_pack;
};

class gcLevelItem : public gcListItem {
public:
    explicit gcLevelItem(KCLevel& level);
    [[nodiscard]] KCLevel& Level() const { return m_level; }

private:
    KCLevel& m_level;
};

// The state every list shows: each item's "gui_open" object when it is open, its "gui_close"
// object when not, and the "gui_active" marker (the id the closed item names) only on the item
// before the first closed one, so the player sees where to go on. No marker when all are open.
void ShowOpenStates(const std::vector<gcListItem*>& items);

} // namespace KAV
