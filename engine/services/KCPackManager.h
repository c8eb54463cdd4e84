#pragma once
// Every pack of the game: the folders of the resource root whose names begin with "pack"
// (list 0) and "tutorial" (list 1), found once at start-up in name order, and the player's
// progress carried between them and the player's record.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/services/KCPack.h"

namespace KAV {

class KCPlayer;
class KCStringTable;

class KCPackManager {
public:
    static constexpr int32_t kPackList = 0;
    static constexpr int32_t kTutorialList = 1;

    using PackList = std::deque<std::unique_ptr<KCPack>>;

    KCPackManager();
    ~KCPackManager();
    KCPackManager(const KCPackManager&) = delete;
    KCPackManager& operator=(const KCPackManager&) = delete;

    // The folder the pack folders are listed in ("" for the current directory, which the
    // program makes the resource root; otherwise it ends with "/").
    void SetResourceRoot(std::string root) { m_resourceRoot = std::move(root); }

    // Finds and loads every pack; false when the packs were scanned already.
    bool Scan(const KCStringTable* strings, const std::string& packFileName);
    // Unloads and forgets every pack (when scanned).
    void UnloadAll();

    // Puts the player's saved progress into the packs. Whatever the player has no record
    // of starts afresh: levels closed (open in tutorials) without stars, score or time,
    // packs locked as their descriptions say. A null player has no records.
    void ApplyProgress(const KCPlayer* player);
    // Writes every pack's "is_lock" and every level's "is_open", "stars", "score" and
    // "time" into the player's records. Nothing without a player.
    void SaveProgress(KCPlayer* player) const;

    // The current pack becomes the pack of that name (a tutorial pack only when no normal
    // pack has the name); null when there is none.
    void SelectPack(const std::string& name);
    // Selects the pack named before the level name's first full stop, then its level of
    // the whole name. Nothing more when there is no such pack.
    void SelectLevel(const std::string& levelName);
    // The pack after the current one in its list, or the default pack.
    [[nodiscard]] KCPack& GetNextPack() const;
    [[nodiscard]] bool HasNextPack() const;

    // The list of that id; an empty one for an id that has no list.
    [[nodiscard]] const PackList& GetPackList(int32_t listId) const;
    [[nodiscard]] KCPack* FindPack(const std::string& name, int32_t listId) const;
    // As FindPack; an unknown id gets an empty list first.
    [[nodiscard]] KCPack* GetPack(const std::string& name, int32_t listId);
    // The star rule of the normal packs: every pack whose "condition_to_pass" the stars of all
    // normal packs meet opens with its first level; with `clearLocks` its "is_lock" goes too
    // (editions that sell packs keep it until bought).
    void OpenPacksByStars(bool clearLocks);
    // Sums over the normal packs (tutorials do not count).
    [[nodiscard]] int32_t GetStarCount() const;
    [[nodiscard]] int32_t GetPerfectLevelCount() const;

    [[nodiscard]] bool IsScanned() const { return m_scanned; }

    KCPack* currentPack = nullptr;

    // For tests and tools that build packs without folders: appends a pack to a list and
    // numbers it.
    KCPack& AddPack(std::unique_ptr<KCPack> pack, int32_t listId);

private:
    [[nodiscard]] int32_t ListOfPackName(const std::string& name) const;
    // The list that holds the current pack and its place there; false when it is in none.
    [[nodiscard]] bool LocateCurrent(const PackList*& list, size_t& place) const;

    bool m_scanned = false;
    std::map<int32_t, PackList> m_lists;
    std::string m_resourceRoot;
};

} // namespace KAV
