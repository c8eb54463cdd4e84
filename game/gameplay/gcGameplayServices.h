#pragma once
// What the puzzle screen needs from its owner and what it asks the owner to do. The gameplay
// sits below the game shell, so the shell hands it the managers it calls (dispatcher, string
// table, sound library, fonts, packs, players, windows and the gameplay file's map of
// resources) and implements gcGameplayHost for everything that belongs to the shell: the
// finish window, the level list, saving, hearts, statistics, trophies, the tutorial and the
// purchase service. Any pointer may be null; the gameplay then goes without.

#include <cstdint>
#include <string>

namespace KAV {

class KCEventDispatcher;
class KCFontManager;
class KCPackManager;
class KCPlayerManager;
class KCPropertyMap;
class KCSoundLibrary;
class KCStringTable;
class KCWindow;
class KCWindowManager;
class KCWindow_Confirm;
class gcGameplayHost;

// The numbers of a finished level, in the order the finish window reads them.
struct gcLevelResult {
    bool inappEdition = false;
    float levelTime = 0.0f;
    int32_t errors = 0;
    uint32_t hintsEarned = 0;
    uint32_t hintsHeld = 0;
    uint32_t hintsUsed = 0;
    int32_t moneyEarned = 0;
};

struct gcGameplayServices {
    KCEventDispatcher* dispatcher = nullptr;
    const KCStringTable* strings = nullptr;
    KCSoundLibrary* sounds = nullptr;
    const KCFontManager* fonts = nullptr;
    KCPackManager* packs = nullptr;
    KCPlayerManager* players = nullptr;
    KCWindowManager* windows = nullptr;
    // The edition's gameplay file: entry name -> resource name.
    const KCPropertyMap* gameplayFiles = nullptr;
    // The chosen edition's settings ("inapp", "free", "pack_logic_stars").
    const KCPropertyMap* edition = nullptr;
    gcGameplayHost* host = nullptr;
};

// The shell's side. Every operation has a harmless default so that a test or tool program
// overrides only what it watches; the window operations go to the window manager.
class gcGameplayHost {
public:
    gcGameplayHost() = default;
    virtual ~gcGameplayHost() = default;
    gcGameplayHost(const gcGameplayHost&) = delete;
    gcGameplayHost& operator=(const gcGameplayHost&) = delete;

    void SetWindowManager(KCWindowManager* windows) { m_windows = windows; }
    [[nodiscard]] KCWindowManager* WindowManager() const { return m_windows; }

    // --- windows by name -------------------------------------------------------------------
    // Null when there is no window of that name.
    virtual KCWindow* OpenWindow(const std::string& name);
    [[nodiscard]] virtual KCWindow* FindWindow(const std::string& name) const;
    [[nodiscard]] virtual KCWindow* FindOpenWindow(const std::string& name) const;
    // A window of that name that is a confirm window; a window of another type counts as
    // missing.
    [[nodiscard]] virtual KCWindow_Confirm* FindConfirm(const std::string& name) const;
    // Opened once the windows queued before it have closed.
    virtual KCWindow* EnqueueWindow(const std::string& name);

    // --- the shell's part of a level's end ---------------------------------------------------
    // The finish window of that name receives the result; false when it does not exist or
    // is no finish window.
    virtual bool ShowLevelResult(const std::string& windowName, const gcLevelResult& result);
    // The fade has covered the screen: show the level list.
    virtual void ShowLevels() {}
    virtual void SaveGameState() {}
    virtual void CheckAchievements() {}
    virtual void LoseHeart() {}
    [[nodiscard]] virtual bool HasHeartsLeft() const { return true; }

    // --- the current player's statistics -----------------------------------------------------
    virtual void AddStatistic(const std::string& key, int32_t amount) {}
    virtual void ResetStatistic(const std::string& key) {}
    [[nodiscard]] virtual float GetStatistic(const std::string& key) const { return 0.0f; }
    virtual void SetStatistic(const std::string& key, float value) {}
    // Evaluates the trophy with the value (the statistic it counts) and awards it when the
    // value completes it now.
    virtual void CheckTrophy(const std::string& name, uint32_t value) {}

    // --- the tutorial manager ----------------------------------------------------------------
    virtual void ShowTutorialStep(int32_t step) {}
    virtual void ShowNextTutorialStep() {}
    // Hides the current step window and forgets the current tutorial.
    virtual void CloseTutorial() {}

    // --- the purchase service ----------------------------------------------------------------
    [[nodiscard]] virtual bool HasProduct(const std::string& product) const { return false; }
    [[nodiscard]] virtual std::wstring ProductPrice(const std::string& product) const { return {}; }
    virtual bool Purchase(const std::string& product) { return false; }

private:
    KCWindowManager* m_windows = nullptr; // not owned
};

} // namespace KAV
