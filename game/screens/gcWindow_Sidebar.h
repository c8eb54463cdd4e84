#pragma once
// The side menu beside the list screens: packs, trophies, options, back, shop, the tutorial
// packs and the offer wall. On touch editions its back button shows only with the level list.

#include <cstdint>

#include "engine/gui/KCWindow.h"

namespace KAV {

class gcWindow_Sidebar : public KCWindow {
public:
    static constexpr int32_t kPacksId = 2;
    static constexpr int32_t kTrophiesId = 3;
    static constexpr int32_t kOptionsId = 4;
    static constexpr int32_t kBackId = 5;
    static constexpr int32_t kShopId = 6;
    static constexpr int32_t kTutorialId = 8;
    static constexpr int32_t kOfferwallId = 9;

    gcWindow_Sidebar() = default;
    ~gcWindow_Sidebar() override = default;

    void OnShowStarted() override;
    void OnButton(int32_t widgetId) override;

    void OnBack();
    void OnFadeToTitle();
    void ShowBackButton();
    void HideBackButton();
    // Hides every list screen and its title that is open.
    void CloseListScreens(bool instant);

private:
    // The level list tells the sidebar when it comes and goes. The windows are made before
    // any can be looked up, so this is done once the sidebar first shows.
    void FollowLevelList();
    void SetBackButton(bool shown);

    static void LevelsShown(intptr_t sidebar);
    static void LevelsHidden(intptr_t sidebar);
    static void FadeCovered(intptr_t sidebar);

    bool m_followsLevels = false;
};

} // namespace KAV
