#pragma once
// The heart bar beside the menu screens: the current player's heart count (label 1) and the
// time until the next heart comes back, or the full text when none is missing (label 2),
// refreshed once a second while open. A click shows a short feedback window.

#include <memory>
#include <string>

#include "engine/gui/KCWindow.h"

namespace KAV {

class KC_GUI_WLABEL;

class gcWindow_BarHealth : public KCWindow {
public:
    static constexpr const char* kType = "GG_WINDOW_HEALTH";
    static constexpr const char* kFeedbackWindow = "FeedBack_Heart";
    static constexpr int32_t kCountLabelId = 1;
    static constexpr int32_t kCountdownLabelId = 2;

    gcWindow_BarHealth() = default;
    ~gcWindow_BarHealth() override = default;

    [[nodiscard]] static std::unique_ptr<KCWindow> Create();

    // The countdown label's own text is the string key of the full text.
    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnShowBegin() override;
    void OnUpdate() override;
    void OnButton(int32_t widgetId) override;

    void Refresh() override;
    static void OnFeedbackShown(intptr_t bar);

    [[nodiscard]] const std::wstring& GetFullText() const { return m_fullText; }

private:
    std::wstring m_fullText;
    float m_timer = 0.0f;
    KC_GUI_WLABEL* m_countdownLabel = nullptr;
    KC_GUI_WLABEL* m_countLabel = nullptr;
};

} // namespace KAV
