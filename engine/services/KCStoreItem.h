#pragma once
// One entry of the shop's catalogue (a property map of its attributes) with its nested
// entries: a catalogue may list an item again inside itself with a higher limit or price.

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/KCPropertyMap.h"

namespace KAV {

class KCStoreItem : public KCPropertyMap {
public:
    // Reads "name", "price", "annotation", "image", "InAppKey" (as "inapp"), "value" and
    // "endless", then the nested items from the first "item" child on.
    explicit KCStoreItem(const pugi::xml_node& item);
    ~KCStoreItem() override;

    // This item when its name is the name and it is endless or the owned count is below
    // its value; else the first match among the nested items, depth first; else null.
    [[nodiscard]] const KCStoreItem* Find(const std::string& name, int32_t ownedCount) const;
    // The integer form of "value".
    [[nodiscard]] int32_t GetValue() const;
    [[nodiscard]] std::string GetText(const std::string& key) const;

    [[nodiscard]] const std::vector<std::unique_ptr<KCStoreItem>>& GetItems() const
    {
        return m_items;
    }

private:
    std::vector<std::unique_ptr<KCStoreItem>> m_items;
};

// Appends one item per element from the first "item" child of `parent` on (every later
// sibling element counts, whatever its name).
void ReadStoreItems(const pugi::xml_node& parent, std::vector<std::unique_ptr<KCStoreItem>>& items);

} // namespace KAV
