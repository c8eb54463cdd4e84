#pragma once
// The help topics ("Help", "Help_Solving", "Help_Gameplay", "Help_TipsTricks"): help pages
// whose buttons, named by the settings, lead from one topic to another, back to the first
// and to the options. A page of "Help_Solving" starts the tutorial; over a running level it
// first asks the pause menu's question and takes its price, as leaving the level does.

#include <cstdint>
#include <string>

#include "engine/core/KCPropertyMap.h"
#include "game/screens/gcWindow_Help.h"

namespace KAV {

class gcWindow_HelpEx : public gcWindow_Help {
public:
    gcWindow_HelpEx() = default;
    ~gcWindow_HelpEx() override = default;

    void OnLoadSettings(const pugi::xml_node& settings) override;
    void OnButton(int32_t widgetId) override;
    void OnItemClicked(KCPagesItem* item) override;
    void OnLeaveLevelAnswer(bool yes);

    // The window a widget leads to; empty when no setting names the widget.
    [[nodiscard]] std::string TargetOf(int32_t widgetId) const;
    void OnFadeToTutorial();

    [[nodiscard]] const KCPropertyMap& Settings() const { return m_settings; }

private:
    static void FadeCovered(intptr_t window);
    static void LeaveLevelAnswered(intptr_t window, bool yes);

    KCPropertyMap m_settings;
};

} // namespace KAV
