#include "engine/services/KCPagesItemData.h"

#include "engine/core/StringUtils.h"

namespace KAV {

KCPagesItemData::KCPagesItemData(const pugi::xml_node& node, int32_t itemIndex) : index(itemIndex)
{
    LoadXml(node);
}

void KCPagesItemData::LoadXml(const pugi::xml_node& node)
{
    if (const pugi::xml_attribute size = node.attribute("size")) {
        KS_INT_PAIR pair;
        ParseIntPair(size.value(), pair);
        width = pair.first;
        height = pair.second;
    }
    if (const pugi::xml_node gui = node.child("GUI")) {
        m_gui.reset();
        m_gui.append_copy(gui);
    }
    if (const pugi::xml_node property = node.child("property"))
        properties.LoadXml(property);
}

const KCProperty* KCPagesItemData::GetProperty(const std::string& key) const
{
    return properties.Find(key);
}

std::string KCPagesItemData::GetText(const std::string& key) const
{
    const KCProperty* property = GetProperty(key);
    return property ? property->GetText() : std::string();
}

int32_t KCPagesItemData::GetInt(const std::string& key) const
{
    const KCProperty* property = GetProperty(key);
    return property ? property->GetInt() : 0;
}

} // namespace KAV
