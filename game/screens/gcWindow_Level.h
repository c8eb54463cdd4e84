#pragma once
// The level list of the current pack: its levels in the pack's own grid, each with its number,
// open or closed, and up to three stars. An open level fades out, the list and its bars hide,
// and the level starts; a player without hearts is offered the shop instead.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/KCPropertyMap.h"
#include "engine/gui/KCWindow.h"
#include "engine/gui/KCPagesItem.h"
#include "engine/gui/KIPagesDelegate.h"

namespace KAV {

class KCPack;
class KCPages;
class gcLevelItem;

class gcWindow_Level : public KCWindow, public KIPagesDelegate {
public:
    static constexpr const char* kType = "GG_WINDOW_LEVEL";
    static constexpr const char* kTitleWindow = "Level_Title";
    static constexpr const char* kNoHeartsWindow = "confirm_health_is_empty";
    static constexpr const char* kShopWindow = "Shop";
    static constexpr int32_t kStarImages = 3;

    gcWindow_Level() = default;
    ~gcWindow_Level() override;

    [[nodiscard]] static std::unique_ptr<KCWindow> Create();

    void OnLoadSettings(const pugi::xml_node& settings) override;
    // Builds the current pack's grid and joins it to the object list.
    void OnShowBegin() override;
    void OnShowEnd() override;
    void OnHideBegin() override;
    // The grid leaves, gives back its resources and goes.
    void OnHideEnd() override;
    void Refresh() override;
    void OnButton(int32_t) override {}

    [[nodiscard]] std::unique_ptr<KCPagesItem> CreateItem(const pugi::xml_node&, int32_t) override
    {
        return nullptr;
    }
    void OnItemClicked(KCPagesItem* item) override;

    void RefreshLevels();
    static void OnNoHeartsAnswer(intptr_t window, bool yes);
    static void OnFadeToLevel(intptr_t window);
    static void OnLevelScreenHidden(intptr_t window);
    static void OnStartFailed(intptr_t);

    // Null while the window is not shown.
    [[nodiscard]] KCPages* GetGrid() const { return m_grid.get(); }
    [[nodiscard]] const std::string& GetSelectedLevel() const { return m_selectedLevel; }
    [[nodiscard]] std::vector<gcLevelItem*> Items() const;

private:
    void BuildGrid(KCPack& pack);
    void DropGrid();
    void StartSelectedLevel();

    KCPropertyMap m_settings;
    std::string m_selectedLevel;
    std::unique_ptr<KCPages> m_grid;
    // Between the fade's cover and the level's start: the start happens once.
    bool m_startPending = false;
};

} // namespace KAV
