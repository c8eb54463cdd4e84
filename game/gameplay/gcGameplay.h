#pragma once
// The puzzle screen's logic: owns the level's layout, the board, its decoration and HUD
// controls, the background, the hint flight and the bonus fly-texts. It reads the gameplay
// settings and effects once, loads a level on request, turns mouse input into board actions,
// hears the cell events (money, bonus cells, hints earned, errors), ends the level once with
// a win or a loss, and interprets the "gameplay::..." commands.
//
// It joins the event dispatcher after everything it built (numbers, board, decoration,
// controls), so that it hears every cell event last of them.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/gListener.h"
#include "engine/scene/G_EFFECT_T.h"
#include "engine/scene/G_SPRITE.h"
#include "engine/scene/KC_BOT_LIST.h"
#include "game/gameplay/GG_EFFECT_BONUS.h"
#include "game/gameplay/gcAmbient.h"
#include "game/gameplay/gcBoardServices.h"
#include "game/gameplay/gcControl_Delegate.h"
#include "game/gameplay/gcControlsManager.h"
#include "game/gameplay/gcGameplayServices.h"
#include "game/gameplay/gcHintFlight.h"
#include "game/gameplay/gcLevelLayout.h"
#include "game/gameplay/gcProcess.h"

namespace KAV {

class KCLevel;
class KCPack;
class KCPlayer;
class KCWindow_Confirm;

class gcGameplay : public gcControl_Delegate, public gListener {
public:
    using Tokens = std::deque<std::string>;

    // Event ids the gameplay sends.
    static constexpr int32_t kEventLevelLoaded = 4;
    static constexpr int32_t kEventFinished = 5;
    static constexpr int32_t kEventFinishWindow = 6;
    static constexpr int32_t kEventPaused = 7;
    static constexpr int32_t kEventResumed = 8;
    static constexpr int32_t kEventMouseEnteredBoard = 9;
    static constexpr int32_t kEventMouseLeftBoard = 10;
    static constexpr int32_t kEventBought = 11;

    static constexpr float kWinSoundWait = 3.0f; // seconds after the sweep
    static constexpr float kLossQuestionDelay = 2.0f;
    // The music is lowered to this gain while the win sound plays, when it was louder.
    static constexpr float kWinMusicVolume = 0.1f;
    static constexpr uint32_t kRefillHints = 4;

    explicit gcGameplay(const gcGameplayServices& services);
    ~gcGameplay() override;
    gcGameplay(const gcGameplay&) = delete;
    gcGameplay& operator=(const gcGameplay&) = delete;

    // --- files and levels --------------------------------------------------------------------
    [[nodiscard]] bool LoadSettings();
    void LoadEffects();
    // Loads every control's file; false, naming them on standard error, when one failed.
    [[nodiscard]] bool LoadControls();
    [[nodiscard]] bool LoadLevel(const std::string& path);
    bool CloseLevel();
    void ClearLevel();
    void Restart();
    void Show();
    void Hide();
    // Gives back the pictures of the effects read once for every level (LoadEffects): for an
    // owner that outlives the resource repository. LoadEffects binds them again.
    void UnbindEffects();
    int32_t Update();
    void Draw();

    // --- input -------------------------------------------------------------------------------
    int32_t OnMouseDown(int32_t button);
    // The release as the game object routes it once the windows have seen it.
    int32_t OnMouseUp(int32_t button);
    int32_t OnMouseMove();
    [[nodiscard]] int32_t ToolForButton(int32_t button) const;
    [[nodiscard]] int32_t ToolForHeldButton() const;
    // The tool for the two button entries of the key table, read as signed bytes.
    [[nodiscard]] int32_t ToolForButtonEntries(int8_t left, int8_t right) const;
    void SetMouseOverBoard(bool over);
    void OnControlAction(int32_t controlKey) override;

    // --- cell events -------------------------------------------------------------------------
    void OnCellOpenedRight(gcElement* cell);
    void OnCellOpenedWrong(gcElement* cell);
    void OnMoveAllRight(const std::vector<gcElement*>* cells);
    void OnMoveWithErrors(const std::vector<gcElement*>* cells);
    void OnCellsClosed(const std::vector<gcElement*>* cells);
    // The win of a lesson's move, once every listener has judged the move.
    void SettleTutorialWin();

