#pragma once
// The "level complete" window: the result's time, best time, hints, errors and earnings, the
// level number and the player's money, the picture of the stars won, and the stars that
// appear one after another with a wobble. It goes on to the next level, restarts the level
// (without taking a heart) or returns to the level list.

#include <cstdint>
#include <vector>

#include "engine/core/KCPropertyMap.h"
#include "engine/gui/KCWindow.h"
#include "game/gameplay/gcGameplayServices.h"

namespace KAV {

class KC_GUI_OBJECT;

class gcWindow_GameFinish : public KCWindow {
public:
    static constexpr int32_t kNextId = 1;
    static constexpr int32_t kRestartId = 2;
    static constexpr int32_t kBackId = 3;
    static constexpr int32_t kTimeLabelId = 4;
    static constexpr int32_t kHintsLabelId = 5;
    static constexpr int32_t kErrorsLabelId = 6;
    static constexpr int32_t kEarnedLabelId = 7;
    static constexpr int32_t kBestTimeLabelId = 8;
    static constexpr int32_t kNumberLabelId = 9;
    static constexpr int32_t kMoneyLabelId = 10;

    gcWindow_GameFinish() = default;
    ~gcWindow_GameFinish() override = default;

    // Fills the window from the result, which is copied: the gameplay may drop its own.
    void ShowResult(const gcLevelResult& result);

    void OnLoadSettings(const pugi::xml_node& settings) override;
    void OnShowBegin() override;
    void OnShowEnd() override;
    void OnButton(int32_t widgetId) override;

    // 3 without errors, 2 for one, 1 for more.
    [[nodiscard]] static int32_t StarsFor(int32_t errors);

    void OnNextLevel();
    void OnRestartButton();
    void OnRestartAnswer(bool yes);
    void OnMenuButton();
    void OnFadeToLevels();
    void OnFadeToPacks();
    // After the last lesson: the tutorial is over and the first level starts.
    void OnFadeToFirstLevel();

    [[nodiscard]] const gcLevelResult& Result() const { return m_result; }
    [[nodiscard]] int32_t Stars() const { return m_stars; }
    [[nodiscard]] const std::vector<KC_GUI_OBJECT*>& StarObjects() const { return m_starObjects; }
    [[nodiscard]] const KCPropertyMap& Settings() const { return m_settings; }

private:
    [[nodiscard]] int32_t SettingInt(const std::string& key) const;
    [[nodiscard]] float SettingFloat(const std::string& key) const;
    void FillLabels();
    void ShowLevelNumber();
    void ChooseStarImage();
    void StartStarBots(KC_GUI_OBJECT* star, float delay);

    static void RestartAnswered(intptr_t window, bool yes);
    static void FadeToLevelsCovered(intptr_t window);
    static void FadeToPacksCovered(intptr_t window);
    static void FadeToFirstLevelCovered(intptr_t window);

    std::wstring m_numberFormat;
    gcLevelResult m_result;
    int32_t m_stars = 0;
    KCPropertyMap m_settings;
    std::vector<KC_GUI_OBJECT*> m_starObjects;
};

} // namespace KAV
