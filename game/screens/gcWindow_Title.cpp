/*
 * Turns the title's three buttons into the way into the game, the options or the exit. Play and
 * Options share one pattern: with a current player they act at once, otherwise they ask for a name
 * and finish in a static callback once the player has been created. Window callbacks carry the
 * title as an integer, which AsData and AsTitle convert both ways.
 */
#include "game/screens/gcWindow_Title.h"

#include "engine/gui/KCWindowCreatorMap.h"
#include "engine/gui/KCWindow_Confirm.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcWindow_Players.h"

namespace KAV {

namespace {

const KCWindowCreatorMap::Creator g_registered =
    KCWindowCreatorMap::Register(gcWindow_Title::kType, &gcWindow_Title::Create);

intptr_t AsData(gcWindow_Title* title)
{
    return reinterpret_cast<intptr_t>(title);
}

gcWindow_Title* AsTitle(intptr_t data)
{
    return reinterpret_cast<gcWindow_Title*>(data);
}

} // namespace

std::unique_ptr<KCWindow> gcWindow_Title::Create()
{
    return std::make_unique<gcWindow_Title>();
}

void gcWindow_Title::OnShowBegin()
{
    (void)ScreenWindows::Open(kTopWindow);
}

void gcWindow_Title::OnHideBegin()
{
    ScreenWindows::HideIfOpen(kTopWindow, true);
}

void gcWindow_Title::OnButton(int32_t widgetId)
{
    switch (widgetId) {
    case kPlayId:
        OnPlay();
        break;
    case kOptionsId:
        OnOptions();
        break;
    case kExitId:
        OnExit();
        break;
    default:
        break;
    }
}

void gcWindow_Title::OnPlay()
{
    if (ScreenHost().CurrentPlayer())
        StartGame();
    else
        (void)gcWindow_Players::AskPlayerName(AsData(this), &OnNameForPlay);
}

void gcWindow_Title::OnOptions()
{
    if (ScreenHost().CurrentPlayer())
        (void)ScreenWindows::Open(kOptionsWindow);
    else
        (void)gcWindow_Players::AskPlayerName(AsData(this), &OnNameForOptions);
}

void gcWindow_Title::OnExit()
{
    // If the question window cannot be opened as a confirm window, nothing is asked and the game
    // goes on.
    if (auto* confirm = ScreenWindows::OpenAs<KCWindow_Confirm>(kExitWindow))
        confirm->boolResultCallback.Set(AsData(this), &OnExitAnswer);
}

void gcWindow_Title::OnExitAnswer(intptr_t, bool yes)
{
    if (yes)
        ScreenHost().Quit();
}

void gcWindow_Title::StartGame()
{
    ScreenWindows::BehindFade(AsData(this), &OnFadeToPacks);
}

void gcWindow_Title::OnFadeToPacks(intptr_t title)
{
    // Runs under the covered screen: the title goes without animation, the packs come up, and only
    // then does the fade lift.
    AsTitle(title)->Hide(true);
    ScreenHost().ShowPacks();
    ScreenWindows::LiftFade();
}

void gcWindow_Title::OnNameForPlay(intptr_t title, bool ok, const std::wstring& name)
{
    // A cancelled prompt or a name that creates no player leaves the title as it was.
    if (ok && gcWindow_Players::CreateCurrentPlayer(name))
        AsTitle(title)->StartGame();
}

void gcWindow_Title::OnNameForOptions(intptr_t, bool ok, const std::wstring& name)
{
    if (ok && gcWindow_Players::CreateCurrentPlayer(name))
        (void)ScreenWindows::Open(kOptionsWindow);
}

} // namespace KAV
