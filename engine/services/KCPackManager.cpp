/*
 * Finds the pack folders, owns the loaded packs in lists by id, and moves progress between them
 * and the player's record. Scan fills the lists, ApplyProgress then overwrites the packs' state
 * from the record, and SaveProgress copies it back. Selection sets currentPack and that pack's
 * currentLevel, from which the next pack is worked out. Names link it all: packs and levels are
 * matched to records and searches by their "name" property.
 */
#include "engine/services/KCPackManager.h"

#include <algorithm>
#include <vector>

#include "engine/resources/FileSystem.h"
#include "engine/services/KCPlayer.h"

namespace KAV {

namespace {

constexpr int32_t kMaxStars = 3;

[[nodiscard]] bool StartsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match at the start only, so "mypack" does not begin
    // with "pack".
    return text.rfind(prefix, 0) == 0;
}

// The saved value when the record has the key, else the start value.
int32_t RecordInt(const KCPropertyMap* record, const char* key, int32_t start)
{
    const KCProperty* saved = record ? record->Find(key) : nullptr;
    return saved ? saved->GetInt() : start;
}

void ApplyLevelProgress(KCLevel& level, bool openAtStart, const KCPlayer* player)
{
    const KCPropertyMap* record = player ? player->FindLevelRecord(level.GetText("name")) : nullptr;
    const bool open = RecordInt(record, "is_open", openAtStart ? 1 : 0) != 0;
    // Saved numbers are forced into range: 7 stars become 3, and negative stars or scores become
    // 0.
    const int32_t stars = std::clamp(RecordInt(record, "stars", 0), 0, kMaxStars);
    const int32_t score = std::max(RecordInt(record, "score", 0), 0);
    float time = KCLevel::kNoTime;
    if (const KCProperty* saved = record ? record->Find("time") : nullptr) {
        // A saved time counts only strictly between 0 and 9999; otherwise the level keeps kNoTime,
        // its mark for no result.
        if (saved->GetFloat() > 0.0f && saved->GetFloat() < KCLevel::kNoTime)
            time = saved->GetFloat();
    }
    level.properties.SetBool("is_open", open);
    level.properties.SetInt("stars", stars);
    level.properties.SetInt("score", score);
    level.properties.SetFloat("time", time);
}

void ApplyPackProgress(KCPack& pack, const KCPlayer* player)
{
    const KCPropertyMap* record = player ? player->FindPackRecord(pack.GetText("name")) : nullptr;
    const KCProperty* lock = record ? record->Find("is_lock") : nullptr;
    if (lock != nullptr)
        pack.properties.SetText("is_lock", lock->GetText());
    else
        pack.properties.SetBool("is_lock", pack.DefaultLock());

    // A pack's open state is not read from its record but derived from its levels: one open level
    // opens it, and a pack without levels is closed. The levels must therefore be updated first.
    bool anyOpen = false;
    for (const auto& level : pack.GetLevels()) {
        ApplyLevelProgress(*level, pack.levelsOpen != 0, player);
        anyOpen = anyOpen || level->GetBool("is_open");
    }
    pack.properties.SetBool("is_open", anyOpen);
}

KCPropertyMap CopyOf(const KCPagesItemData& item, std::initializer_list<const char*> keys)
{
    KCPropertyMap copy;
    for (const char* key : keys) {
        // Properties the item lacks are left out of the copy rather than written as empty text.
        if (const KCProperty* property = item.properties.Find(key))
            copy.SetText(key, property->GetText());
    }
    return copy;
}

const KCPackManager::PackList& EmptyList()
{
    static const KCPackManager::PackList empty;
    return empty;
}

} // namespace

KCPackManager::KCPackManager()
{
    // Indexing creates the empty list, so both standard ids exist before anything is scanned.
    m_lists[kPackList];
    m_lists[kTutorialList];
}

KCPackManager::~KCPackManager() = default;

bool KCPackManager::Scan(const KCStringTable* strings, const std::string& packFileName)
{
    if (m_scanned)
        return false;
    std::vector<std::string> folders;
    ListDirectoryEx(m_resourceRoot.empty() ? "." : m_resourceRoot, folders,
                    static_cast<int32_t>(ListMode::Folders), "*");
    for (const std::string& folder : folders) {
        int32_t listId = -1;
        if (StartsWith(folder, "tutorial"))
            listId = kTutorialList;
        else if (StartsWith(folder, "pack"))
            listId = kPackList;
        // Folders with neither prefix are skipped. The list id also goes to Load as the open flag,
        // which is why tutorial levels, list 1, start open and pack levels, list 0, start closed.
        if (listId < 0)
            continue;
        auto pack = std::make_unique<KCPack>();
        pack->Load(folder, strings, listId, packFileName, m_resourceRoot);
        AddPack(std::move(pack), listId);
    }
    m_scanned = true;
    return true;
}

KCPack& KCPackManager::AddPack(std::unique_ptr<KCPack> pack, int32_t listId)
{
    PackList& list = m_lists[listId];
    list.push_back(std::move(pack));
    // Taken after the append, so numbers start at 1 and run separately in each list.
    list.back()->properties.SetUInt("number", static_cast<uint32_t>(list.size()));
    return *list.back();
}

