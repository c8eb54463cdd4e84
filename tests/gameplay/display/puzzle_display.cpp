// Plays one shipped level on the SDL backend as the game would show it: the gameplay object with
// its decoration, HUD controls, sounds, the player's profile from the user folder, and a window
// manager that holds a plain "GP_Finish" window, so the win opens it. Not part of the game: the
// display tests drive it under Xvfb with xdotool and watch its reports on standard error.
// Arguments: the pack folder (pack01 unless given; a folder named tutorial... is loaded as a
// tutorial) and the level's number (001 unless given).

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "engine/app/KCSoundLibrary.h"
#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/core/KCStringTable.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/gui/KCWindow_Simple.h"
#include "engine/gui/WindowReportObserver.h"
#include "engine/platform/FatalLoadError.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/platform/KIPlatform.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/KCFontManager.h"
#include "engine/services/KCPack.h"
#include "engine/services/KCPackManager.h"
#include "engine/services/KCPlayerManager.h"
#include "engine/window/KCInputState.h"
#include "game/gameplay/gcGameplay.h"
#include "game/screens/gcPlayer.h"
#include "tests/support/DisplayProgram.h"

namespace {

using namespace KAV;

// Folders that any level needs; Init mounts those of the chosen pack after them.
constexpr const char* kGroups[] = {"",
                                   "data",
                                   "data/en",
                                   "data/share/main/other",
                                   "data/share/image/gameplay",
                                   "data/share/image/hud",
                                   "data/share/font",
                                   "data/share/sound"};

// The level this run shows, from the command line.
struct LevelChoice {
    std::string pack = "pack01";
    std::string number = "001";

    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "tutorial01" passes, "my_tutorial" does not.
    [[nodiscard]] bool IsTutorial() const { return pack.rfind("tutorial", 0) == 0; }
    // The resource name of the level file, "pack01 001.xml" by default. LevelName joins the same
    // parts with a dot, "pack01.001", the form the pack's FindLevel is asked for.
    [[nodiscard]] std::string FileName() const { return pack + " " + number + ".xml"; }
    [[nodiscard]] std::string LevelName() const { return pack + "." + number; }
};

// Stops at FatalLoadError with the missing name, so the loading code below goes without null
// tests. Each document is released by the caller.
pugi::xml_document* Require(const std::string& name)
{
    pugi::xml_document* document = g_resources->GetXmlByName(name);
    if (!document)
        FatalLoadError(name);
    return document;
}

// The shell's part, as far as this program needs it: statistics on the game's profile and
// the saved progress.
class DisplayHost : public gcGameplayHost {
public:
    // Borrowed pointers into PuzzleScreen. Init fills them in, along with the folder, before the
    // gameplay object receives this host.
    KCPlayerManager* players = nullptr;
    KCPackManager* packs = nullptr;
    std::string userFolder;

