#pragma once
// The money and stars bar beside the menu screens: the current player's money (label 2),
// following every change of the "money" statistic as it happens, also while the bar is
// closed, and the stars of all regular packs (label 1), read at each show.

#include <memory>
#include <string>

#include "engine/core/gListener.h"
#include "engine/gui/KCWindow.h"
#include "game/screens/ScreenWindows.h"

namespace KAV {

class KCEventDispatcher;
class KCProperty;
class KC_GUI_WLABEL;

class gcWindow_BarMoney : public KCWindow, public gListener {
public:
    static constexpr const char* kType = "GG_WINDOW_SUNIME";
    static constexpr int32_t kEventStatisticChanged = KAV::kEventStatisticChanged;
    static constexpr int32_t kMoneyLabelId = 2;
    static constexpr int32_t kStarsLabelId = 1;

    // Joins the dispatcher of the host's services for its whole life.
    gcWindow_BarMoney();
    ~gcWindow_BarMoney() override;

    [[nodiscard]] static std::unique_ptr<KCWindow> Create();

    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnShowBegin() override;
    void OnButton(int32_t) override {}
    void OnPropertyChanged(std::string key, const KCProperty* value);

    [[nodiscard]] KC_GUI_WLABEL* GetMoneyLabel() const { return m_moneyLabel; }
    [[nodiscard]] KC_GUI_WLABEL* GetStarsLabel() const { return m_starsLabel; }

private:
    KCEventDispatcher* m_dispatcher = nullptr;
    KC_GUI_WLABEL* m_moneyLabel = nullptr;
    KC_GUI_WLABEL* m_starsLabel = nullptr;
};

} // namespace KAV
