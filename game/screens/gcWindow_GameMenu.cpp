/*
 * Runs the menu shown during a level, pausing the gameplay as it opens. Resuming hides the menu
 * and lets the gameplay go on, while restarting and leaving first ask a question that depends on
 * whether the pack is a tutorial. The answers come back through static functions that turn the
 * integer user data into the menu again. A yes takes a heart outside tutorial packs, then either
 * restarts at once or goes to the level list behind a fade.
 */
#include "game/screens/gcWindow_GameMenu.h"

#include "engine/gui/KCWindowCreatorMap.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcPlayer.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

std::string gcWindow_GameMenu::RestartQuestion()
{
    return ScreenWindows::IsTutorialPack() ? "Confirm_Restart_Level_Tutor"
                                           : "Confirm_Restart_Level";
}

std::string gcWindow_GameMenu::LeaveQuestion()
{
    return ScreenWindows::IsTutorialPack() ? "Confirm_Close_Lvl_Tutor" : "Confirm_Close_Lvl";
}

void gcWindow_GameMenu::TakeHeart()
{
    // Lessons are free to restart and to leave.
    if (!ScreenWindows::IsTutorialPack())
        ScreenHost().LoseHeart();
}

void gcWindow_GameMenu::OnShowBegin()
{
    ScreenHost().ExecuteCommand("gameplay::pause");
}

void gcWindow_GameMenu::OnShowStarted()
{
    // A restart costs a heart, so without one it is offered only where hearts are not taken.
    const gcPlayer* player = ScreenHost().CurrentPlayer();
    // No player counts as no heart. With a count of 0 the button is unusable in a regular pack but
    // stays usable in a tutorial pack.
    const bool hasHeart = player && player->health.count > 0;
    ScreenWindows::SetButtonUsable(*this, kRestartId, hasHeart || ScreenWindows::IsTutorialPack());
}

void gcWindow_GameMenu::OnButton(int32_t widgetId)
{
    switch (widgetId) {
    case kResumeId:
        Resume();
        break;
    case kRestartId:
        AskRestart();
        break;
    case kLeaveId:
        AskClose();
        break;
    // The options and the shop open without hiding the menu or resuming the gameplay, so the
    // player comes back to a paused level.
    case kOptionsId:
        (void)ScreenWindows::Open("Options");
        break;
    case kShopId:
        (void)ScreenWindows::Open("Shop");
        break;
    default:
        break;
    }
}

void gcWindow_GameMenu::Resume()
{
    Hide(false);
    ScreenHost().ExecuteCommand("gameplay::resume");
}

void gcWindow_GameMenu::AskRestart()
{
    (void)ScreenWindows::AskConfirm(RestartQuestion(), reinterpret_cast<intptr_t>(this),
                                    &gcWindow_GameMenu::RestartAnswered);
}

void gcWindow_GameMenu::AskClose()
{
    (void)ScreenWindows::AskConfirm(LeaveQuestion(), reinterpret_cast<intptr_t>(this),
                                    &gcWindow_GameMenu::CloseAnswered);
}

void gcWindow_GameMenu::OnRestartAnswer(bool yes)
{
    // The heart is taken only after a yes; a refusal costs nothing and leaves the menu open.
    if (!yes)
        return;
    TakeHeart();
    ScreenHost().ExecuteCommand("gameplay::restart");
    Hide(false);
}

void gcWindow_GameMenu::OnCloseAnswer(bool yes)
{
    if (!yes)
        return;
    PayAndLeave(reinterpret_cast<intptr_t>(this), &gcWindow_GameMenu::FadeCovered);
}

// The heart is taken as soon as leaving is agreed, before the fade has covered the screen. The
// function passed in does the actual change of screen and receives the user data unchanged.
void gcWindow_GameMenu::PayAndLeave(intptr_t userData, void (*afterFade)(intptr_t))
{
    TakeHeart();
    ScreenWindows::BehindFade(userData, afterFade);
    if (ScreenWindows::EditionFlag("free"))
        ScreenHost().ShowAdAtPlacement("from_game_to_menu");
}

void gcWindow_GameMenu::OnFadeToLevels()
{
    Hide(false);
    ScreenHost().ShowLevels(true);
    ScreenWindows::LiftFade();
}

// The menu has to exist until the question is answered and the fade has covered the screen, as its
// address is cast back without a check.
void gcWindow_GameMenu::RestartAnswered(intptr_t menu, bool yes)
{
    reinterpret_cast<gcWindow_GameMenu*>(menu)->OnRestartAnswer(yes);
}

void gcWindow_GameMenu::CloseAnswered(intptr_t menu, bool yes)
{
    reinterpret_cast<gcWindow_GameMenu*>(menu)->OnCloseAnswer(yes);
}

void gcWindow_GameMenu::FadeCovered(intptr_t menu)
{
    reinterpret_cast<gcWindow_GameMenu*>(menu)->OnFadeToLevels();
}

namespace {

std::unique_ptr<KCWindow> MakeGameMenu() { return std::make_unique<gcWindow_GameMenu>(); }

const KCWindowCreatorMap::Creator g_registered =
    KCWindowCreatorMap::Register("TWindow_GameMenu", &MakeGameMenu);

} // namespace

} // namespace KAV
