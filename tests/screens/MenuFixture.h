/*
 * Runs menu windows against real data instead of descriptions written by the test. SetUp starts
 * the engine, loads the resource groups, builds the string table, fonts and packs from them, and
 * loads the window list last, when the host and its services are in place. Tests then drive the
 * windows with Click, Frame and Settle, and read the outcome from the window stack, host.calls or
 * reports. The host both records requests and opens or hides windows for some of them, so a chain
 * of screens can be followed through.
 */
#pragma once
// Test support for the menu windows: the engine on the null platform over the build's own
// Resources, the shipped window list, fonts, strings and packs loaded as the game loads them,
// and a host that writes down what the windows ask of the game.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/core/KCStringTable.h"
#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/KCFontManager.h"
#include "engine/services/KCPackManager.h"
#include "engine/services/KCPlayerManager.h"
#include "engine/window/KCInputState.h"
#include "game/screens/GameWindowFactory.h"
#include "game/screens/gcPlayer.h"
#include "game/screens/gcScreenHost.h"
#include "tests/support/NullEngine.h"

namespace KAV::testing {

// The closing slash lets a relative path be appended directly.
inline const std::string kResources = std::string(KAV_BUILD_RESOURCES_DIR) + "/";

// The game's side, written down.
class RecordingScreenHost : public gcScreenHost {
public:
    // The request is recorded first and then carried out, so a test can check both the call and
    // the windows that follow from it.
    void ShowPacks() override
    {
        calls.push_back("ShowPacks");
        Open("Pack_Title");
        Open("Packs");
    }
    void ShowLevels(bool instant) override
    {
        calls.push_back(instant ? "ShowLevels(instant)" : "ShowLevels");
        Open("Level_Title");
        Open("Levels");
    }
    bool StartLevel(const std::string& levelName) override
    {
        calls.push_back("StartLevel:" + levelName);
        return startSucceeds;
    }
    // Hides the level windows, then the bars, and arranges for the caller to be told once. A name
    // that isn't open is skipped, and the window service must be set, since it is used unchecked.
    void HideLevelScreenAndBars(intptr_t userData, void (*function)(intptr_t)) override
    {
        calls.push_back("HideLevelScreenAndBars");
        KCWindowManager* windows = Services().windows;
        for (const char* name : {"Back", "Level_Title", "Levels"})
            if (KCWindow* window = windows->FindOpenWindow(name))
                window->Hide(true);
        bool told = false;
        for (const char* name : {"Sumie", "Stars", "Heart", "Sidebar"}) {
            KCWindow* window = windows->FindOpenWindow(name);
            if (!window)
                continue;
            // Only the first open bar carries the callback, which is attached before its Hide so
            // that it is ready whenever the hide ends. With Sumie closed and Stars and Heart open,
            // Stars gets it and Heart is just hidden; with none of the four open, it is attached
            // nowhere.
            if (!told)
                window->hideEndCallback.Set(userData, function);
            told = true;
            window->Hide(true);
        }
    }
    gcPlayer* CreatePlayer(const std::wstring& name) override
    {
        KCPlayerManager* players = Services().players;
        // A name already in use yields null and changes nothing.
        if (players->FindPlayer(name))
            return nullptr;
        auto player = std::make_unique<gcPlayer>();
        player->name = name;
        player->health.count = 5;
        auto* added = static_cast<gcPlayer*>(players->AddPlayer(std::move(player)));
        // The size is read after adding, so 1 means this is the first player, who becomes the
        // current one. Later players leave the selection as it is.
        if (players->GetPlayers().size() == 1)
            (void)players->SelectPlayer(*added);
        return added;
    }
    // Saves and quits are counted rather than written to calls, so comparisons of the call list
    // aren't disturbed by them.
    void SaveGameState() override { ++saves; }
    void ShowAdAtPlacement(const std::string& placement) override
    {
        calls.push_back("Ad:" + placement);
    }
    void Quit() override { ++quits; }

    // A window that can't be opened is passed over silently; tests notice it through IsOpen.
    void Open(const char* name)
    {
        if (Services().windows)
            (void)Services().windows->Open(name, true);
    }

