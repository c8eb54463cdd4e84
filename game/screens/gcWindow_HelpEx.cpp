/*
 * Turns help buttons into jumps between windows by matching widget ids against ids in the
 * settings. A click on a page of "Help_Solving" goes to the tutorial packs behind a fade; if a
 * level is loaded, a confirmation and PayAndLeave come first. Both routes end in FadeCovered,
 * which swaps the windows while the screen is covered.
 */
#include "game/screens/gcWindow_HelpEx.h"

#include "engine/gui/KCWindowCreatorMap.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcWindow_GameMenu.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

namespace {

struct Link {
    const char* key;
    const char* window;
};

// In the order they are tried: the first key naming the widget wins.
constexpr Link kLinks[] = {
    {"gui_solving", "Help_Solving"},   {"gui_gameplay", "Help_Gameplay"},
    {"gui_tips", "Help_TipsTricks"},   {"gui_close", "Options"},
    {"gui_back", "Help"},
};

} // namespace

void gcWindow_HelpEx::OnLoadSettings(const pugi::xml_node& settings)
{
    m_settings.LoadXml(settings);
}

std::string gcWindow_HelpEx::TargetOf(int32_t widgetId) const
{
    for (const Link& link : kLinks) {
        // A key the settings lack names no widget.
        const KCProperty* id = m_settings.Find(link.key);
        // If "gui_tips" is set to 4, widget 4 leads to "Help_TipsTricks"; should "gui_solving"
        // also be 4, "Help_Solving" would win as the earlier entry.
        if (id && id->GetInt() == widgetId)
            return link.window;
    }
    return {};
}

void gcWindow_HelpEx::OnButton(int32_t widgetId)
{
    // This replaces the base class's handling, so the fixed kCloseId has no effect here: a button
    // closes the window only if the settings name it.
    const std::string target = TargetOf(widgetId);
    if (target.empty())
        return;
    Hide(false);
    (void)ScreenWindows::Open(target);
}

void gcWindow_HelpEx::OnItemClicked(KCPagesItem*)
{
    if (GetName() != "Help_Solving")
        return;
    // The callbacks cast this number back to gcWindow_HelpEx*, so it must be made from that same
    // type: with two base classes, a pointer to one of the bases could hold another address.
    const intptr_t self = reinterpret_cast<intptr_t>(this);
    if (ScreenHost().IsLevelLoaded())
        (void)ScreenWindows::AskConfirm(gcWindow_GameMenu::LeaveQuestion(), self,
                                        &gcWindow_HelpEx::LeaveLevelAnswered);
    else
        ScreenWindows::BehindFade(self, &gcWindow_HelpEx::FadeCovered);
}

void gcWindow_HelpEx::OnLeaveLevelAnswer(bool yes)
{
    // A "no" changes nothing: the level stays loaded and the help stays open.
    if (yes)
        gcWindow_GameMenu::PayAndLeave(reinterpret_cast<intptr_t>(this),
                                       &gcWindow_HelpEx::FadeCovered);
}

void gcWindow_HelpEx::LeaveLevelAnswered(intptr_t window, bool yes)
{
    reinterpret_cast<gcWindow_HelpEx*>(window)->OnLeaveLevelAnswer(yes);
}

void gcWindow_HelpEx::OnFadeToTutorial()
{
    // The help can be opened over the pause menu or the title, so both are closed if open. The
    // fade is lifted last, once the tutorial packs are up, so the swap is not seen.
    ScreenWindows::HideIfOpen("GP_Menu", true);
    ScreenWindows::HideIfOpen("Title", true);
    Hide(false);
    ScreenHost().ShowTutorialPacks();
    ScreenWindows::LiftFade();
}

void gcWindow_HelpEx::FadeCovered(intptr_t window)
{
    reinterpret_cast<gcWindow_HelpEx*>(window)->OnFadeToTutorial();
}

namespace {

std::unique_ptr<KCWindow> MakeHelpEx() { return std::make_unique<gcWindow_HelpEx>(); }

const KCWindowCreatorMap::Creator g_registered =
    KCWindowCreatorMap::Register("TWindow_HelpEx", &MakeHelpEx);

} // namespace

} // namespace KAV
