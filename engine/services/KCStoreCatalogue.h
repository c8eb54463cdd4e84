#pragma once
// What the shop sells: the top-level store items in file order.

#include <memory>
#include <string>
#include <vector>

#include "engine/services/KCStoreItem.h"

namespace KAV {

class KCStoreCatalogue {
public:
    KCStoreCatalogue() = default;
    ~KCStoreCatalogue();
    KCStoreCatalogue(const KCStoreCatalogue&) = delete;
    KCStoreCatalogue& operator=(const KCStoreCatalogue&) = delete;

    // Appends the root's items; false for a null element.
    bool Load(const pugi::xml_node& root);
    // Takes the XML resource (the fatal load error when it is missing or malformed) and
    // loads its root element.
    bool LoadFromResource(const std::string& resourceName);

    // The offer for a player who owns `ownedCount` of the item: the first match over the
    // top-level items in order, or null.
    [[nodiscard]] const KCStoreItem* Find(const std::string& name, int32_t ownedCount) const;
    [[nodiscard]] const std::vector<std::unique_ptr<KCStoreItem>>& GetItems() const
    {
        return m_items;
    }

private:
    std::vector<std::unique_ptr<KCStoreItem>> m_items;
};

} // namespace KAV