    // --- hints and bonus fly-texts -----------------------------------------------------------
    void StartHint();
    // The shop offers a hint refill only to a current player who holds a "hint_start" item
    // and has no hint left.
    [[nodiscard]] bool CanRefillHints() const;
    void StartBonusEffect(gcElement* cell);

    // --- finishing ---------------------------------------------------------------------------
    void Pause();
    void Resume();
    void Finish(bool won);
    void Win();
    void OnWinSoundDone();
    // The trophy check of a win whose sweep has not ended yet; nothing when none is due.
    void RunPendingWinCheck();
    void RestoreMusicVolume();
    void Lose();
    bool OfferSecondChance();
    void OnSecondChanceAnswer(int32_t answer);
    void OnSecondChanceBuyAnswer(int32_t answer);
    void ContinueAfterSecondChance();
    void RestartOrLeave(bool restart);
    void OnRestartAnswer(bool answer) { RestartOrLeave(answer); }
    void OnRestartConfirmed(bool) { RestartOrLeave(false); }
    void OnFadeToLevels();

    // --- commands ----------------------------------------------------------------------------
    void ExecuteCommand(const std::string& text);
    void OnCommand(Tokens tokens);

    // --- state -------------------------------------------------------------------------------
    [[nodiscard]] gcLevelResult Result() const;
    [[nodiscard]] bool IsLoaded() const { return m_loaded; }
    [[nodiscard]] bool IsPaused() const { return m_paused; }
    [[nodiscard]] bool IsFinished() const { return m_finished; }
    [[nodiscard]] bool IsLost() const { return m_loaded && m_finished && m_lost; }
    [[nodiscard]] bool IsShown() const { return m_shown; }
    [[nodiscard]] bool IsInputBlocked() const;
    [[nodiscard]] bool IsTutorialLevel() const;
    [[nodiscard]] bool IsInappEdition() const { return m_inappEdition; }
    [[nodiscard]] const std::string& LevelPath() const { return m_levelPath; }
    [[nodiscard]] float LevelTime() const { return m_levelTime; }
    [[nodiscard]] int32_t Errors() const { return m_errors; }
    [[nodiscard]] uint32_t HintsEarned() const { return m_hintsEarned; }
    [[nodiscard]] uint32_t HintsHeld() const { return m_hintsHeld; }
    [[nodiscard]] uint32_t HintsUsed() const { return m_hintsUsed; }
    [[nodiscard]] int32_t MoneyEarned() const { return m_moneyEarned; }
    [[nodiscard]] int32_t AllowedErrors() const { return m_levelAllowedErrors; }
    [[nodiscard]] uint32_t HintCap() const { return m_levelHintCap; }
    [[nodiscard]] int32_t MoneyPerCell() const { return m_levelMoneyPerCell; }
    [[nodiscard]] int32_t MoneyPerBonus() const { return m_levelMoneyPerBonus; }
    [[nodiscard]] bool IsMusicLowered() const { return m_musicLowered; }
    [[nodiscard]] const std::string& FinishWindow() const { return m_finishWindow; }

    [[nodiscard]] gcLevelLayout& Layout() { return m_layout; }
    [[nodiscard]] gcProcess& Board() { return *m_board; }
    [[nodiscard]] gcAmbient& Ambient() { return *m_ambient; }
    [[nodiscard]] gcControlsManager& Controls() { return *m_controls; }
    [[nodiscard]] gcHintFlight& HintFlight() { return *m_hintFlight; }
    [[nodiscard]] KC_BOT_LIST& Behaviours() { return m_behaviours; }
    [[nodiscard]] G_SPRITE& Background() { return m_background; }
    [[nodiscard]] const GG_EFFECT_BONUS& BonusTemplate() const { return m_bonusTemplate; }
    [[nodiscard]] const std::vector<std::unique_ptr<GG_EFFECT_BONUS>>& FlyTexts() const
    {
        return m_flyTexts;
    }
    [[nodiscard]] const gcGameplayServices& Services() const { return m_services; }

private:
    using BonusQueue = G_EFFECT_T<GG_EFFECT_BONUS*>;

    void DrawBackground();

