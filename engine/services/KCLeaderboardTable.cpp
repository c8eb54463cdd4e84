/*
 * Fills a map from score names to leaderboard identifiers out of an XML resource and answers
 * lookups from it.
 */
#include "engine/services/KCLeaderboardTable.h"

#include "engine/services/ServiceResources.h"

namespace KAV {

void KCLeaderboardTable::Load(const std::string& resourceName)
{
    RequiredXml document(resourceName);
    LoadFromNode(document.Root());
}

void KCLeaderboardTable::LoadFromNode(const pugi::xml_node& root)
{
    for (const pugi::xml_node entry : root.children()) {
        const pugi::xml_attribute name = entry.attribute("name");
        const pugi::xml_attribute id = entry.attribute("leaderboard_id");
        // Insertion never overwrites and the map is not cleared first, so a second load can add
        // names but not change known ones.
        if (name && id)
            m_ids.emplace(name.value(), id.value());
    }
}

std::string KCLeaderboardTable::GetId(const std::string& scoreName) const
{
    const auto found = m_ids.find(scoreName);
    return found == m_ids.end() ? std::string() : found->second;
}

} // namespace KAV
