/*
 * Gives each test a small game world and a way to watch what a window does in it. SetUp fills the
 * packs, the player and the store, hands their addresses to the host through gcScreenServices and
 * then installs the host globally. A test writes a window's description with Make, opens it by
 * name, runs frames with Settle and reads the result from host.log, events.ids or the player.
 * Windows must be destroyed before the host is withdrawn, which TearDown takes care of.
 */
#pragma once
// Test support for the windows around a level: the window fixture's engine, repository and
// input, a window manager that makes the game's windows, the services they read (a pack of
// three levels and a tutorial pack, one player, the store, trophies, the dispatcher, the
// edition and the user's settings) and a host that records what the windows ask of the game.

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Closure.h"
#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/core/gListener.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/services/KCLevel.h"
#include "engine/services/KCPack.h"
#include "engine/services/KCPackManager.h"
#include "engine/services/KCPlayerManager.h"
#include "engine/services/KCStoreCatalogue.h"
#include "engine/services/KCStoreItem.h"
#include "engine/services/KCTrophyManager.h"
#include "game/screens/GameWindowFactory.h"
#include "game/screens/gcPlayer.h"
#include "game/screens/gcScreenHost.h"
#include "tests/gui/WindowFixture.h"

namespace KAV::testing {

// The game object as the windows see it: every call is written to the log.
class LevelWindowsHost : public gcScreenHost {
public:
    // Entries are kept in the order of the calls, so a test can compare the whole log when order
    // and repetition matter, or use Logged when only one entry does.
    void Note(const std::string& entry) { log.push_back(entry); }
    // The entry must match in full: looking for "ShowLevels" doesn't find "ShowLevels:instant".
    [[nodiscard]] bool Logged(const std::string& entry) const
    {
        for (const std::string& each : log)
            if (each == entry)
                return true;
        return false;
    }

    void ShowPacks() override { Note("ShowPacks"); }
    void ShowLevels(bool instant) override { Note(instant ? "ShowLevels:instant" : "ShowLevels"); }
    void ShowTrophies() override { Note("ShowTrophies"); }
    void ShowTutorialPacks() override { Note("ShowTutorialPacks"); }
    // The call is logged whether or not it succeeds; startLevelSucceeds only decides what the
    // window is told.
    bool StartLevel(const std::string& name) override
    {
        Note("StartLevel:" + name);
        return startLevelSucceeds;
    }
    void HideMenuBars() override { Note("HideMenuBars"); }
    // Commands are written without a prefix, so a pause appears as plain "gameplay::pause".
    void ExecuteCommand(const std::string& command) override { Note(command); }
    void SaveGameState() override { Note("Save"); }
    void LoseHeart() override { Note("LoseHeart"); }
    void ShowAdAtPlacement(const std::string& placement) override { Note("Ad:" + placement); }
    // This is a query and leaves no log entry. The count the player already owns goes into the
    // search along with the name, so the item found may depend on it, and without a player or a
    // store the answer is null.
    [[nodiscard]] KCStoreItem* FindStoreItemForPlayer(const std::string& name) const override
    {
        const gcPlayer* player = CurrentPlayer();
        if (!player || !Services().store)
            return nullptr;
        return const_cast<KCStoreItem*>(Services().store->Find(name, player->GetItemCount(name)));
    }
    void AwardTrophy(const std::string& name) override { Note("Award:" + name); }
    void ShowTutorialStep(int32_t step) override { Note("TutorialStep:" + std::to_string(step)); }
    [[nodiscard]] bool IsLevelLoaded() const override { return levelLoaded; }
    [[nodiscard]] bool IsLevelPaused() const override { return levelPaused; }
    [[nodiscard]] bool CanRefillHints() const override { return hintsUsedUp; }