    // Null when the manager is not set, has no current player, or holds one of another class. The
    // statistic methods then change nothing and read 0.
    gcPlayer* Player() const
    {
        return players ? dynamic_cast<gcPlayer*>(players->GetCurrentPlayer()) : nullptr;
    }
    void AddStatistic(const std::string& key, int32_t amount) override
    {
        if (gcPlayer* player = Player())
            player->AddStatistic(key, amount);
    }
    void ResetStatistic(const std::string& key) override
    {
        if (gcPlayer* player = Player())
            player->ResetStatistic(key);
    }
    // A key that was never written reads as 0, the same as having no player.
    float GetStatistic(const std::string& key) const override
    {
        const gcPlayer* player = Player();
        const KCProperty* value = player ? player->statistic.Find(key) : nullptr;
        return value ? value->GetFloat() : 0.0f;
    }
    void SetStatistic(const std::string& key, float value) override
    {
        if (gcPlayer* player = Player())
            player->statistic.SetFloat(key, value);
    }
    // The progress goes into the current player first, so that the file written next includes it.
    // A failed save is only reported and play goes on. Unlike the statistics, this needs both
    // pointers set.
    void SaveGameState() override
    {
        packs->SaveProgress(players->GetCurrentPlayer());
        const std::string failure = players->Save(userFolder);
        if (!failure.empty())
            std::fprintf(stderr, "players.xml not saved: %s\n", failure.c_str());
    }
};

// The gameplay object is declared last and so destroyed first, while the services it points to
// still exist. New members that it uses belong above it.
struct PuzzleScreen {
    KCEventDispatcher dispatcher;
    KCStringTable strings;
    KCSoundLibrary sounds;
    KCFontManager fonts;
    KCPackManager packs;
    KCPlayerManager players;
    std::unique_ptr<KCWindowManager> windows;
    KCPropertyMap files;
    KCPropertyMap edition;
    DisplayHost host;
    std::unique_ptr<gcGameplay> gameplay;
};

// Expects host.userFolder to be set. The player read from the template file serves the factory,
// and also becomes the player itself when the saved data gives no current one.
void LoadPlayer(PuzzleScreen& screen)
{
    pugi::xml_document* templateFile = Require("data/share/main/other player.xml");
    auto templatePlayer = std::make_unique<gcPlayer>();
    templatePlayer->LoadXml(templateFile->document_element());
    g_resources->ReleaseXml(templateFile);
    // Set before Load, so that saved players can be made as gcPlayer, the class
    // DisplayHost::Player casts to.
    screen.players.SetPlayerFactory(gcPlayer::MakeFactory(templatePlayer.get()));
    screen.players.Load(screen.host.userFolder);
    if (!screen.players.GetCurrentPlayer()) {
        templatePlayer->name = L"Tester";
        // Ownership moves to the manager here, which leaves templatePlayer empty; the returned
        // pointer is the one to use.
        KCPlayer* added = screen.players.AddPlayer(std::move(templatePlayer));
        (void)screen.players.SelectPlayer(*added);
    }
}

class PuzzleProgram : public DisplayProgram {
public:
    explicit PuzzleProgram(LevelChoice level) : level_(std::move(level)) {}

    bool Init() override
    {
        for (const char* group : kGroups)
            MountResourceGroup(group);
        // For pack01 this mounts "pack01", "pack01/main" and "pack01/image".
        for (const char* part : {"", "/main", "/image"})
            MountResourceGroup((level_.pack + part).c_str());
        screen_ = std::make_unique<PuzzleScreen>();
        PuzzleScreen& screen = *screen_;
        pugi::xml_document* strings = Require("data/en strings.xml");
        // The strings come early because the window manager and the pack are both handed a pointer
        // to them.
        screen.strings.Load(*strings);
        g_resources->ReleaseXml(strings);
        (void)screen.fonts.Load("data/share/font fonts.xml");
        pugi::xml_document* sounds = Require("data/share/main/other sound.xml");
        (void)screen.sounds.Load(sounds->document_element());
        g_resources->ReleaseXml(sounds);
        screen.sounds.BindSounds();

        pugi::xml_document* gameplayFile = Require("data/share/main/other gameplay.xml");
        screen.files.LoadXml(gameplayFile->document_element());
        g_resources->ReleaseXml(gameplayFile);
        screen.edition.SetText("inapp", "");
        screen.edition.SetBool("pack_logic_stars", true);

        screen.windows = std::make_unique<KCWindowManager>(&screen.strings);
        auto finish = std::make_unique<KCWindow_Simple>();
        // Named before Adopt, since the move leaves finish null.
        finish->SetName("GP_Finish");
        screen.windows->Adopt(std::move(finish));
        (void)InstallReportObserverFromEnvironment(*screen.windows);

        std::string userFolder = GetPlatform()->UserDataFolder();
        // An empty folder gets no slash, which would make the path start at the root; it stays
        // relative instead. Otherwise exactly one slash separates the folder from the rest.
        if (!userFolder.empty() && userFolder.back() != '/')
            userFolder += '/';
        screen.host.userFolder = userFolder + "KavTest/PuzzleDisplay/";
        screen.host.players = &screen.players;
        screen.host.packs = &screen.packs;
        screen.host.SetWindowManager(screen.windows.get());
        LoadPlayer(screen);
        // The same list number goes to the pack's Load and to AddPack, so the two agree on whether
        // it is a tutorial.
        const int32_t list =
            level_.IsTutorial() ? KCPackManager::kTutorialList : KCPackManager::kPackList;
        auto pack = std::make_unique<KCPack>();
        if (!pack->Load(level_.pack, &screen.strings, list, "pack.xml"))
            return false;
        // The manager owns the pack from here on, and kept is the way to reach it.
        KCPack& kept = screen.packs.AddPack(std::move(pack), list);
        // Needs both the loaded player and the added pack: progress is carried from the one to the
        // other.
        screen.packs.ApplyProgress(screen.players.GetCurrentPlayer());
        screen.packs.currentPack = &kept;
        // The current pack and level are chosen before StartGameplay, so they are in place when
        // the gameplay object loads the level.
        kept.currentLevel = &kept.FindLevel(level_.LevelName());
        if (!StartGameplay(screen, level_.FileName()))
            return false;
        return true;
    }

