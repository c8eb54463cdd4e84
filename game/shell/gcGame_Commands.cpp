// Commands ("gameplay::..." and "windows::..."), the start of a level, the list screens and
// the bars around them, and the shell's events.

#include "engine/core/KCProperty.h"
#include "engine/core/StringUtils.h"
#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/gui/KCWindow_Confirm.h"
#include "engine/services/KCPack.h"
#include "game/shell/ScreenMode.h"
#include "game/shell/gcConfig.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcServices.h"

namespace KAV {

namespace {

constexpr const char* kTutorialQuestion = "GP_Tutorial_Question";
constexpr const char* kLevelStart = "GP_Start";

// Each list screen with the title window above it.
struct ListScreen {
    const char* title;
    const char* list;
};
// CloseListScreensExcept walks this table, so a list screen missing from it would stay open when
// another one is shown.
constexpr ListScreen kListScreens[] = {
    {"Pack_Title", "Packs"},
    {"Level_Title", "Levels"},
    {"Tutorial_Title", "Tutorial"},
    {"Trophy_Title", "Trophy"},
};

// LeaveGameplay opens these. HideMenuBars and HideLevelScreenAndBars spell out lists of their own,
// so a new bar has to be added there too.
constexpr const char* kMenuBars[] = {"Sumie", "Stars", "Heart"};

} // namespace

// --- commands ------------------------------------------------------------------------------

void gcGame::ExecuteCommand(const std::string& command)
{
    if (command.empty())
        return;
    // "windows::open::Packs" becomes "windows", "open" and "Packs"; the first picks the receiver
    // and the other two are passed on. An unknown receiver is ignored.
    Tokens tokens = SplitStringBySubstring(true, command, "::");
    if (tokens.empty())
        return;
    // A copy, because pop_front destroys the string a reference would point to.
    const std::string target = tokens.front();
    tokens.pop_front();
    // A target with nothing after it names no action.
    if (tokens.empty())
        return;
    if (target == "gameplay")
        m_gameplay->OnCommand(tokens);
    else if (target == "windows")
        ExecuteWindowsCommand(tokens);
}

void gcGame::ExecuteWindowsCommand(const Tokens& tokens)
{
    if (tokens.size() < 2 || tokens[1].empty())
        return;
    const std::string& verb = tokens[0];
    const std::string& name = tokens[1];
    if (verb == "open")
        (void)m_services.windowManager.Open(name, false);
    else if (verb == "close")
        HideIfOpen(name, false);
}

void gcGame::OpenIfExists(const std::string& name, bool instant)
{
    (void)m_services.windowManager.Open(name, instant);
}

void gcGame::HideIfOpen(const std::string& name, bool instant)
{
    if (KCWindow* window = m_services.windowManager.FindOpenWindow(name))
        window->Hide(instant);
}

void gcGame::PlaySound(const std::string& name) const
{
    (void)m_services.soundLibrary.PlaySound(name);
}

// --- the level -------------------------------------------------------------------------------

bool gcGame::StartLevel(const std::string& levelName)
{
    KCPackManager& packs = m_services.packManager;
    packs.SelectLevel(levelName);
    const KCLevel* level = packs.currentPack ? packs.currentPack->currentLevel : nullptr;
    if (!level)
        return false;
    // A level that cannot be loaded ends the start here, before the screen, the banner or the
    // window queue is touched; the selection made above stays.
    if (!m_gameplay->LoadLevel(level->GetText("path")))
        return false;
    m_gameplay->Show();
    if (!EditionFlag("gameplay_ad"))
        HideBanner();
    // Comes before the start window is queued, since clearing afterwards would drop that window as
    // well.
    m_services.windowManager.ClearQueue();

    // Looking for the question window first keeps the level from being paused for a question that
    // never appears and so could not resume it.
    if (ShouldOfferTutorial() && FindConfirm(kTutorialQuestion)) {
        ExecuteCommand("gameplay::pause");
        (void)m_services.windowManager.OpenConfirm(kTutorialQuestion,
                                                   reinterpret_cast<intptr_t>(this),
                                                   &gcGame::OnTutorialAnswerThunk);
        // The start window and the sound follow in OnTutorialQuestionAnswer after a no.
        return true;
    }
    if (CurrentPackIsTutorial())
        StartTutorialLevel();
    else
        (void)OpenLevelStart();
    PlaySound("levelshow");
    return true;
}

// False tells the caller that no start window will come, so that it can resume a paused level
// itself.
bool gcGame::OpenLevelStart()
{
    if (!FindWindow(kLevelStart))
        return false;
    (void)m_services.windowManager.Enqueue(kLevelStart);
    return true;
}

bool gcGame::CurrentPackIsTutorial() const
{
    const KCPack* pack = m_services.packManager.currentPack;
    return pack && pack->levelsOpen == KCPackManager::kTutorialList;
}

// True just for the first level of the first regular pack, while each tutorial pack stands at
// exactly 0 and the offer was not declined. One tutorial begun, say at 0.25, ends the offer.
bool gcGame::ShouldOfferTutorial() const
{
    const KCPackManager& packs = m_services.packManager;
    if (CurrentPackIsTutorial() || HasDeclinedTutorial())
        return false;
    const KCPackManager::PackList& regular = packs.GetPackList(KCPackManager::kPackList);
    const KCPack* pack = packs.currentPack;
    if (regular.empty() || !pack || pack != regular.front().get() || !pack->currentLevel ||
        pack->GetLevels().empty() || pack->currentLevel != pack->GetLevels().front().get())
        return false;
    for (const auto& tutorial : packs.GetPackList(KCPackManager::kTutorialList))
        if (tutorial->GetCompletion() != 0.0f)
            return false;
    return true;
}

// The number must be a gcGame pointer, as StartLevel passes it. gcGame has several base classes,
// and a pointer to one of them may hold another address.
void gcGame::OnTutorialAnswerThunk(intptr_t game, int32_t answer)
{
    reinterpret_cast<gcGame*>(game)->OnTutorialQuestionAnswer(answer);
}

void gcGame::OnTutorialQuestionAnswer(int32_t answer)
{
    // 1 is a yes: the tutorial list opens and LeaveGameplay closes the paused level. Any other
    // value counts as a no.
    if (answer == 1) {
        ShowTutorialPacks();
        return;
    }
    DeclineTutorial();
    // The level start window resumes the level when it closes; without one the level the
    // question paused goes on at once.
    if (!OpenLevelStart())
        ExecuteCommand("gameplay::resume");
    PlaySound("levelshow");
}

// --- the list screens ------------------------------------------------------------------------

void gcGame::ShowPacks()
{
    ShowAdAtPlacement("start_game");
    CloseListScreensExcept("Packs");
    LeaveGameplay();
    OpenIfExists("Pack_Title", true);
    OpenIfExists("Packs", true);
}

// The flag rules just the two openings below; the other list screens are closed with false and the
// bars opened with true in either case.
void gcGame::ShowLevels(bool instant)
{
    CloseListScreensExcept("Levels");
    LeaveGameplay();
    OpenIfExists("Level_Title", instant);
    OpenIfExists("Levels", instant);
}

void gcGame::ShowTrophies()
{
    CloseListScreensExcept("Trophy");
    LeaveGameplay();
    OpenIfExists("Trophy", false);
}

void gcGame::ShowTutorialPacks()
{
    CloseListScreensExcept("Tutorial");
    LeaveGameplay();
    OpenIfExists("Tutorial", false);
}

// Takes the list's name, not the title's: "Levels" spares both "Levels" and "Level_Title", while
// "Level_Title" would match no entry and close them all.
void gcGame::CloseListScreensExcept(const std::string& name)
{
    for (const ListScreen& screen : kListScreens) {
        if (name == screen.list)
            continue;
        HideIfOpen(screen.title, false);
        HideIfOpen(screen.list, false);
    }
}

void gcGame::LeaveGameplay()
{
    // Moving from one list screen to another also comes through here with no level loaded; the
    // close and hide are then skipped, but the banner and bars are still asked for.
    if (m_gameplay->IsLoaded()) {
        ExecuteCommand("gameplay::close");
        m_gameplay->Hide();
    }
    ShowBanner();
    OpenIfExists("Back", true);
    OpenIfExists("Sidebar", true);
    for (const char* bar : kMenuBars)
        OpenIfExists(bar, true);
}

void gcGame::HideMenuBars()
{
    for (const char* name : {"Back", "Sumie", "Stars", "Heart", "Sidebar"})
        HideIfOpen(name, true);
}

// Hands the function to the first open window of "Sumie", "Stars", "Heart" and "Sidebar": with
// "Sumie" closed and "Stars" open, "Stars" gets it. At least one of the four must be open for it
// to be handed on.
void gcGame::HideLevelScreenAndBars(intptr_t userData, void (*function)(intptr_t))
{
    for (const char* name : {"Back", "Level_Title", "Levels"})
        HideIfOpen(name, true);
    bool callbackGiven = false;
    for (const char* name : {"Sumie", "Stars", "Heart", "Sidebar"}) {
        KCWindow* window = m_services.windowManager.FindOpenWindow(name);
        if (!window)
            continue;
        if (!callbackGiven) {
            // Set before Hide, because an instant hide may end inside that very call.
            window->hideEndCallback.Set(userData, function);
            callbackGiven = true;
        }
        window->Hide(true);
    }
}

// --- events ----------------------------------------------------------------------------------

void gcGame::SetGroupVolume(const char* group, float volume) const
{
    if (KCSoundGroup* found = m_services.soundLibrary.FindGroup(group))
        found->SetVolume(volume);
}

void gcGame::OnSoundVolumeEvent()
{
    const KCPlayer* player = m_services.playerManager.GetCurrentPlayer();
    SetGroupVolume("sounds", player ? player->sound_volume : m_playerTemplate.sound_volume);
}

void gcGame::OnMusicVolumeEvent()
{
    const KCPlayer* player = m_services.playerManager.GetCurrentPlayer();
    SetGroupVolume("music", player ? player->music_volume : m_playerTemplate.music_volume);
}

void gcGame::OnFullscreenEvent()
{
    ApplyFullscreen(m_config);
}

void gcGame::OnCursorEvent()
{
    if (m_config.IsMobilePlatform())
        return;
    const KCPlayer* player = m_services.playerManager.GetCurrentPlayer();
    // Without a player the game cursor is turned on, whereas ShowChosenCursor falls back on the
    // template's choice.
    ApplyCursorChoice(!player || player->game_cursor);
}

void gcGame::ShowChosenCursor()
{
    if (m_config.IsMobilePlatform())
        return;
    const KCPlayer* player = m_services.playerManager.GetCurrentPlayer();
    ApplyCursorChoice(player ? player->game_cursor : m_playerTemplate.game_cursor);
}

// The two cursors exclude each other: true hides the system cursor and enables the game's own. Off
// the main thread only the flag changes.
void gcGame::ApplyCursorChoice(bool gameCursor)
{
    // The system cursor belongs to the main thread; the hand-over sets it for a choice made
    // while loading.
    if (OnMainThread())
        SetSystemCursorVisible(!gameCursor);
    m_cursorEnabled = gameCursor;
}

// The number must again be a gcGame pointer, for the reason given at OnTutorialAnswerThunk.
void gcGame::OnStatisticChangedThunk(intptr_t game, const std::string& key, KCProperty* property)
{
    reinterpret_cast<gcGame*>(game)->OnStatisticChanged(key, property);
}

void gcGame::OnStatisticChanged(const std::string& key, KCProperty* property)
{
    m_services.eventDispatcher.DispatchProperty(kEventStatisticChanged, key, property);
}

} // namespace KAV