    std::vector<std::string> log;
    // Tests set these flags to choose what the host answers. By default a level start succeeds, no
    // level is loaded or paused, and hints can't be refilled.
    bool startLevelSucceeds = true;
    bool levelLoaded = false;
    bool levelPaused = false;
    bool hintsUsedUp = false;
};

// Hears the shell's events 0 to 3 and 25 to 27 and writes their ids down.
class ShellEventRecorder : public gListener {
public:
    // A handler takes no arguments and so can't learn which event called it. Each id therefore
    // gets its own instance of On, with the number fixed at compile time.
    ShellEventRecorder()
    {
        SetHandler(0, Closure<void()>::Bind<&ShellEventRecorder::On<0>>(this));
        SetHandler(1, Closure<void()>::Bind<&ShellEventRecorder::On<1>>(this));
        SetHandler(2, Closure<void()>::Bind<&ShellEventRecorder::On<2>>(this));
        SetHandler(3, Closure<void()>::Bind<&ShellEventRecorder::On<3>>(this));
        SetHandler(25, Closure<void()>::Bind<&ShellEventRecorder::On<25>>(this));
        SetHandler(26, Closure<void()>::Bind<&ShellEventRecorder::On<26>>(this));
        SetHandler(27, Closure<void()>::Bind<&ShellEventRecorder::On<27>>(this));
    }
    template <int Id>
    void On()
    {
        ids.push_back(Id);
    }
    // Ids in order of arrival, repeats included. Tests clear the list before the step they want to
    // observe.
    std::vector<int> ids;
};

// Tests derive from this class and add their own windows after calling its SetUp, since Make
// depends on everything prepared there.
class LevelWindowsFixture : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The creator has to be in place before the first Make, because the manager turns to it
        // for the game's own window types.
        manager.SetFallbackCreator(&CreateGameWindow);
        MakePacks();
        MakePlayer();
        ReadStore(kStore);
        dispatcher.AddListener(&events);
        trophies.SetDispatcher(&dispatcher);
        // Desktop is the default platform and "free" isn't set, so a test about touch or free
        // editions changes the edition itself before opening its window.
        edition.SetText("platform", "desktop");
        edition.SetText("inapp", "");
        settings.SetInt("fullscreen", 0);
        gcScreenServices services;
        services.dispatcher = &dispatcher;
        services.packs = &packs;
        services.players = &players;
        services.windows = &manager;
        services.store = &store;
        services.trophies = &trophies;
        services.edition = &edition;
        services.settings = &settings;
        // The services are filled in before the host becomes visible to windows, so no window
        // meets a host without them.
        host.SetServices(services);
        SetScreenHost(&host);
    }

    // Windows go first, while the host and the services they may use are still there. The global
    // host pointer is then cleared because the host is a member that dies with the fixture.
    void TearDown() override
    {
        manager.DestroyAllWindows();
        SetScreenHost(nullptr);
        WindowFixture::TearDown();
    }

    // The prices are 100, 300, 150 and 50, 600 together, so the test player with 1000 in money can
    // afford one of each.
    static constexpr const char* kStore =
        R"(<store><item name="refill_hint" price="100" value="1" image="" annotation="a_hint"/>)"
        R"(<item name="life" price="300" value="6" image="win line.ppm" annotation="a_life"/>)"
        R"(<item name="life_refill" price="150" endless="true" image="" annotation="a_refill"/>)"
        R"(<item name="error" price="50" value="4" image="" annotation="a_error"/></store>)";

    // A failed ASSERT here leaves only this helper, not the SetUp that called it; the test is
    // still marked as failed.
    void ReadStore(const char* xml)
    {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(xml));
        ASSERT_TRUE(store.Load(document.document_element()));
    }

    void MakePacks()
    {
        regular = &AddPack("pack01", KCPackManager::kPackList, 3);
        tutorial = &AddPack("tutorial01", KCPackManager::kTutorialList, 2);
        SelectLevel(*regular, 0);
    }

    // Levels come from a grid with one empty item for each, so three levels are read from three
    // items. The pack then moves into the manager, and from there on only the returned reference
    // may be used.
    KCPack& AddPack(const std::string& name, int32_t list, int levels)
    {
        auto pack = std::make_unique<KCPack>();
        std::string grid = "<grid>";
        for (int i = 0; i < levels; ++i)
            grid += "<item/>";
        grid += "</grid>";
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(grid.c_str()));
        pack->LoadLevelsFromNode(document.document_element());
        pack->levelsOpen = list;
        pack->properties.SetText("name", name);
        KCPack& kept = packs.AddPack(std::move(pack), list);
        for (int i = 0; i < levels; ++i) {
            KCLevel& level = *kept.GetLevels()[static_cast<size_t>(i)];
            // Numbers count from 1: the first level of "pack01" gets number 1 and the name
            // "pack01.001". The fixed "00" gives three digits only for packs of up to nine levels.
            level.properties.SetInt("number", i + 1);
            level.properties.SetText("name", name + ".00" + std::to_string(i + 1));
        }
        return kept;
    }

    // Pack and level are set together so that they never disagree. The index starts at 0 and isn't
    // checked, so it must be below the pack's number of levels.
    void SelectLevel(KCPack& pack, size_t index)
    {
        packs.currentPack = &pack;
        pack.currentLevel = pack.GetLevels()[index].get();
    }

    void MakePlayer()
    {
        auto made = std::make_unique<gcPlayer>();
        made->name = L"Tester";
        made->SetItemCount("life", 5);
        made->health.count = 5;
        // The clock stands still, so no time passes for the hearts and a test's count changes only
        // through what the test does.
        made->health.clock = [] { return int64_t(1000000); };
        made->statistic.SetInt("money", 1000);
        // The manager takes ownership, and player is merely a view of the object it now holds. It
        // stops being valid when a test removes the player.
        player = dynamic_cast<gcPlayer*>(players.AddPlayer(std::move(made)));
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(players.SelectPlayer(*player));
    }

    // The statistic map reports its changes as the game object does: event 28.
    void ReportStatisticChanges()
    {
        // The dispatcher's address travels as an integer because the lambda captures nothing.
        // SetUp doesn't call this helper, so tests that want event 28 must ask for it, and the
        // starting money isn't reported.
        player->statistic.SetListener(reinterpret_cast<intptr_t>(&dispatcher),
                                      [](intptr_t d, const std::string& key, KCProperty* value) {
                                          reinterpret_cast<KCEventDispatcher*>(d)
                                              ->DispatchProperty(28, key, value);
                                      });
    }

    // A window of the game read from a description in the test folder.
    template <typename T = KCWindow>
    T* Make(const std::string& file, const std::string& type, const std::string& name,
            const std::string& inner, const std::string& attributes = "")
    {
        // Both transitions are momentary, which keeps the frames needed by Settle few. The file is
        // written under its plain name but requested with the folder in front, as in "win
        // start.xml".
        WriteWindow(file, Describe("_type=\"" + type + "\" _name=\"" + name +
                                       "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" " +
                                       attributes,
                                   inner));
        // The result is null both when no window could be made and when it isn't a T, so callers
        // check it before use.
        return dynamic_cast<T*>(manager.CreateWindowFromFile("win " + file));
    }
    // A plain window of that name (a list screen, the title, the fade).
    KCWindow* MakeSimple(const std::string& name)
    {
        return Make(name + ".xml", "G_WINDOW_SIMPLE", name, "<GUI/>");
    }
    // A question with yes (3) and no (4).
    KCWindow* MakeConfirm(const std::string& name)
    {
        return Make(name + ".xml", "G_WINDOW_CONFIRM", name,
                    std::string("<GUI>") +
                        R"(<BUTTON5 ID="3" TEXTURE="win button.ppm"><POSITION>-100 0</POSITION></BUTTON5>)"
                        R"(<BUTTON5 ID="4" TEXTURE="win button.ppm"><POSITION>100 0</POSITION></BUTTON5>)"
                        "</GUI>");
    }
    // Opens the window and lets its show end.
    void OpenAndSettle(const std::string& name)
    {
        (void)manager.Open(name);
        // The result of Open is ignored, so a test that depends on the window being up must check
        // IsOpen.
        Settle();
    }
    // At most one window closes per frame.
    void Settle(int frames = 6)
    {
        // Six frames of 0.05 seconds make 0.3 seconds, enough for up to six windows to close one
        // after another. A longer chain needs a larger count.
        for (int i = 0; i < frames; ++i)
            Tick(manager, 0.05f);
        // Queued events are delivered once, after the frames, so events.ids is complete only when
        // Settle has returned.
        dispatcher.DispatchQueued();
    }
    [[nodiscard]] bool IsOpen(const std::string& name) const
    {
        return manager.FindOpenWindow(name) != nullptr;
    }

    KCWindowManager manager{nullptr};
    KCEventDispatcher dispatcher;
    KCPackManager packs;
    KCPlayerManager players;
    KCStoreCatalogue store;
    KCTrophyManager trophies;
    KCPropertyMap edition;
    KCPropertyMap settings;
    LevelWindowsHost host;
    ShellEventRecorder events;
    // These three point into objects owned by packs and players, and SetUp fills them anew for
    // each test.
    KCPack* regular = nullptr;
    KCPack* tutorial = nullptr;
    gcPlayer* player = nullptr;
};

} // namespace KAV::testing
