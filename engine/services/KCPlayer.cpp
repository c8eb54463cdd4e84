/*
 * Converts a player profile to and from two forms, an XML element and a compact binary record, and
 * merges new progress into it. Volumes and item counts are clamped on reading, in both forms, and
 * written as they stand. Pack and level progress travels only in the XML form. Both readers add to
 * the maps already there without clearing them, so an exact copy of the source needs a fresh
 * profile.
 */
#include "engine/services/KCPlayer.h"

#include <istream>
#include <ostream>

#include "engine/core/Utf8.h"
#include "engine/services/BinaryStream.h"
#include "engine/services/XmlValues.h"

namespace KAV {

namespace {

void SaveRecords(pugi::xml_node parent, const char* listName, const char* entryName,
                 const KCPlayer::ProgressRecords& records)
{
    // Without records no list element is written at all; on loading, the absent child is an empty
    // node with no children, so the records simply stay empty.
    if (records.empty())
        return;
    pugi::xml_node list = parent.append_child(listName);
    for (const auto& [name, properties] : records) {
        pugi::xml_node entry = list.append_child(entryName);
        entry.append_attribute("name").set_value(name.c_str());
        properties.SaveXml(entry);
    }
}

// Every child is an entry; a repeated name keeps the first one.
void LoadRecords(const pugi::xml_node& list, KCPlayer::ProgressRecords& records)
{
    for (const pugi::xml_node entry : list.children()) {
        if (entry.type() != pugi::node_element)
            continue;
        const std::string name = entry.attribute("name").value();
        // Records held before the load count as well: they win over an entry of the same name in
        // the file.
        if (records.count(name) != 0)
            continue;
        records[name].LoadXml(entry);
    }
}

void MergeRecord(KCPlayer::ProgressRecords& records, const std::string& name,
                 const KCPropertyMap& properties)
{
    const auto found = records.find(name);
    if (found == records.end()) {
        records.emplace(name, properties);
        return;
    }
    MergeProperties(found->second, properties);
}

} // namespace

void MergeProperties(KCPropertyMap& into, const KCPropertyMap& from)
{
    // Keys that only `into` has stay untouched: {a=1, b=40} merged with {a=3} gives {a=3, b=40}.
    // Values pass over as text.
    for (const auto& [key, property] : from.GetEntries())
        into.SetText(key, property.GetText());
}

void KCPlayer::LoadXml(const pugi::xml_node& player)
{
    name = Utf8ToWide(player.attribute("name").value());
    sound_volume =
        ClampGain(static_cast<float>(DoubleFromText(player.attribute("sound_volume").value())));
    music_volume =
        ClampGain(static_cast<float>(DoubleFromText(player.attribute("music_volume").value())));
    passed_tutorial = FlagAttribute(player, "passed_tutorial");
    game_cursor = FlagAttribute(player, "game_cursor");

    // Only the first entry has to be called "item"; from there on every sibling element counts,
    // whatever its name.
    const pugi::xml_node firstItem = player.child("playeritems").child("item");
    for (pugi::xml_node item = firstItem; item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element)
            continue;
        // Parsed in 64 bits so that a count too big for int32_t is clamped rather than wrapped:
        // 3000000000 becomes 100000, and -5 becomes 0.
        const int64_t count = Int64FromText(item.attribute("count").value());
        // Assignment lets the last of several equal item names win, while in the level and pack
        // records the first one stays.
        items[item.attribute("name").value()] =
            static_cast<int32_t>(ClampInt(count, 0, kMaxItemCount));
    }
    LoadRecords(player.child("levels"), levels);
    LoadRecords(player.child("packs"), packs);
}

void KCPlayer::SaveXml(pugi::xml_node player) const
{
    player.append_attribute("name").set_value(GetNameUtf8().c_str());
    player.append_attribute("sound_volume").set_value(FormatG(sound_volume).c_str());
    player.append_attribute("music_volume").set_value(FormatG(music_volume).c_str());
    player.append_attribute("passed_tutorial").set_value(TrueFalse(passed_tutorial));
    player.append_attribute("game_cursor").set_value(TrueFalse(game_cursor));

    pugi::xml_node list = player.append_child("playeritems");
    for (const auto& [itemName, count] : items) {
        pugi::xml_node item = list.append_child("item");
        item.append_attribute("name").set_value(itemName.c_str());
        item.append_attribute("count").set_value(FormatInt(count).c_str());
    }
    SaveRecords(player, "levels", "level", levels);
    SaveRecords(player, "packs", "pack", packs);
}

bool KCPlayer::ReadBinary(std::istream& in)
{
    std::string utf8Name;
    uint32_t itemCount = 0;
    // The reads follow the order and types of WriteBinary, so a change to one needs the same
    // change in the other. The chain stops at the first failure; fields read before it may already
    // hold new values when false is returned.
    if (!ReadSizedText(in, utf8Name) || !ReadValue(in, sound_volume) ||
        !ReadValue(in, music_volume) || !ReadValue(in, passed_tutorial) ||
        !ReadValue(in, game_cursor) || !ReadValue(in, itemCount))
        return false;
    name = Utf8ToWide(utf8Name);
    sound_volume = ClampGain(sound_volume);
    music_volume = ClampGain(music_volume);
    // Nothing is reserved from itemCount: a count larger than the data ends at the first failed
    // read, and the items read until then stay in the map.
    for (uint32_t i = 0; i < itemCount; ++i) {
        std::string itemName;
        int32_t count = 0;
        if (!ReadSizedText(in, itemName) || !ReadValue(in, count))
            return false;
        items[itemName] = static_cast<int32_t>(ClampInt(count, 0, kMaxItemCount));
    }
    return true;
}

void KCPlayer::WriteBinary(std::ostream& out) const
{
    WriteSizedText(out, GetNameUtf8());
    WriteValue(out, sound_volume);
    WriteValue(out, music_volume);
    WriteValue(out, passed_tutorial);
    WriteValue(out, game_cursor);
    // The cast fixes the field at four bytes, as ReadBinary expects, whatever the platform's
    // size_t is.
    WriteValue(out, static_cast<uint32_t>(items.size()));
    for (const auto& [itemName, count] : items) {
        WriteSizedText(out, itemName);
        WriteValue(out, count);
    }
}

int32_t KCPlayer::GetItemCount(const std::string& itemName) const
{
    // Looked up with find because operator[] would add an entry of 0, which would then be saved
    // with the others.
    const auto found = items.find(itemName);
    return found == items.end() ? 0 : found->second;
}

std::string KCPlayer::GetNameUtf8() const
{
    return WideToUtf8(name);
}

void KCPlayer::SetPackProperties(const std::string& packName, const KCPropertyMap& properties)
{
    MergeRecord(packs, packName, properties);
}

void KCPlayer::SetLevelProperties(const std::string& levelName, const KCPropertyMap& properties)
{
    MergeRecord(levels, levelName, properties);
}

const KCPropertyMap* KCPlayer::FindPackRecord(const std::string& packName) const
{
    // The pointer leads into the map itself; it survives later insertions and sees later merges
    // into the same record.
    const auto found = packs.find(packName);
    return found == packs.end() ? nullptr : &found->second;
}

const KCPropertyMap* KCPlayer::FindLevelRecord(const std::string& levelName) const
{
    const auto found = levels.find(levelName);
    return found == levels.end() ? nullptr : &found->second;
}

} // namespace KAV
