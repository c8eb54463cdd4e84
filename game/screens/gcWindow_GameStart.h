#pragma once
// The level intro over a freshly loaded board: "Level N" and a tip drawn from the window's
// settings. The level waits, paused, until the player closes it; then it runs and its
// tutorial's first step shows.

#include <cstdint>
#include <string>

#include "engine/core/KCPropertyMap.h"
#include "engine/gui/KCWindow.h"

namespace KAV {

class gcWindow_GameStart : public KCWindow {
public:
    static constexpr int32_t kCloseId = 1;
    static constexpr int32_t kNumberLabelId = 2;
    static constexpr int32_t kTipLabelId = 3;

    gcWindow_GameStart() = default;
    ~gcWindow_GameStart() override = default;

    void OnLoadSettings(const pugi::xml_node& settings) override;
    void OnShowBegin() override;
    void OnHideEnd() override;
    void OnButton(int32_t widgetId) override;

    // The key of the tip a show draws at that clock value: the last of several tips is
    // never drawn (the divisor is the count less one); empty without tips.
    [[nodiscard]] static std::string TipKey(uint32_t clockMs, size_t tipCount);

    [[nodiscard]] const std::wstring& NumberFormat() const { return m_numberFormat; }
    [[nodiscard]] const KCPropertyMap& Settings() const { return m_settings; }

private:
    void ShowLevelNumber();
    void ShowTip();

    std::wstring m_numberFormat;
    KCPropertyMap m_settings;
};

} // namespace KAV