void KCPackManager::UnloadAll()
{
    // Packs that were added by AddPack alone, without a scan, stay in their lists.
    if (!m_scanned)
        return;
    for (auto& [id, list] : m_lists) {
        // Unloading comes before clearing because clearing destroys the packs, and with them the
        // folder names needed for unmounting.
        for (const auto& pack : list)
            pack->Unload();
        list.clear();
    }
    m_lists.clear();
    m_lists[kPackList];
    m_lists[kTutorialList];
    // The pack it pointed to has just been destroyed.
    currentPack = nullptr;
    m_scanned = false;
}

void KCPackManager::ApplyProgress(const KCPlayer* player)
{
    for (const int32_t listId : {kPackList, kTutorialList}) {
        for (const auto& pack : GetPackList(listId))
            ApplyPackProgress(*pack, player);
    }
}

void KCPackManager::SaveProgress(KCPlayer* player) const
{
    if (player == nullptr)
        return;
    for (const auto& [id, list] : m_lists) {
        for (const auto& pack : list) {
            player->SetPackProperties(pack->GetText("name"), CopyOf(*pack, {"is_lock"}));
            for (const auto& level : pack->GetLevels()) {
                player->SetLevelProperties(level->GetText("name"),
                                           CopyOf(*level, {"is_open", "stars", "score", "time"}));
            }
        }
    }
}

int32_t KCPackManager::ListOfPackName(const std::string& name) const
{
    // Falls back to the pack list when neither list has the name, so the search that follows
    // simply gives null.
    if (FindPack(name, kPackList) == nullptr && FindPack(name, kTutorialList) != nullptr)
        return kTutorialList;
    return kPackList;
}

void KCPackManager::SelectPack(const std::string& name)
{
    currentPack = GetPack(name, ListOfPackName(name));
}

void KCPackManager::SelectLevel(const std::string& levelName)
{
    // "pack01.001" selects the pack "pack01"; a name without a full stop is used whole as the pack
    // name.
    SelectPack(levelName.substr(0, levelName.find('.')));
    if (currentPack == nullptr)
        return;
    KCLevel& level = currentPack->FindLevel(levelName);
    // The shared default level is turned into null, so that HasNextLevel sees no current level
    // instead of a stray record.
    currentPack->currentLevel = &level == &DefaultLevel() ? nullptr : &level;
}

bool KCPackManager::LocateCurrent(const PackList*& list, size_t& place) const
{
    if (currentPack == nullptr)
        return false;
    // The pack's levelsOpen doubles as its list id. Load sets it but AddPack does not, so a pack
    // built by hand is looked for in list 0 unless the caller sets it.
    const auto found = m_lists.find(currentPack->levelsOpen);
    if (found == m_lists.end())
        return false;
    const std::string name = currentPack->GetText("name");
    for (size_t i = 0; i < found->second.size(); ++i) {
        if (found->second[i]->GetText("name") == name) {
            list = &found->second;
            place = i;
            return true;
        }
    }
    return false;
}

bool KCPackManager::HasNextPack() const
{
    const PackList* list = nullptr;
    size_t place = 0;
    // With three packs, place 1 has a successor at index 2, while place 2 has none.
    return LocateCurrent(list, place) && place + 1 < list->size();
}

KCPack& KCPackManager::GetNextPack() const
{
    const PackList* list = nullptr;
    size_t place = 0;
    if (!LocateCurrent(list, place) || place + 1 >= list->size())
        return DefaultPack();
    return *(*list)[place + 1];
}

const KCPackManager::PackList& KCPackManager::GetPackList(int32_t listId) const
{
    const auto found = m_lists.find(listId);
    return found == m_lists.end() ? EmptyList() : found->second;
}

KCPack* KCPackManager::FindPack(const std::string& name, int32_t listId) const
{
    for (const auto& pack : GetPackList(listId)) {
        if (pack->GetText("name") == name)
            return pack.get();
    }
    return nullptr;
}

KCPack* KCPackManager::GetPack(const std::string& name, int32_t listId)
{
    // Indexing adds an empty list for an unknown id, which FindPack on its own would not do.
    m_lists[listId];
    return FindPack(name, listId);
}

void KCPackManager::OpenPacksByStars(bool clearLocks)
{
    // Summed once before the loop; opening a pack changes no stars, so the order of the packs does
    // not affect which ones open.
    const auto total = static_cast<uint32_t>(GetStarCount());
    for (const auto& pack : GetPackList(kPackList))
        if (pack->TryUnlock(total) && clearLocks)
            pack->properties.SetBool("is_lock", false);
}

int32_t KCPackManager::GetStarCount() const
{
    int32_t stars = 0;
    for (const auto& pack : GetPackList(kPackList))
        stars += pack->GetStarCount();
    return stars;
}

int32_t KCPackManager::GetPerfectLevelCount() const
{
    int32_t perfect = 0;
    for (const auto& pack : GetPackList(kPackList))
        perfect += pack->GetPerfectLevelCount();
    return perfect;
}

} // namespace KAV
