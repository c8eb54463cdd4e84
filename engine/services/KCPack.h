#pragma once
// One pack of levels: a folder of the resource root holding one file per level, the pack
// description (main/<pack file>), the grid of its level list (main/pages.xml) and its
// pictures (image/). Level i is bound to the i-th file of the folder in name order.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/KCLevel.h"

namespace KAV {

class KCStringTable;

class KCPack : public KCPagesItemData {
public:
    using Levels = std::deque<std::unique_ptr<KCLevel>>;

    KCPack();
    ~KCPack() override;

    // Mounts the pack's groups, reads its description and level grid (a missing or
    // malformed one is the fatal load error) and binds the levels to the folder's files.
    // `levelsOpen` is the id of the list the pack is loaded into: 1 (tutorials) opens every
    // level. The string table is kept for the windows that localise the pack's labels.
    bool Load(const std::string& folder, const KCStringTable* strings, int32_t levelsOpen,
              const std::string& packFileName, const std::string& resourceRoot = "");
    // The description element: the pack's own item.
    void LoadDescription(const pugi::xml_node& node);
    // The level grid element: its attributes are kept for the level window, each child
    // element becomes a level (its labels are not localised).
    void LoadLevelsFromNode(const pugi::xml_node& grid);
    // Binds level i to file i while both last (the folder name, a resource-root relative
    // path, names the levels).
    void BindLevelFiles(const std::string& folder, const std::vector<std::string>& files,
                        const std::string& resourceRoot);

    void Unload() override;
    // A key without a full stop names a property of the pack; "pack01.001.stars" names the
    // property "stars" of the level "pack01.001" (the part after the last full stop is the
    // property, since level names hold a full stop themselves). Null when absent.
    [[nodiscard]] const KCProperty* GetProperty(const std::string& key) const override;

    // The first level of that exact name, or the default level.
    [[nodiscard]] KCLevel& FindLevel(const std::string& name) const;
    // The level after the current one; the default level when there is none (no current
    // level, or it is the last).
    [[nodiscard]] KCLevel& GetNextLevel() const;
    [[nodiscard]] bool HasNextLevel() const;
    // The first level, or the default level for a pack without levels.
    [[nodiscard]] KCLevel& GetFirstLevel() const;
    // The share of levels with stars, from 0 to 1 (0 for a pack without levels).
    [[nodiscard]] float GetCompletion() const;
    [[nodiscard]] int32_t GetStarCount() const;
    [[nodiscard]] int32_t GetPerfectLevelCount() const;
    // With at least "condition_to_pass" stars the pack and its first level open. "is_lock"
    // stays as it is.
    bool TryUnlock(uint32_t stars);

    // The "is_lock" the description gave, before any player's progress.
    [[nodiscard]] bool DefaultLock() const { return m_defaultLock; }
    [[nodiscard]] const Levels& GetLevels() const { return m_levels; }
    // The level grid's element without its items: cols, rows, intervals, turning.
    [[nodiscard]] pugi::xml_node GetGridConfig() const { return m_gridConfig.document_element(); }
    [[nodiscard]] const KCStringTable* GetStringTable() const { return m_strings; }

    // The list the pack was loaded into: 1 for tutorial packs, whose levels start open.
    int32_t levelsOpen = 0;
    KCLevel* currentLevel = nullptr;

private:
    void SetDefaultProperties();

    Levels m_levels;
    pugi::xml_document m_gridConfig;
    const KCStringTable* m_strings = nullptr;
    bool m_defaultLock = false;
};

// The records that a search returns when it finds nothing: default properties only.
[[nodiscard]] KCLevel& DefaultLevel();
[[nodiscard]] KCPack& DefaultPack();

} // namespace KAV
