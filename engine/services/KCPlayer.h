#pragma once
// One player profile of the engine: the bought goods and heart slots ("items"), the saved
// progress of every pack and level, the name, the volumes and two flags. The game derives
// its own profile from it; the player manager loads and saves every profile in players.xml.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "engine/core/KCPropertyMap.h"

namespace KAV {

class KCPlayer {
public:
    // Counts read from a file stay within these bounds: a hand-edited "life" of two billion
    // would otherwise make every refill-until-full loop run for hours.
    static constexpr int32_t kMaxItemCount = 100000;

    using Items = std::map<std::string, int32_t>;
    using ProgressRecords = std::map<std::string, KCPropertyMap>;

    KCPlayer() = default;
    KCPlayer(const KCPlayer& other) = default;
    KCPlayer& operator=(const KCPlayer&) = default;
    virtual ~KCPlayer() = default;

    // Reads the "player" element. Absent volumes read as 0 and absent flags as false, as a
    // file that lacks them was written; volumes are kept as gains from 0 to 1 and counts
    // between 0 and kMaxItemCount.
    virtual void LoadXml(const pugi::xml_node& player);
    // Writes the attributes and children of the "player" element in the file's order.
    virtual void SaveXml(pugi::xml_node player) const;
    // The little-endian record (name, volumes, flags, items). True when the whole record
    // could be read.
    virtual bool ReadBinary(std::istream& in);
    virtual void WriteBinary(std::ostream& out) const;
    // Called when the player becomes current, before the manager's delegate hears of it:
    // a profile brings itself up to date with the time that passed (the game's hearts).
    virtual void OnSelected() {}

    // The item's count, 0 when the player has none.
    [[nodiscard]] int32_t GetItemCount(const std::string& name) const;
    void SetItemCount(const std::string& name, int32_t count) { items[name] = count; }
    [[nodiscard]] std::string GetNameUtf8() const;

    // Merges the given properties into the record of that name (key by key), or stores a
    // copy when there is no record yet.
    void SetPackProperties(const std::string& name, const KCPropertyMap& properties);
    void SetLevelProperties(const std::string& name, const KCPropertyMap& properties);
    // The record of that name, or null.
    [[nodiscard]] const KCPropertyMap* FindPackRecord(const std::string& name) const;
    [[nodiscard]] const KCPropertyMap* FindLevelRecord(const std::string& name) const;

    Items items;
    ProgressRecords packs;
    ProgressRecords levels;
    std::wstring name;
    // Gains from 0 to 1.
    float sound_volume = 1.0f;
    float music_volume = 1.0f;
    bool passed_tutorial = false;
    // True: the game draws its own cursor and hides the system one.
    bool game_cursor = true;
};

// Merges `from` into `into` key by key: each entry of `from` replaces or adds the one of
// the same key.
void MergeProperties(KCPropertyMap& into, const KCPropertyMap& from);

} // namespace KAV
