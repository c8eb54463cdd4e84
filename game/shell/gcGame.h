#pragma once
// The one game object. Made by AppInit on the main thread; its Init and PreloadMenuScenes run
// on the loader thread while the loading screen shows, and from the hand-over on the main
// thread gives it every frame and every input. It is the puzzle screen's host and the
// windows' host, answers the purchase service, the ad networks and the player manager, and
// saves the game. The program never deletes it.
//
// Its work is split by aspect: gcGame.cpp set-up, saving and shutdown; gcGame_Frame.cpp the
// frame and input; gcGame_Commands.cpp commands, the level start, the list screens and the
// events; gcGame_Purchases.cpp purchases, ads and the player events; gcGame_Achievements.cpp
// the trophies; gcGame_Hosts.cpp what the puzzle screen and the windows ask of it;
// gcGame_Tutorial.cpp its calls into the tutorial.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/gListener.h"
#include "engine/scene/G_ANIMATION.h"
#include "engine/scene/G_SPRITE.h"
#include "engine/scene/KCCursor.h"
#include "engine/services/KCGameCenter_Delegate.h"
#include "engine/services/KC_IGP_DELEGATE.h"
#include "engine/services/KIAdDelegate.h"
#include "engine/services/KIPlayerManagerDelegate.h"
#include "game/gameplay/gcGameplay.h"
#include "game/gameplay/gcGameplayServices.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcPlayer.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

class KCAdManager;
class KCProperty;
class KCWindow;
class KC_IGP_MANAGER;
class gcConfig;
class gcServices;
struct KS_IGP_PRODUCT;
struct KS_TROPHY_VALUE;

