#pragma once
// The game's score names and the identifiers of the leaderboards they are posted to.

#include <map>
#include <string>

#include <pugixml.hpp>

namespace KAV {

class KCLeaderboardTable {
public:
    // Takes the XML resource (the fatal load error when it is missing or malformed).
    void Load(const std::string& resourceName);
    // The children of the element that carry both "name" and "leaderboard_id"; a repeated
    // name keeps its first identifier.
    void LoadFromNode(const pugi::xml_node& root);
    // The identifier, empty for a name not in the table.
    [[nodiscard]] std::string GetId(const std::string& scoreName) const;
    [[nodiscard]] const std::map<std::string, std::string>& GetEntries() const { return m_ids; }

private:
    std::map<std::string, std::string> m_ids;
};

} // namespace KAV
