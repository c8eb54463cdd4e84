/*
 * Routes the side menu's buttons to the list screens and keeps the back button in step with the
 * window "Levels". A switch to another list first hides the open list screens, then opens the new
 * one; the button of a list that is already open does nothing. The first successful lookup of the
 * level list hooks the sidebar into that window's show and hide callbacks, which come back through
 * static functions carrying the sidebar's address as an integer. The way to the title runs behind
 * a fade.
 */
#include "game/screens/gcWindow_Sidebar.h"

#include "engine/gui/KC_GUI_OBJECT.h"
#include "game/screens/GameWindowFactory.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

namespace {

// Each list stands beside its title window. CloseListScreens knows only these names, so a list
// missing here would stay up under the next one.
constexpr const char* kListScreens[] = {"Pack_Title",     "Packs",    "Level_Title",
                                        "Levels",         "Tutorial_Title", "Tutorial",
                                        "Trophy_Title",   "Trophy"};

} // namespace

void gcWindow_Sidebar::FollowLevelList()
{
    if (m_followsLevels)
        return;
    // If the window is not found, the flag stays false and the next show tries again.
    KCWindow* levels = ScreenWindows::FindAs<KCWindow>("Levels");
    if (!levels)
        return;
    // The callbacks carry an integer, so the sidebar's address travels in it and must stay valid
    // for as long as the level list can fire them.
    const auto self = reinterpret_cast<intptr_t>(this);
    levels->showStartedCallback.Set(self, &gcWindow_Sidebar::LevelsShown);
    levels->hideStartedCallback.Set(self, &gcWindow_Sidebar::LevelsHidden);
    m_followsLevels = true;
}

void gcWindow_Sidebar::SetBackButton(bool shown)
{
    // Elsewhere the button keeps the state its layout gave it.
    if (!ScreenWindows::IsTouchPlatform())
        return;
    if (KC_GUI_OBJECT* back = FindWidget(kBackId)) {
        back->SetEnabled(shown);
        back->SetVisible(shown);
    }
}

void gcWindow_Sidebar::OnShowStarted()
{
    FollowLevelList();
    // The level list may already be up when the sidebar comes.
    const bool levelsOpen = ScreenWindows::FindOpenAs<KCWindow>("Levels") != nullptr;
    SetBackButton(levelsOpen);
}

void gcWindow_Sidebar::ShowBackButton()
{
    SetBackButton(true);
}

void gcWindow_Sidebar::HideBackButton()
{
    SetBackButton(false);
}

void gcWindow_Sidebar::CloseListScreens(bool instant)
{
    for (const char* name : kListScreens)
        ScreenWindows::HideIfOpen(name, instant);
}

void gcWindow_Sidebar::OnButton(int32_t widgetId)
{
    switch (widgetId) {
    case kPacksId:
        if (ScreenWindows::FindOpenAs<KCWindow>("Packs"))
            return;
        // Asked before CloseListScreens, which hides the very level list this test looks for.
        if (ScreenWindows::EditionFlag("free") && ScreenWindows::FindOpenAs<KCWindow>("Levels"))
            ScreenHost().ShowAdAtPlacement("from_levels_to_packs");
        CloseListScreens(false);
        (void)ScreenWindows::Open("Packs");
        return;
    case kTrophiesId:
        if (ScreenWindows::FindOpenAs<KCWindow>("Trophy"))
            return;
        CloseListScreens(false);
        ScreenHost().ShowTrophies();
        return;
    case kOptionsId:
        (void)ScreenWindows::Open("Options");
        return;
    case kShopId:
        (void)ScreenWindows::Open("Shop");
        return;
    case kOfferwallId:
        (void)ScreenWindows::Open("Offerwall");
        return;
    case kBackId:
        OnBack();
        return;
    case kTutorialId:
        if (ScreenWindows::FindOpenAs<KCWindow>("Tutorial"))
            return;
        CloseListScreens(false);
        ScreenHost().ShowTutorialPacks();
        return;
    default:
        return;
    }
}

void gcWindow_Sidebar::OnBack()
{
    // From the level list, back leads to the kind of pack list the current pack belongs to. With
    // no level list open it leads to the title, except on touch platforms, where nothing happens.
    if (KCWindow* levels = ScreenWindows::FindOpenAs<KCWindow>("Levels")) {
        levels->Hide(false);
        ScreenWindows::HideIfOpen("Level_Title", false);
        (void)ScreenWindows::Open(ScreenWindows::IsTutorialPack() ? "Tutorial" : "Packs");
        return;
    }
    if (!ScreenWindows::IsTouchPlatform())
        ScreenWindows::BehindFade(reinterpret_cast<intptr_t>(this), &gcWindow_Sidebar::FadeCovered);
}

void gcWindow_Sidebar::OnFadeToTitle()
{
    // The screen is covered here, so the lists go at once without their hide animation. The fade
    // lifts last, when the title is already open.
    CloseListScreens(true);
    ScreenHost().HideMenuBars();
    (void)ScreenWindows::Open("Title");
    ScreenWindows::LiftFade();
}

void gcWindow_Sidebar::LevelsShown(intptr_t sidebar)
{
    reinterpret_cast<gcWindow_Sidebar*>(sidebar)->ShowBackButton();
}

void gcWindow_Sidebar::LevelsHidden(intptr_t sidebar)
{
    reinterpret_cast<gcWindow_Sidebar*>(sidebar)->HideBackButton();
}

void gcWindow_Sidebar::FadeCovered(intptr_t sidebar)
{
    reinterpret_cast<gcWindow_Sidebar*>(sidebar)->OnFadeToTitle();
}

namespace {

std::unique_ptr<KCWindow> MakeSidebar() { return std::make_unique<gcWindow_Sidebar>(); }

// Initialised for its side effect: the window type is registered before main code asks for it by
// name.
const bool g_registered = RegisterFallbackWindow("WindowSidebar", &MakeSidebar);

} // namespace

} // namespace KAV