class gcGame : public KC_IGP_DELEGATE,
               public KIAdDelegate,
               public KIPlayerManagerDelegate,
               public gListener,
               public KCGameCenter_Delegate,
               public gcGameplayHost,
               public gcScreenHost {
public:
    using Tokens = std::deque<std::string>;

    // The shell's own event ids (the options window sends them).
    static constexpr int32_t kEventSoundVolume = KAV::kEventSoundVolume;
    static constexpr int32_t kEventMusicVolume = KAV::kEventMusicVolume;
    static constexpr int32_t kEventFullscreen = KAV::kEventFullscreen;
    static constexpr int32_t kEventCursor = KAV::kEventCursor;
    static constexpr int32_t kEventStatisticChanged = KAV::kEventStatisticChanged;

    static constexpr const char* kSoundsFile = "data/share/main/other sound.xml";
    static constexpr const char* kFontsFile = "data/share/font fonts.xml";
    static constexpr const char* kDataFile = "data data.xml";
    static constexpr const char* kAllTrophies = "achievements_txt_alltrophies_name";
    // What an ad network may credit at once; a larger or non-positive amount is refused.
    static constexpr int32_t kMaxEarnedCurrency = 10000;

    // The configuration's services must exist; they outlive the game object's use of them.
    // `resourceRoot` is the folder the pack folders are listed in ("" for the current one).
    gcGame(gcConfig& config, std::string resourceRoot);
    ~gcGame() override;

    // --- set-up, saving and shutdown (gcGame.cpp) ------------------------------------------
    // Loader thread: every content and service file of the edition. False at the first step
    // that fails; FailedResource then names the file that step needed.
    [[nodiscard]] bool Init();
    bool PreloadMenuScenes();
    bool UnloadMenuScenes();
    // The loader's work is complete: from now on the game may save.
    void MarkLoaded() { m_loaded.store(true); }
    [[nodiscard]] bool IsLoaded() const { return m_loaded.load(); }
    [[nodiscard]] const std::string& FailedResource() const { return m_failedResource; }
    // Pack progress into the current player, players.xml, the user's game.xml. Nothing
    // while loading has not completed, so a failed start never overwrites the profiles.
    void SaveGameState() override;
    void Shutdown();
    [[nodiscard]] bool LoadPurchaseEffect();

    // --- the frame and input (gcGame_Frame.cpp) ---------------------------------------------
    int32_t Update();
    void Draw();
    int32_t OnButtonDown(int32_t code);
    int32_t OnButtonUp(int32_t code);
    int32_t OnMouseMove();

    // --- commands, the level and the list screens (gcGame_Commands.cpp) ---------------------
    void ExecuteCommand(const std::string& command) override;
    void ExecuteWindowsCommand(const Tokens& tokens);
    bool StartLevel(const std::string& levelName) override;
    void ShowPacks() override;
    void ShowLevels(bool instant) override;
    // The puzzle screen's way back: the fade covers the screen, so at once.
    void ShowLevels() override { ShowLevels(true); }
    void ShowTrophies() override;
    void ShowTutorialPacks() override;
    void LeaveGameplay();
    void CloseListScreensExcept(const std::string& name);
    void HideMenuBars() override;
    void HideLevelScreenAndBars(intptr_t userData, void (*function)(intptr_t)) override;
    [[nodiscard]] bool ShouldOfferTutorial() const;
    [[nodiscard]] bool HasDeclinedTutorial() const;
    void OnTutorialQuestionAnswer(int32_t answer);
    void OnSoundVolumeEvent();
    void OnMusicVolumeEvent();
    void OnFullscreenEvent();
    void OnCursorEvent();
    void OnStatisticChanged(const std::string& key, KCProperty* property);

    // --- purchases, ads and the player events (gcGame_Purchases.cpp) ------------------------
    void OnProductsReady() override;
    void OnPurchaseStarted() override;
    void OnPurchaseFinished(KS_IGP_PRODUCT* product, bool succeeded) override;
    void OnPurchaseSucceeded(KS_IGP_PRODUCT* product) override;
    void OnCurrencyEarned(int amount, int) override;
    void OnFullscreenAdOpened(int network) override;
    void OnAdEvent3(int network) override;
    void OnFullscreenAdClosed(int network) override;
    void OnAdLoaded(int network, int kind, int) override;
    void OnOfferAvailable(int network, int) override;
    void OnCurrentPlayerChanged(KCPlayerManager* manager, KCPlayer* player) override;
    void OnPlayersLoaded(KCPlayerManager* manager) override;
    void OnGameCenterResultA() override;
    void OnGameCenterResultB() override;
    // Applies the last purchase; nothing without one.
    void OnBuy();
    // Applies a product by name, as a purchase success does.
    void OnBuy(const std::string& productName) override;
    gcPlayer* CreatePlayer(const std::wstring& name) override;
    void LoseHeart() override;
    void ShowAdAtPlacement(const std::string& placement) override;
    void ShowBanner();
    void HideBanner();
    void RequestVideo();
    [[nodiscard]] KCStoreItem* FindStoreItemForPlayer(const std::string& name) const override;
    void SubmitLeaderboardScores();
    void Quit() override;
    void SetFullscreenSetting(bool fullscreen) override;
    [[nodiscard]] bool IsLevelLoaded() const override;
    [[nodiscard]] bool IsLevelPaused() const override;
    [[nodiscard]] bool CanRefillHints() const override;
    [[nodiscard]] bool IsBoardMoveUnderway() const override;

    // --- trophies (gcGame_Achievements.cpp) -------------------------------------------------
    void CheckAchievements() override;
    void AwardTrophy(const std::string& name) override;
    void RecomputeTrophies(const KCPlayer* player);
    [[nodiscard]] bool AllOtherTrophiesUnlocked() const;

    // --- what the puzzle screen asks (gcGame_Hosts.cpp) -------------------------------------
    [[nodiscard]] bool HasHeartsLeft() const override;
    // The finish window of that name takes the result.
    bool ShowLevelResult(const std::string& windowName, const gcLevelResult& result) override;
    void AddStatistic(const std::string& key, int32_t amount) override;
    void ResetStatistic(const std::string& key) override;
    [[nodiscard]] float GetStatistic(const std::string& key) const override;
    void SetStatistic(const std::string& key, float value) override;
    void CheckTrophy(const std::string& name, uint32_t value) override;
    [[nodiscard]] bool HasProduct(const std::string& product) const override;
    [[nodiscard]] std::wstring ProductPrice(const std::string& product) const override;
    bool Purchase(const std::string& product) override;

    // --- the tutorial (gcGame_Tutorial.cpp) -------------------------------------------------
    void ShowTutorialStep(int32_t step) override;
    void ShowNextTutorialStep() override;
    void CloseTutorial() override;
    void DeclineTutorial() override;

    // --- state ------------------------------------------------------------------------------
    [[nodiscard]] gcGameplay& Gameplay() { return *m_gameplay; }
    [[nodiscard]] gcPlayer& PlayerTemplate() { return m_playerTemplate; }
    [[nodiscard]] const std::wstring& NotificationText() const { return m_notificationText; }
    [[nodiscard]] bool IsPurchaseInProgress() const { return m_purchaseInProgress; }
    [[nodiscard]] bool IsCursorEnabled() const { return m_cursorEnabled; }
    [[nodiscard]] KCCursor& Cursor() { return m_cursor; }
    [[nodiscard]] KS_IGP_PRODUCT* LastPurchase() const { return m_lastPurchase; }
    [[nodiscard]] gcServices& ServicesObject() const { return m_services; }
    [[nodiscard]] gcConfig& Config() const { return m_config; }
    // The purchase service and the ad registry: the run's own unless a test gives others.
    void SetPurchaseManager(KC_IGP_MANAGER* purchases);
    void SetAdManager(KCAdManager* ads);
    // A created window of that name, handed over or not; null when none.
    [[nodiscard]] KCWindow* FindCreatedWindow(const std::string& name) const;
    // KCWindow::Refresh of every created window.
    void RefreshAllWindows();
    // The edition's platform number (0 desktop, 1 "O", 2 and 3 touch).
    [[nodiscard]] int32_t Platform() const;
    [[nodiscard]] bool EditionFlag(const std::string& key) const;
    [[nodiscard]] std::string EditionText(const std::string& key) const;
    // Shows or hides the system cursor as the Windows counter does: repeated until the
    // counter is at least 1 (shown) or at most -2 (hidden). Main thread only.
    static void SetSystemCursorVisible(bool visible);
    // The current player's cursor choice (the template's without one) on the system cursor
    // and the game's own. Main thread: the hand-over makes it once loading is done.
    void ShowChosenCursor();

private:
    // Init's steps; each false names its file in m_failedResource.
    bool Fail(const std::string& resourceName);
    bool LoadPlayerTemplate();
    bool LoadSounds();
    bool LoadPurchases();
    bool LoadAds();
    bool LoadStore();
    bool LoadWindows();
    void BuildTutorial();
    void StartTutorialLevel();
    void InstallHostServices();

    [[nodiscard]] bool OnMainThread() const;
    void ApplyCursorChoice(bool gameCursor);
    void SetGroupVolume(const char* group, float volume) const;
    void OpenIfExists(const std::string& name, bool instant);
    void HideIfOpen(const std::string& name, bool instant);
    bool OpenLevelStart();
    void PlaySound(const std::string& name) const;
    [[nodiscard]] bool CurrentPackIsTutorial() const;
    [[nodiscard]] bool PlayerBoughtInapp() const;
    [[nodiscard]] uint32_t StatisticUInt(const std::string& key) const;
    [[nodiscard]] float StatisticFloat(const std::string& key) const;
    // Checks one trophy and awards it when this unlocked it.
    void CheckAndAward(const std::string& name, const KS_TROPHY_VALUE& value);
    void RefillAllHearts(gcPlayer& player);
    void AskNextNetwork(std::vector<int32_t>& queue, int32_t kind, const std::string& placement);
    static void OnPurchaseAnswerThunk(intptr_t game, int32_t answer);
    static void OnTutorialAnswerThunk(intptr_t game, int32_t answer);
    static void OnStatisticChangedThunk(intptr_t game, const std::string& key, KCProperty* property);

    gcConfig& m_config;
    gcServices& m_services;
    std::string m_resourceRoot;
    std::unique_ptr<gcGameplay> m_gameplay;
    KCCursor m_cursor;
    bool m_cursorEnabled = true;
    gcPlayer m_playerTemplate;
    std::wstring m_notificationText;
    bool m_purchaseInProgress = false;
    bool m_purchaseSucceeded = false;
    bool m_gameCenterAnswered = false;
    bool m_startAdPending = false;
    G_ANIMATION m_purchaseAnimation;
    G_SPRITE m_purchaseBackground;
    bool m_purchaseEffectBound = false;
    std::vector<int32_t> m_fullscreenAdQueue;
    std::vector<int32_t> m_bannerAdQueue;
    KS_IGP_PRODUCT* m_lastPurchase = nullptr;
    KC_IGP_MANAGER* m_purchases;
    KCAdManager* m_ads;
    // The ad file keeps its reference while the networks may read it.
    pugi::xml_document* m_adDocument = nullptr;
    std::string m_failedResource;
    std::atomic<bool> m_loaded{false};
    std::thread::id m_mainThread;
};

} // namespace KAV
