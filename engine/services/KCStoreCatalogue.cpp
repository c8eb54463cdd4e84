/*
 * Reads the shop's top-level offers from XML and searches them in order, leaving nested offers to
 * each item.
 */
#include "engine/services/KCStoreCatalogue.h"

#include "engine/services/ServiceResources.h"

namespace KAV {

KCStoreCatalogue::~KCStoreCatalogue() = default;

bool KCStoreCatalogue::Load(const pugi::xml_node& root)
{
    if (!root)
        return false;
    ReadStoreItems(root, m_items);
    return true;
}

bool KCStoreCatalogue::LoadFromResource(const std::string& resourceName)
{
    // The document has to outlive the Load call, since the nodes passed along only point into it.
    RequiredXml document(resourceName);
    return Load(document.Root());
}

const KCStoreItem* KCStoreCatalogue::Find(const std::string& name, int32_t ownedCount) const
{
    for (const auto& item : m_items) {
        if (const KCStoreItem* found = item->Find(name, ownedCount))
            return found;
    }
    return nullptr;
}

} // namespace KAV
