/*
 * Keeps a list box of player names in step with the player manager and asks through other windows
 * before it adds or deletes a player. Showing the window fills the list, selects the current
 * player and sets the two buttons; adding and deleting repeat these steps and then save the game.
 * The answers come back through static callbacks that receive the window as an integer. The name
 * question and the creation of a current player are static too, so they work without an instance
 * of this window.
 */
#include "game/screens/gcWindow_Players.h"

#include "engine/core/Utf8.h"
#include "engine/gui/KCWindowCreatorMap.h"
#include "engine/gui/KCWindow_Editbox.h"
#include "engine/gui/KC_GUI_BUTTON5.h"
#include "engine/gui/KC_GUI_LINEBOX.h"
#include "engine/gui/KC_GUI_LISTBOX.h"
#include "engine/services/KCPlayerManager.h"
#include "engine/services/KCTrophyManager.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcPlayer.h"
#include "game/screens/gcWindow_ConfirmEx.h"

namespace KAV {

namespace {

const KCWindowCreatorMap::Creator g_registered =
    KCWindowCreatorMap::Register(gcWindow_Players::kType, &gcWindow_Players::Create);

KCPlayerManager* Players()
{
    return ScreenHost().Services().players;
}

} // namespace

std::unique_ptr<KCWindow> gcWindow_Players::Create()
{
    return std::make_unique<gcWindow_Players>();
}

// --- shared with the title windows --------------------------------------------------------

bool gcWindow_Players::IsNameFree(intptr_t, const std::wstring& name)
{
    // Without a player manager each name counts as free.
    const KCPlayerManager* players = Players();
    return !players || players->FindPlayer(name) == nullptr;
}

bool gcWindow_Players::AskPlayerName(intptr_t userData, NameResult result)
{
    auto* editbox = ScreenWindows::OpenAs<KCWindow_Editbox>(kNameWindow);
    if (!editbox)
        return false;
    // The caller's userData goes back to its own callback unchanged, while the validator needs no
    // object and gets 0.
    editbox->resultCallback.Set(userData, result);
    editbox->validatorCallback.Set(0, &IsNameFree);
    // A window without a line box still asks, only without the length limit, and the result is
    // still true.
    if (KC_GUI_LINEBOX* line = editbox->GetLineBox())
        line->characterLimit = kNameLength;
    return true;
}

gcPlayer* gcWindow_Players::CreateCurrentPlayer(const std::wstring& name)
{
    gcPlayer* player = ScreenHost().CreatePlayer(name);
    if (!player)
        return nullptr;
    // The player is selected before the save, so the saved state already has the new one as
    // current.
    if (KCPlayerManager* players = Players())
        (void)players->SelectPlayer(*player);
    ScreenHost().SaveGameState();
    return player;
}

// --- the window ---------------------------------------------------------------------------

void gcWindow_Players::OnGuiLoaded(const pugi::xml_node&)
{
    // A widget that is absent or of another class leaves its pointer null, so the methods below
    // check the pointers before use.
    m_list = dynamic_cast<KC_GUI_LISTBOX*>(FindWidget(kListId));
    m_newButton = dynamic_cast<KC_GUI_BUTTON5*>(FindWidget(kNewId));
    m_deleteButton = dynamic_cast<KC_GUI_BUTTON5*>(FindWidget(kDeleteId));
}

void gcWindow_Players::OnShowStarted()
{
    // The order matters: a row can be selected only once the list is filled, and the delete
    // button's state depends on that selection.
    FillList();
    SelectCurrent();
    UpdateDeleteButton();
    UpdateNewButton();
}

void gcWindow_Players::OnHideEnd()
{
    (void)ScreenWindows::Open("Title");
}

void gcWindow_Players::OnButton(int32_t widgetId)
{
    switch (widgetId) {
    case kNewId:
        AskNewName();
        break;
    case kDeleteId:
        AskDelete();
        break;
    case kChooseId:
        Choose();
        break;
    default:
        break;
    }
}

void gcWindow_Players::AskNewName()
{
    if (m_list)
        (void)AskPlayerName(reinterpret_cast<intptr_t>(this), &OnNewName);
}

void gcWindow_Players::OnNewName(intptr_t window, bool ok, const std::wstring& name)
{
    if (ok)
        reinterpret_cast<gcWindow_Players*>(window)->AddPlayer(name);
}

void gcWindow_Players::AskDelete()
{
    // Without a selected row there is no name to delete, so the question is not asked.
    const std::wstring* selected = m_list ? m_list->GetSelectedText() : nullptr;
    if (!selected)
        return;
    auto* confirm = ScreenWindows::OpenAs<gcWindow_ConfirmEx>(kDeleteWindow);
    if (!confirm)
        return;
    confirm->boolResultCallback.Set(reinterpret_cast<intptr_t>(this), &OnDeleteAnswer);
    confirm->SetExtraText(*selected);
}

void gcWindow_Players::OnDeleteAnswer(intptr_t window, bool yes)
{
    auto* players = reinterpret_cast<gcWindow_Players*>(window);
    if (!yes || !players->m_list)
        return;
    // The selection is read again when the answer arrives. DeletePlayer gets a copy of the name
    // because it clears the list that owns the original text.
    if (const std::wstring* selected = players->m_list->GetSelectedText())
        players->DeletePlayer(std::wstring(*selected));
}

void gcWindow_Players::Choose()
{
    // Hiding comes first, so the window closes even with no row selected; the current player then
    // stays as it was.
    ScreenWindows::HideIfOpen(GetName(), false);
    const std::wstring* selected = m_list ? m_list->GetSelectedText() : nullptr;
    if (selected && Players())
        (void)Players()->SelectPlayerByName(*selected);
}

void gcWindow_Players::AddPlayer(const std::wstring& name)
{
    // When no player is created, the list, the buttons and the saved state stay untouched.
    if (!ScreenHost().CreatePlayer(name))
        return;
    FillList();
    // This selects only the row; the new player becomes current when it is chosen, unlike in
    // CreateCurrentPlayer.
    if (m_list)
        m_list->SelectByText(name);
    UpdateDeleteButton();
    UpdateNewButton();
    ScreenHost().SaveGameState();
}

// With A, B and C listed and B current, deleting B selects the first row and makes A current,
// while deleting C leaves B current and selected.
void gcWindow_Players::DeletePlayer(const std::wstring& name)
{
    KCPlayerManager* players = Players();
    if (!players)
        return;
    // Has to be worked out before the removal, since afterwards there is no current player left to
    // compare with.
    const bool wasCurrent =
        players->GetCurrentPlayer() && players->GetCurrentPlayer()->name == name;
    if (!players->RemovePlayer(name))
        return;
    // A new player may take the name; the trophies it sees must be its own.
    if (KCTrophyManager* trophies = ScreenHost().Services().trophies)
        trophies->ForgetRecomputedPlayer();
    FillList();
    SelectCurrent();
    // The manager leaves no current player when the current one goes: the row now selected
    // takes its place, so the game never runs on without a player while others exist.
    if (wasCurrent && m_list) {
        if (const std::wstring* selected = m_list->GetSelectedText())
            (void)players->SelectPlayerByName(std::wstring(*selected));
    }
    UpdateDeleteButton();
    UpdateNewButton();
    ScreenHost().SaveGameState();
}

void gcWindow_Players::FillList()
{
    if (!m_list)
        return;
    // Cleared before the manager is fetched, so without a manager the list ends up empty and does
    // not keep old names.
    m_list->Clear();
    const KCPlayerManager* players = Players();
    if (!players)
        return;
    for (const std::wstring& name : players->GetPlayerNames()) {
        // Names past the row limit are left out: with a limit of 10 and 12 players, the last two
        // do not appear.
        if (ListIsFull())
            break;
        m_list->AddItem(WideToUtf8(name));
    }
}

void gcWindow_Players::SelectCurrent()
{
    const KCPlayerManager* players = Players();
    if (!m_list || !players || players->GetPlayers().empty())
        return;
    const KCPlayer* current = players->GetCurrentPlayer();
    // Without a current player the first row is taken; DeletePlayer relies on this to find a
    // successor.
    m_list->SelectByText(current ? current->name : m_list->GetFirstItemText());
}

void gcWindow_Players::UpdateDeleteButton()
{
    // Must run after the selection has been made, as no selected text means the button is
    // disabled.
    if (m_deleteButton && m_list)
        m_deleteButton->SetState(m_list->GetSelectedText() ? 0 : kDisabled);
}

void gcWindow_Players::UpdateNewButton()
{
    if (m_newButton && m_list)
        m_newButton->SetState(ListIsFull() ? kDisabled : 0);
}

bool gcWindow_Players::ListIsFull() const
{
    // Reaching the limit already counts as full: at a limit of 10, the tenth row disables the
    // button for new players. Without a list the answer is false.
    return m_list && m_list->Rows().size() >= m_list->rowLimit;
}

} // namespace KAV