    std::vector<std::string> calls;
    bool startSucceeds = true;
    int saves = 0;
    int quits = 0;
};

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(engine.Start(), -108);
        // The repository must point at the resources before the groups below are loaded from it.
        engine.UseRepositoryAt(kResources);
        for (const char* group : {"data/en", "data/share/font", "data/share/main/other",
                                  "data/share/main/windows", "data/share/main/gui",
                                  "data/share/image/packs"})
            ASSERT_GE(g_resources->LoadGroup(group), 0) << group;
        // The string table is filled before the pack scan and the window manager, as both are
        // given its address.
        pugi::xml_document* strings = g_resources->GetXmlByName("data/en strings.xml");
        ASSERT_NE(strings, nullptr);
        stringTable.Load(*strings);
        ASSERT_TRUE(fonts.Load("data/share/font fonts.xml"));
        edition.SetBool("pack_logic_stars", true);
        edition.SetBool("free", false);
        edition.SetText("platform", "desktop");
        packs.SetResourceRoot(kResources);
        ASSERT_TRUE(packs.Scan(&stringTable, "pack.xml"));
        // No player exists yet, so the packs begin without anyone's progress.
        packs.ApplyProgress(nullptr);
        players.SetPlayerFactory(gcPlayer::MakeFactory(nullptr));
        windows = std::make_unique<KCWindowManager>(&stringTable);
        windows->SetFallbackCreator(&CreateGameWindow);
        // Set before the window list is loaded, so reports made during loading are collected as
        // well.
        windows->reportCallback.Set(reinterpret_cast<intptr_t>(this), &Report);

        gcScreenServices services;
        services.dispatcher = &dispatcher;
        services.strings = &stringTable;
        services.fonts = &fonts;
        services.packs = &packs;
        services.players = &players;
        services.windows = windows.get();
        services.edition = &edition;
        host.SetServices(services);
        SetScreenHost(&host);
        ASSERT_TRUE(windows->LoadWindowList("data/share/main/other scenes.xml"));
        // Time stands still except inside Frame, which sets the step for one update and puts it
        // back to zero.
        g_frameDelta = 0.0f;
    }

    // The windows are destroyed while the host is still installed, then the global pointer is
    // cleared before the host member goes away.
    void TearDown() override
    {
        windows->DestroyAllWindows();
        SetScreenHost(nullptr);
    }

    static void Report(intptr_t fixture, std::string report)
    {
        reinterpret_cast<MenuFixture*>(fixture)->reports.push_back(std::move(report));
    }

    // The reference comes from an unchecked pointer, so each name may be used only once in a test.
    gcPlayer& AddPlayer(const std::wstring& name)
    {
        gcPlayer* player = host.CreatePlayer(name);
        EXPECT_NE(player, nullptr);
        return *player;
    }

    // Null means either that no window has this name or that it isn't a T.
    template <typename T>
    T* Find(const std::string& name) const
    {
        return dynamic_cast<T*>(windows->FindWindow(name));
    }
    [[nodiscard]] bool IsOpen(const std::string& name) const
    {
        return windows->FindOpenWindow(name) != nullptr;
    }
    // Frames of the manager until nothing animates any more (at most ten seconds).
    void Settle()
    {
        for (int i = 0; i < 200; ++i) {
            Frame(0.05f);
            bool animating = false;
            for (KCWindow* window : windows->GetOpenStack())
                animating = animating || window->IsAnimating();
            // Both conditions are needed: a window waiting in the queue isn't in the open stack
            // yet, so the stack alone could look idle too early. The limit is 200 frames of 0.05
            // seconds, and reaching it ends the loop without an error.
            if (!animating && windows->GetQueue().empty())
                break;
        }
        Frame(0.05f);
    }
    void Frame(float seconds)
    {
        g_frameDelta = seconds;
        windows->Update();
        g_frameDelta = 0.0f;
    }

    // This changes only the stored position; the windows learn of it when OnMouseMove is called.
    static void MoveTo(int x, int y)
    {
        g_input->mouseX = x;
        g_input->mouseY = y;
    }
    // A full click through the manager, as the game hands the input over.
    void Click(int x, int y, int32_t button = MOUSE_LEFT)
    {
        MoveTo(x, y);
        (void)windows->OnMouseMove();
        // The keys are aged before each new state is written, so the step acts on the previous
        // state and not on the one just set. The state is stored before the manager is told, which
        // lets a window read it while handling the click.
        g_input->AgeKeys();
        g_input->keys[button] = KEY_PRESSED;
        (void)windows->OnMouseDown(button);
        g_input->AgeKeys();
        g_input->keys[button] = KEY_RELEASED;
        (void)windows->OnMouseUp(button);
        // Buttons take a press only once their hover is seen; a second frame settles it.
    }
    // The report must match in full, not just in part.
    [[nodiscard]] bool Reported(const std::string& report) const
    {
        for (const std::string& each : reports)
            if (each == report)
                return true;
        return false;
    }

    // Members are destroyed in reverse order, so the engine outlives everything below it and the
    // string table outlives the window manager that holds its address.
    NullEngine engine;
    KCStringTable stringTable;
    KCFontManager fonts;
    KCEventDispatcher dispatcher;
    KCPackManager packs;
    KCPlayerManager players;
    KCPropertyMap edition;
    std::unique_ptr<KCWindowManager> windows;
    RecordingScreenHost host;
    std::vector<std::string> reports;
};

} // namespace KAV::testing
