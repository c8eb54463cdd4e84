/*
 * Builds a grid of the current pack's levels for each show and destroys it when the hide ends. A
 * click on an open level stores its name and raises the fade; OnFadeToLevel then hides the list
 * and its bars, and OnLevelScreenHidden starts the level once. The static callbacks get the window
 * back from the number passed along with them, so the window must outlive the fade and the hide.
 * If the start fails, the list is shown again before the fade lifts.
 */
#include "game/screens/gcWindow_Level.h"

#include "engine/core/StringUtils.h"
#include "engine/gui/KCGUI_PageNumber.h"
#include "engine/gui/KCPages.h"
#include "engine/gui/KCWindow_Confirm.h"
#include "engine/gui/KC_GUI_IMAGE.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/services/KCPackManager.h"
#include "game/screens/GameWindowFactory.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcListItem.h"
#include "game/screens/gcPlayer.h"

namespace KAV {

namespace {

const bool g_registered = RegisterFallbackWindow(gcWindow_Level::kType, &gcWindow_Level::Create);

// The bars that hide with the level list; the first open one reports the end of the hide.
constexpr const char* kBars[] = {"Sumie", "Stars", "Heart", "Sidebar"};

KCPackManager* Packs()
{
    return ScreenHost().Services().packs;
}

bool IsTutorialPack(const KCPack* pack)
{
    const KCPackManager* packs = Packs();
    if (!pack || !packs)
        return false;
    // The pack counts as a tutorial by identity: its address must be in the tutorial list, and
    // equal contents would not do.
    for (const auto& each : packs->GetPackList(KCPackManager::kTutorialList))
        if (each.get() == pack)
            return true;
    return false;
}

bool AnyBarOpen()
{
    for (const char* bar : kBars)
        if (ScreenWindows::FindOpenAs<KCWindow>(bar))
            return true;
    return false;
}

// Star pictures hold two frames side by side: empty on the left, filled on the right.
void ShowStar(KC_GUI_OBJECT* widget, bool filled)
{
    if (auto* image = dynamic_cast<KC_GUI_IMAGE*>(widget)) {
        // A filled star shows the texture from 0.5 to 1.0 across, an empty one from 0.0 to 0.5.
        const float left = filled ? 0.5f : 0.0f;
        image->Sprite().SetTexel(left, 0.0f, left + 0.5f, 1.0f);
    }
}

} // namespace

gcWindow_Level::~gcWindow_Level()
{
    // The grid has to leave the object list here: members are destroyed before the base class,
    // which would otherwise be left with a pointer to a dead grid.
    DropGrid();
}

std::unique_ptr<KCWindow> gcWindow_Level::Create()
{
    return std::make_unique<gcWindow_Level>();
}

std::vector<gcLevelItem*> gcWindow_Level::Items() const
{
    std::vector<gcLevelItem*> items;
    if (!m_grid)
        return items;
    // Grid items of another type are skipped, so an index in the result need not equal the index
    // in the grid.
    for (size_t i = 0; i < m_grid->GetItemCount(); ++i)
        if (auto* item = dynamic_cast<gcLevelItem*>(m_grid->GetItem(i)))
            items.push_back(item);
    return items;
}

void gcWindow_Level::OnLoadSettings(const pugi::xml_node& settings)
{
    m_settings.LoadXml(settings);
}

void gcWindow_Level::BuildGrid(KCPack& pack)
{
    m_grid = std::make_unique<KCPages>();
    m_grid->SetDelegate(this);
    m_grid->LoadConfig(pack.GetGridConfig(), nullptr);
    // The items come straight from the pack's levels, which is why CreateItem has nothing to build
    // and returns null.
    for (const auto& level : pack.GetLevels())
        m_grid->AddItem(std::make_unique<gcLevelItem>(*level));
    // Placed under the window's transform, the grid follows the window when it moves.
    m_grid->GetTransform().parent = &GetTransform();
    ScreenWindows::SwipeOnTouch(*m_grid);
    if (const KCProperty* id = m_settings.Find(kGuiKeyPagination)) {
        ScreenWindows::BindPageNumber(*this, *m_grid, id->GetInt());
    }
}

void gcWindow_Level::DropGrid()
{
    if (!m_grid)
        return;
    // The order matters: first the indicator's callback is cut so that it cannot reach a dead
    // grid, then the object list lets go of its plain pointer, then the resources are given back,
    // and only then is the grid destroyed. Calling this without a grid does nothing, so the show,
    // the hide and the destructor can all call it.
    if (KCGUI_PageNumber* indicator = m_grid->GetPageNumber()) {
        indicator->pageChange = nullptr;
        indicator->userData = 0;
    }
    (void)GetObjects().Remove(m_grid.get());
    m_grid->ReleaseResources();
    m_grid.reset();
}

void gcWindow_Level::OnShowBegin()
{
    // A show may begin before an earlier hide has ended, so a grid still left from it goes first.
    DropGrid();
    KCPackManager* packs = Packs();
    if (!packs || !packs->currentPack)
        return;
    BuildGrid(*packs->currentPack);
    m_grid->AcquireResources();
    // The grid is paged while the window shows or hides and not in between; OnShowEnd and
    // OnHideBegin switch it. The page GUI is rebuilt after each switch to match.
    m_grid->paged = true;
    m_grid->RebuildPageGui();
    // Numbers, open states and stars are set before the grid joins the object list, so it never
    // appears there with unfilled items.
    RefreshLevels();
    GetObjects().Add(m_grid.get());
}

void gcWindow_Level::OnShowEnd()
{
    if (!m_grid)
        return;
    m_grid->paged = false;
    m_grid->RebuildPageGui();
}

void gcWindow_Level::OnHideBegin()
{
    ScreenWindows::HideIfOpen(kTitleWindow, false);
    if (!m_grid)
        return;
    m_grid->paged = true;
    m_grid->RebuildPageGui();
}

void gcWindow_Level::OnHideEnd()
{
    DropGrid();
}

void gcWindow_Level::Refresh()
{
    RefreshLevels();
}

void gcWindow_Level::RefreshLevels()
{
    const std::vector<gcLevelItem*> items = Items();
    // A vector of gcLevelItem* does not convert to a vector of gcListItem*, so the pointers are
    // copied into a new one.
    ShowOpenStates(std::vector<gcListItem*>(items.begin(), items.end()));
    for (gcLevelItem* item : items) {
        const bool open = item->IntOf("is_open") != 0;
        const int32_t stars = item->IntOf("stars");
        if (KC_GUI_OBJECT* number = item->WidgetOf(kGuiKeyNumber)) {
            number->SetVisible(open);
            if (auto* label = dynamic_cast<KC_GUI_WLABEL*>(number))
                label->SetText(item->TextOf("number"));
        }
        // The star widgets have consecutive ids. With a first id of 10 and 2 stars, widgets 10 and
        // 11 are filled and 12 is empty; more than 3 stars fill all three, and 0 or fewer fill
        // none. An item without a star id keeps its pictures as they are.
        const int32_t firstStar = item->GuiId(kGuiKeyStar);
        if (firstStar == gcListItem::kNoWidget)
            continue;
        for (int32_t n = 0; n < kStarImages; ++n)
            ShowStar(item->FindWidget(firstStar + n), n < stars);
    }
}

void gcWindow_Level::OnItemClicked(KCPagesItem* item)
{
    auto* levelItem = dynamic_cast<gcLevelItem*>(item);
    if (!levelItem)
        return;
    const KCPackManager* packs = Packs();
    const gcPlayer* player = ScreenHost().CurrentPlayer();
    // Hearts are checked before the level's open state, so a player with none gets the offer even
    // on a closed level. Tutorial packs need no hearts, and without a current player the check is
    // skipped.
    if (!IsTutorialPack(packs ? packs->currentPack : nullptr) && player &&
        player->health.count <= 0) {
        if (auto* confirm = ScreenWindows::OpenAs<KCWindow_Confirm>(kNoHeartsWindow))
            confirm->boolResultCallback.Set(reinterpret_cast<intptr_t>(this), &OnNoHeartsAnswer);
        return;
    }
    if (levelItem->IntOf("is_open") == 0)
        return;
    // The name is kept in the window because the start comes later, after the fade and the hide.
    m_selectedLevel = levelItem->TextOf("name");
    ScreenWindows::BehindFade(reinterpret_cast<intptr_t>(this), &OnFadeToLevel);
}

void gcWindow_Level::OnNoHeartsAnswer(intptr_t, bool yes)
{
    if (yes)
        (void)ScreenWindows::Open(kShopWindow);
}

void gcWindow_Level::OnFadeToLevel(intptr_t window)
{
    auto* self = reinterpret_cast<gcWindow_Level*>(window);
    // The callback has done its work; left in place, it could start this again the next time the
    // fade is shown.
    if (auto* fade = ScreenWindows::FindAs<KCWindow>(ScreenWindows::kFadeWindow))
        fade->showEndCallback.Clear();
    // Set before the hide begins, so that a report arriving during the call below is already
    // accepted. The bars are also looked up before the hide, which may change which of them are
    // open.
    self->m_startPending = true;
    // Without an open bar nobody would report the end of the hide: the level starts now.
    const bool barWillReport = AnyBarOpen();
    ScreenHost().HideLevelScreenAndBars(window, &OnLevelScreenHidden);
    if (!barWillReport)
        OnLevelScreenHidden(window);
}

void gcWindow_Level::OnLevelScreenHidden(intptr_t window)
{
    auto* self = reinterpret_cast<gcWindow_Level*>(window);
    if (!self->m_startPending)
        return;
    // Cleared before the start, so a second report returns above without starting the level again.
    self->m_startPending = false;
    self->StartSelectedLevel();
    // All the bars are cleared, closed ones too, so that a later hide of a bar does not call back
    // into this window.
    for (const char* bar : kBars)
        if (auto* found = ScreenWindows::FindAs<KCWindow>(bar))
            found->hideEndCallback.Clear();
}

void gcWindow_Level::StartSelectedLevel()
{
    // On failure the fade stays up until OnStartFailed has brought the list back.
    if (!ScreenHost().StartLevel(m_selectedLevel)) {
        // A level that cannot start leaves the player on the list rather than on a blank
        // screen: once the list has finished hiding, it comes back under the fade.
        ScreenWindows::WhenClosed(ScreenWindows::FindOpenAs<KCWindow>(ScreenWindows::kFadeWindow),
                                  {GetName(), kTitleWindow}, 0, &OnStartFailed);
        return;
    }
    ScreenWindows::LiftFade();
    if (KCWindowManager* manager = ScreenWindows::Manager())
        manager->ReleaseIdleResources();
}

void gcWindow_Level::OnStartFailed(intptr_t)
{
    ScreenHost().ShowLevels(true);
    ScreenWindows::LiftFade();
}

} // namespace KAV