    static void HintRequested(intptr_t gameplay);
    static void PauseCallback(intptr_t gameplay);
    static void WinSoundDoneCallback(intptr_t gameplay);
    static void RestoreMusicCallback(intptr_t gameplay);
    static void SecondChanceAnswerCallback(intptr_t gameplay, int32_t answer);
    static void SecondChanceBuyAnswerCallback(intptr_t gameplay, int32_t answer);
    static void RestartAnswerCallback(intptr_t gameplay, bool answer);
    static void RestartConfirmedCallback(intptr_t gameplay, bool answer);
    static void FadeCallback(intptr_t gameplay);
    static void BonusFollowStep(intptr_t gameplay, GG_EFFECT_BONUS* flyText);
    static void BonusNumberStep(intptr_t gameplay, GG_EFFECT_BONUS* flyText);
    static void RemoveFlyText(intptr_t gameplay, GG_EFFECT_BONUS* flyText);

    [[nodiscard]] bool LoadLevelDocument(const std::string& path);
    void OnHintLanded(gcElement* cell);
    void UpdateEffects();
    void DrawEffects();
    void ResetEffects();
    void AddMoney(int32_t amount);
    // What the opening of these cells paid in a lesson (wrong cells pay nothing there).
    [[nodiscard]] int32_t MoneyPaidFor(const std::vector<gcElement*>* cells) const;
    void PlaySound(const std::string& name) const;
    void DispatchNow(int32_t id) const;
    void DispatchQueued(int32_t id) const;
    [[nodiscard]] bool EditionFlag(const std::string& key) const;
    // Opens a question of the loss: paused once it has appeared, two seconds late, with the
    // one answer callback; input stays blocked meanwhile. False when there is no such
    // confirm window.
    bool OpenLossQuestion(const std::string& name, void (*boolAnswer)(intptr_t, bool),
                          void (*intAnswer)(intptr_t, int32_t));
    void RecordWinStatistics();
    void StoreLevelResult();
    void UnlockFollowingLevels();
    [[nodiscard]] KCPlayer* CurrentPlayer() const;
    [[nodiscard]] KCPack* CurrentPack() const;
    [[nodiscard]] KCLevel* CurrentLevel() const;
    [[nodiscard]] gcGameplayHost* Host() const { return m_services.host; }
    [[nodiscard]] float SoundLength(const std::string& name) const;

    gcGameplayServices m_services;
    // 1.-4. the settings
    int32_t m_allowedErrors = 6;
    uint32_t m_hintCap = 4;
    int32_t m_moneyPerCell = 0;
    int32_t m_moneyPerBonus = 0;
    // 5. the running level's copies
    int32_t m_levelAllowedErrors = 6;
    uint32_t m_levelHintCap = 4;
    int32_t m_levelMoneyPerCell = 0;
    int32_t m_levelMoneyPerBonus = 0;
    std::string m_levelPath;
    bool m_inappEdition = false;
    float m_levelTime = 0.0f;
    int32_t m_errors = 0;
    uint32_t m_hintsEarned = 0;
    uint32_t m_hintsHeld = 0;
    uint32_t m_hintsUsed = 0;
    int32_t m_moneyEarned = 0;
    gcLevelLayout m_layout;
    KC_BOT_LIST m_behaviours;
    std::vector<std::unique_ptr<BonusQueue>> m_bonusQueues;
    gcBoardServices m_boardServices;
    std::unique_ptr<gcProcess> m_board;
    std::unique_ptr<gcAmbient> m_ambient;
    std::unique_ptr<gcControlsManager> m_controls;
    std::unique_ptr<gcHintFlight> m_hintFlight;
    G_SPRITE m_background;
    bool m_mouseOverBoard = false;
    bool m_loaded = false;
    bool m_paused = false;
    bool m_finished = false;
    bool m_lost = false; // finished by a loss, until a second chance or the next load
    bool m_inputBlocked = false;
    bool m_tutorialWinPending = false; // a lesson's move completed the picture this update
    bool m_shown = false;
    bool m_musicLowered = false;
    // A won level's trophies are checked after its closing sweep, or when it closes first.
    bool m_winCheckPending = false;
    GG_EFFECT_BONUS m_bonusTemplate;
    std::vector<std::unique_ptr<GG_EFFECT_BONUS>> m_flyTexts;
    std::string m_finishWindow; // filled with the result, opened after the win sound
};

} // namespace KAV
