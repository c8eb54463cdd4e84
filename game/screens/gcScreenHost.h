#pragma once
// What the game's windows may reach of the game: the services they read and the game
// object's operations they call. The windows are made by the factory with no arguments, so
// they find the host through ScreenHost(); the game object installs itself there before the
// window list loads. Every operation has a harmless default, so a window works (and is
// tested) without the game object, as the gameplay does with its own host.

#include <cstdint>
#include <string>

namespace KAV {

class KCAdManager;
class KCEventDispatcher;
class KCFontManager;
class KCPackManager;
class KCPlayerManager;
class KCPropertyMap;
class KCSoundLibrary;
class KCStoreCatalogue;
class KCStoreItem;
class KCStringTable;
class KCTrophyManager;
class KCWindowManager;
class KC_IGP_MANAGER;
class gcPlayer;

// The services, none owned; null where the game has none (a test fills what it uses).
struct gcScreenServices {
    KCEventDispatcher* dispatcher = nullptr;
    const KCStringTable* strings = nullptr;
    KCSoundLibrary* sounds = nullptr;
    const KCFontManager* fonts = nullptr;
    KCPackManager* packs = nullptr;
    KCPlayerManager* players = nullptr;
    KCWindowManager* windows = nullptr;
    KCTrophyManager* trophies = nullptr;
    KCStoreCatalogue* store = nullptr;
    KC_IGP_MANAGER* purchases = nullptr;
    KCAdManager* ads = nullptr;
    // The chosen edition's settings ("inapp", "free", "heart", "platform", ...).
    const KCPropertyMap* edition = nullptr;
    // The user's settings (game.xml: "fullscreen", ...).
    KCPropertyMap* settings = nullptr;
};

class gcScreenHost {
public:
    gcScreenHost() = default;
    virtual ~gcScreenHost() = default;
    gcScreenHost(const gcScreenHost&) = delete;
    gcScreenHost& operator=(const gcScreenHost&) = delete;

    [[nodiscard]] const gcScreenServices& Services() const { return m_services; }
    void SetServices(const gcScreenServices& services) { m_services = services; }

    // The current player as the game's profile; null without one.
    [[nodiscard]] gcPlayer* CurrentPlayer() const;

    // --- the list screens and the level -------------------------------------------------
    virtual void ShowPacks() {}
    virtual void ShowLevels(bool instant) {}
    virtual void ShowTrophies() {}
    virtual void ShowTutorialPacks() {}
    // False when the level does not exist or fails to load.
    virtual bool StartLevel(const std::string& levelName) { return false; }
    virtual void HideMenuBars() {}
    // Hides the level list and the bars; the first bar that was open calls the function
    // with the user data when its hide has ended.
    virtual void HideLevelScreenAndBars(intptr_t userData, void (*function)(intptr_t)) {}

    // --- commands, players and saving ---------------------------------------------------
    // "gameplay::..." and "windows::..." command strings.
    virtual void ExecuteCommand(const std::string& command) {}
    // Null when the name is taken.
    virtual gcPlayer* CreatePlayer(const std::wstring& name) { return nullptr; }
    virtual void SaveGameState() {}
    virtual void LoseHeart() {}
    virtual void ShowAdAtPlacement(const std::string& placement) {}
    // The store entry for the current player's count of that item; null without one.
    [[nodiscard]] virtual KCStoreItem* FindStoreItemForPlayer(const std::string& name) const
    {
        return nullptr;
    }
    // Applies a bought product by name, as a purchase success does.
    virtual void OnBuy(const std::string& productName) {}
    // Ends the run as the window's close request does.
    virtual void Quit() {}
    // Awards a trophy that has just unlocked: its bonus, the pop-up, the save.
    virtual void AwardTrophy(const std::string& name) {}
    // The user's full-screen choice; the default only writes the settings value.
    virtual void SetFullscreenSetting(bool fullscreen);

    // --- the gameplay -------------------------------------------------------------------
    [[nodiscard]] virtual bool IsLevelLoaded() const { return false; }
    [[nodiscard]] virtual bool IsLevelPaused() const { return false; }
    // The level has used up its hints, so a refill may be sold.
    [[nodiscard]] virtual bool CanRefillHints() const { return false; }
    // A scripted drag or a move is still on its way to the board.
    [[nodiscard]] virtual bool IsBoardMoveUnderway() const { return false; }

    // --- the tutorial manager -----------------------------------------------------------
    virtual void ShowTutorialStep(int32_t step) {}
    virtual void ShowNextTutorialStep() {}
    virtual void CloseTutorial() {}
    // The player has turned the lessons down (played on, or skipped them): the first level
    // no longer asks about them.
    virtual void DeclineTutorial() {}

private:
    gcScreenServices m_services;
};

// The installed host, or a default one that does nothing.
[[nodiscard]] gcScreenHost& ScreenHost();
// Null puts the default back. The host is not owned.
void SetScreenHost(gcScreenHost* host);

} // namespace KAV
