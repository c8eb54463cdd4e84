#include "game/screens/gcWindow_Sidebar.h"

#include "engine/gui/KC_GUI_OBJECT.h"
#include "game/screens/GameWindowFactory.h"
#include "game/screens/ScreenSupport.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

namespace {

constexpr const char* kListScreens[] = {"Pack_Title",     "Packs",    "Level_Title",
                                        "Levels",         "Tutorial_Title", "Tutorial",
                                        "Trophy_Title",   "Trophy"};

} // namespace

void gcWindow_Sidebar::FollowLevelList()
{
    if (m_followsLevels)
        return;
    KCWindow* levels = FindNamed(this, "Levels");
    if (!levels)
        return;
    const auto self = reinterpret_cast<intptr_t>(this);
    levels->showStartedCallback.Set(self, &gcWindow_Sidebar::LevelsShown);
    levels->hideStartedCallback.Set(self, &gcWindow_Sidebar::LevelsHidden);
    m_followsLevels = true;
}

void gcWindow_Sidebar::SetBackButton(bool shown)
{
    if (!IsMobilePlatform())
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
    const bool levelsOpen = FindOpenNamed(this, "Levels") != nullptr;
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
        HideNamed(this, name, instant);
}

void gcWindow_Sidebar::OnButton(int32_t widgetId)
{
    switch (widgetId) {
    case kPacksId:
        if (FindOpenNamed(this, "Packs"))
            return;
        if (EditionFlag("free") && FindOpenNamed(this, "Levels"))
            ScreenHost().ShowAdAtPlacement("from_levels_to_packs");
        CloseListScreens(false);
        (void)OpenNamed(this, "Packs");
        return;
    case kTrophiesId:
        if (FindOpenNamed(this, "Trophy"))
            return;
        CloseListScreens(false);
        ScreenHost().ShowTrophies();
        return;
    case kOptionsId:
        (void)OpenNamed(this, "Options");
        return;
    case kShopId:
        (void)OpenNamed(this, "Shop");
        return;
    case kOfferwallId:
        (void)OpenNamed(this, "Offerwall");
        return;
    case kBackId:
        OnBack();
        return;
    case kTutorialId:
        if (FindOpenNamed(this, "Tutorial"))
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
    if (KCWindow* levels = FindOpenNamed(this, "Levels")) {
        levels->Hide(false);
        HideNamed(this, "Level_Title", false);
        (void)OpenNamed(this, IsTutorialPack() ? "Tutorial" : "Packs");
        return;
    }
    if (!IsMobilePlatform())
        (void)FadeThen(this, reinterpret_cast<intptr_t>(this), &gcWindow_Sidebar::FadeCovered);
}

void gcWindow_Sidebar::OnFadeToTitle()
{
    CloseListScreens(true);
    ScreenHost().HideMenuBars();
    (void)OpenNamed(this, "Title");
    EndFade(this);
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

const bool g_registered = RegisterFallbackWindow("WindowSidebar", &MakeSidebar);

} // namespace

} // namespace KAV