    // Queued events go out after both updates and before drawing, so what they change shows in the
    // same frame. The windows are drawn last, over the puzzle.
    void Frame() override
    {
        screen_->windows->Update();
        (void)screen_->gameplay->Update();
        screen_->dispatcher.DispatchQueued();
        screen_->gameplay->Draw();
        screen_->windows->Draw();
    }

    // The windows are asked first, here and in the two handlers below; the puzzle gets the input
    // only when they answer false. An open window can thus keep a click from the board.
    void ButtonDown(int32_t code) override
    {
        if (!screen_->windows->OnMouseDown(code))
            (void)screen_->gameplay->OnMouseDown(code);
    }

    void ButtonUp(int32_t code) override
    {
        if (!screen_->windows->OnMouseUp(code))
            (void)screen_->gameplay->OnMouseUp(code);
    }

    void MouseMove() override
    {
        if (!screen_->windows->OnMouseMove())
            (void)screen_->gameplay->OnMouseMove();
    }

    // The gameplay object is hidden, emptied and freed while its services are still alive.
    // Windows, sounds and font textures are let go next, and the screen that owns them comes last.
    void End() override
    {
        screen_->gameplay->Hide();
        screen_->gameplay->ClearLevel();
        screen_->gameplay.reset();
        screen_->windows->DestroyAllWindows();
        screen_->sounds.ReleaseSounds();
        screen_->fonts.ReleaseTextures();
        screen_.reset();
    }

private:
    // The services are plain pointers into screen, which must therefore outlive the gameplay
    // object. Settings, controls and effects are loaded before the level, and a failure returns
    // false before anything is shown.
    static bool StartGameplay(PuzzleScreen& screen, const std::string& levelFile)
    {
        gcGameplayServices services;
        services.dispatcher = &screen.dispatcher;
        services.strings = &screen.strings;
        services.sounds = &screen.sounds;
        services.fonts = &screen.fonts;
        services.packs = &screen.packs;
        services.players = &screen.players;
        services.windows = screen.windows.get();
        services.gameplayFiles = &screen.files;
        services.edition = &screen.edition;
        services.host = &screen.host;
        screen.gameplay = std::make_unique<gcGameplay>(services);
        if (!screen.gameplay->LoadSettings() || !screen.gameplay->LoadControls())
            return false;
        screen.gameplay->LoadEffects();
        if (!screen.gameplay->LoadLevel(levelFile))
            return false;
        screen.gameplay->Show();
        return true;
    }

    LevelChoice level_;
    std::unique_ptr<PuzzleScreen> screen_;
};

} // namespace

int main(int argc, char** argv)
{
    LevelChoice level;
    if (argc > 1)
        level.pack = argv[1];
    // Used as text, so leading zeros count: "2" asks for "pack01 2.xml", not "pack01 002.xml". A
    // number can be given only after a pack.
    if (argc > 2)
        level.number = argv[2];
    PuzzleProgram program(std::move(level));
    return KAV::RunDisplayProgram(program, L"Puzzle", 0xFF2E3440, argv) ? 100500 : -100500;
}
