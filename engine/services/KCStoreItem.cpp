/*
 * Builds a tree of shop offers by recursion: each constructor copies its attributes into the
 * property map and then reads its nested elements, down to a depth limit. Find walks that tree to
 * pick the offer that fits what the player already owns.
 */
#include "engine/services/KCStoreItem.h"

#include "engine/services/XmlValues.h"

namespace KAV {

namespace {

// Nesting deeper than this is no catalogue a person wrote; it is cut off rather than
// allowed to exhaust the stack.
constexpr int kMaxNesting = 32;

void ReadItemsAt(const pugi::xml_node& parent, std::vector<std::unique_ptr<KCStoreItem>>& items)
{
    for (pugi::xml_node item = parent.child("item"); item; item = item.next_sibling()) {
        if (item.type() == pugi::node_element)
            items.push_back(std::make_unique<KCStoreItem>(item));
    }
}

int DepthOf(const pugi::xml_node& node)
{
    int depth = 0;
    // The document node counts too, so a root element has depth 1 and the items directly below it
    // have depth 2.
    for (pugi::xml_node up = node.parent(); up; up = up.parent())
        ++depth;
    return depth;
}

} // namespace

void ReadStoreItems(const pugi::xml_node& parent, std::vector<std::unique_ptr<KCStoreItem>>& items)
{
    ReadItemsAt(parent, items);
}

KCStoreItem::KCStoreItem(const pugi::xml_node& item)
{
    SetText("name", item.attribute("name").value());
    SetText("price", item.attribute("price").value());
    SetText("annotation", item.attribute("annotation").value());
    SetText("image", item.attribute("image").value());
    SetText("inapp", item.attribute("InAppKey").value());
    SetText("value", item.attribute("value").value());
    SetBool("endless", FlagAttribute(item, "endless"));
    // An item at depth 31 still reads its children; those at depth 32 are kept, but without
    // children of their own.
    if (DepthOf(item) < kMaxNesting)
        ReadItemsAt(item, m_items);
}

KCStoreItem::~KCStoreItem() = default;

std::string KCStoreItem::GetText(const std::string& key) const
{
    // Qualified because this class's own two-argument Find hides the inherited one.
    const KCProperty* property = KCPropertyMap::Find(key);
    return property ? property->GetText() : std::string();
}

int32_t KCStoreItem::GetValue() const
{
    const KCProperty* value = KCPropertyMap::Find("value");
    return value ? value->GetInt() : 0;
}

const KCStoreItem* KCStoreItem::Find(const std::string& name, int32_t ownedCount) const
{
    if (GetText("name") == name) {
        const KCProperty* endless = KCPropertyMap::Find("endless");
        // With a value of 5 and a nested item of the same name and value 10, owning 3 gives this
        // item, 7 the nested one and 10 null.
        if ((endless && endless->GetBool()) || ownedCount < GetValue())
            return this;
    }
    for (const auto& nested : m_items) {
        if (const KCStoreItem* found = nested->Find(name, ownedCount))
            return found;
    }
    return nullptr;
}

} // namespace KAV
