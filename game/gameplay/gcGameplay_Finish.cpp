// How a level ends (the win with its sweep, statistics, stars and unlocking; the loss with its
// heart, the second chance and the questions), pausing, and the "gameplay::..." commands.

#include "engine/app/KCSoundGroup.h"
#include "engine/app/KCSoundLibrary.h"
#include "engine/app/KS_SOUND_ENTRY.h"
#include "engine/audio/KCSoundStream.h"
#include "engine/core/KCEventDispatcher.h"
#include "engine/core/StringUtils.h"
#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindow_Confirm.h"
#include "engine/scene/KCBot_Tick.h"
#include "engine/services/KCLevel.h"
#include "engine/services/KCPack.h"
#include "engine/services/KCPackManager.h"
#include "engine/services/KCPlayer.h"
#include "game/gameplay/gcBot_ElementsEffect_Line.h"
#include "game/gameplay/gcGameplay.h"

namespace KAV {

namespace {

constexpr const char* kFinishWindow = "GP_Finish";
constexpr const char* kTutorialFinishWindow = "Tutorial_Finish";
constexpr const char* kSecondChance = "Confirm_SecondChance";
constexpr const char* kSecondChanceBuy = "Confirm_SecondChanceBuy";
constexpr const char* kRestartQuestion = "Confirm_Restart_Finish";
constexpr const char* kNoHeartsQuestion = "confirm_restart_health_is_empty";
constexpr const char* kFade = "Fade_Transition";
constexpr const char* kSecondChanceProduct = "second_chance";

// A missing argument reads as an empty string, so the command branches can ask for token 0 without
// checking the size first.
[[nodiscard]] std::string Token(const gcGameplay::Tokens& tokens, size_t index)
{
    return index < tokens.size() ? tokens[index] : std::string();
}

// An absent property reads as 0. A level without stored stars therefore compares as having 0, and
// any win improves on it.
[[nodiscard]] uint32_t UIntProperty(const KCPagesItemData& item, const std::string& key)
{
    const KCProperty* property = item.properties.Find(key);
    return property ? property->GetUInt() : 0u;
}

} // namespace

// --- pause -----------------------------------------------------------------------------------

void gcGameplay::Pause()
{
    // A second pause changes nothing, so the event goes out once for each real change of state.
    if (m_paused)
        return;
    m_paused = true;
    DispatchQueued(kEventPaused);
}

void gcGameplay::Resume()
{
    // Unlike Pause, this checks for a loaded level itself, which is why the "resume" command calls
    // it without a test.
    if (!m_loaded || !m_paused)
        return;
    m_paused = false;
    DispatchQueued(kEventResumed);
}

void gcGameplay::PauseCallback(intptr_t gameplay)
{
    // The callbacks carry the gameplay's address as an integer, so the object must outlive every
    // window and timer that was given it.
    reinterpret_cast<gcGameplay*>(gameplay)->Pause();
}

// --- finish ----------------------------------------------------------------------------------

void gcGameplay::Finish(bool won)
{
    // One level ends once: a later move or a listener calling back in here is ignored until
    // ContinueAfterSecondChance clears the flag.
    if (m_finished)
        return;
    // Both flags are set before the event, so its listeners already see how the level ended.
    m_finished = true;
    m_lost = !won;
    DispatchNow(kEventFinished);
    if (won)
        Win();
    else
        Lose();
}

// Gives 0 when the library, the group, the entry or its stream is missing, so a timer built on it
// gets no length instead of failing.
float gcGameplay::SoundLength(const std::string& name) const
{
    KCSoundGroup* group = m_services.sounds ? m_services.sounds->FindGroup("sounds") : nullptr;
    KS_SOUND_ENTRY* entry = group ? group->FindEntry(name) : nullptr;
    return entry && entry->stream ? entry->stream->TotalSeconds() : 0.0f;
}

void gcGameplay::Win()
{
    // The board takes no more presses while the sweep and the win sound run.
    m_inputBlocked = true;
    const float sweep = m_layout.SettingFloat("end_level_time", 0.0f);
    const std::vector<gcElement*>& filled = m_board->List(gcProcess::kListFilled);
    if (!filled.empty())
        m_board->Effects().Add(new gcBot_ElementsEffect_Line(
            filled, m_layout.FindAnimation("end_level"), sweep, 0.0f));
    // The achievement check is only noted here. RunPendingWinCheck carries it out later, when the
    // timer below has run for the sweep plus kWinSoundWait.
    m_winCheckPending = true;
    auto* done = new KCBot_Tick(sweep + kWinSoundWait, 0.0f);
    done->SetCallback(reinterpret_cast<intptr_t>(this), &gcGameplay::WinSoundDoneCallback);
    m_behaviours.Add(done);

    const KCPlayer* player = CurrentPlayer();
    KCSoundGroup* music = m_services.sounds ? m_services.sounds->FindGroup("music") : nullptr;
    // The music is only ever turned down: a player whose own volume is already at or below
    // kWinMusicVolume keeps it, and no restoring timer is needed.
    if (player && music && player->music_volume > kWinMusicVolume) {
        music->SetVolume(kWinMusicVolume);
        m_musicLowered = true;
        // The music comes back after the length of the win sound, independently of the sweep's
        // timer.
        auto* restore = new KCBot_Tick(SoundLength("levelwin"), 0.0f);
        restore->SetCallback(reinterpret_cast<intptr_t>(this), &gcGameplay::RestoreMusicCallback);
        m_behaviours.Add(restore);
    }
    PlaySound("levelwin");
    // Statistics, level result and unlocking come before the result window and the save at the
    // end, so both work from the updated state.
    RecordWinStatistics();
    StoreLevelResult();
    UnlockFollowingLevels();
    const std::string window = IsTutorialLevel() ? kTutorialFinishWindow : kFinishWindow;
    // The name is kept only if the host accepts the result. Left empty, it tells OnWinSoundDone to
    // open no window.
    m_finishWindow.clear();
    if (Host() && Host()->ShowLevelResult(window, Result()))
        m_finishWindow = window;
    if (Host())
        Host()->SaveGameState();
}

void gcGameplay::RecordWinStatistics()
{
    gcGameplayHost* host = Host();
    if (!host)
        return;
    // Tutorial levels neither extend nor break the rows of wins and set no best time, but their
    // money still counts below.
    if (!IsTutorialLevel()) {
        if (m_hintsUsed == 0)
            host->AddStatistic("without_hint_in_row", 1);
        else
            host->ResetStatistic("without_hint_in_row");
        if (m_errors == 0)
            host->AddStatistic("without_error_in_row", 1);
        else
            host->ResetStatistic("without_error_in_row");
        host->ResetStatistic("fail_level_in_row");
        if (host->GetStatistic("level_time_min") > m_levelTime)
            host->SetStatistic("level_time_min", m_levelTime);
    }
    host->AddStatistic("money", m_moneyEarned);
}

void gcGameplay::StoreLevelResult()
{
    KCLevel* level = CurrentLevel();
    if (!level)
        return;
    // No error gives 3 stars, one error 2, and two or more 1, so a win is worth at least one star.
    const uint32_t stars = m_errors == 0 ? 3u : (m_errors == 1 ? 2u : 1u);
    // The stored stars only go up: winning again with 2 stars leaves an earlier 3 as it is.
    if (stars > UIntProperty(*level, "stars"))
        level->properties.SetUInt("stars", stars);
    // The shortest time is kept. A level without a stored time takes this one whatever its length.
    const KCProperty* time = level->properties.Find("time");
    if (!time || time->GetFloat() > m_levelTime)
        level->properties.SetFloat("time", m_levelTime);
}

void gcGameplay::UnlockFollowingLevels()
{
    KCPack* pack = CurrentPack();
    KCLevel* level = CurrentLevel();
    if (!pack || !level)
        return;
    const auto levelCount = static_cast<int32_t>(pack->GetLevels().size());
    // Level numbers count from 1, so in a pack of 20 the level with number 20 is the last.
    const bool lastOfPack = level->GetInt("number") == levelCount;
    if (!lastOfPack && pack->HasNextLevel())
        pack->GetNextLevel().properties.SetBool("is_open", true);
    KCPackManager* packs = m_services.packs;
    if (!packs)
        return;
    const bool free = EditionFlag("free");
    // With the star logic the packs are opened by that rule alone, after any win. Otherwise the
    // next pack opens only when the last level of this one is won.
    if (EditionFlag("pack_logic_stars")) {
        packs->OpenPacksByStars(!free);
    } else if (packs->HasNextPack() && lastOfPack) {
        KCPack& next = packs->GetNextPack();
        next.properties.SetBool("is_open", true);
        // In the free edition the next pack becomes open but its "is_lock" property is left as it
        // was.
        if (!free)
            next.properties.SetBool("is_lock", false);
        next.GetFirstLevel().properties.SetBool("is_open", true);
    }
}

void gcGameplay::WinSoundDoneCallback(intptr_t gameplay)
{
    reinterpret_cast<gcGameplay*>(gameplay)->OnWinSoundDone();
}

// Runs when the win timer ends. Achievements are checked first, then the event goes out, and the
// result window is queued last.
void gcGameplay::OnWinSoundDone()
{
    RunPendingWinCheck();
    DispatchNow(kEventFinishWindow);
    if (!m_finishWindow.empty() && Host())
        (void)Host()->EnqueueWindow(m_finishWindow);
}

void gcGameplay::RunPendingWinCheck()
{
    if (!m_winCheckPending)
        return;
    // Cleared before the call, so one win leads to one check however often this runs.
    m_winCheckPending = false;
    if (Host())
        Host()->CheckAchievements();
}

void gcGameplay::RestoreMusicCallback(intptr_t gameplay)
{
    reinterpret_cast<gcGameplay*>(gameplay)->RestoreMusicVolume();
}

void gcGameplay::RestoreMusicVolume()
{
    m_musicLowered = false;
    KCSoundGroup* music = m_services.sounds ? m_services.sounds->FindGroup("music") : nullptr;
    const KCPlayer* player = CurrentPlayer();
    // The volume is read from the player now, not remembered from before the win, so a setting
    // changed during the sound is respected.
    if (music && player)
        music->SetVolume(player->music_volume);
}

// --- loss ------------------------------------------------------------------------------------

void gcGameplay::Lose()
{
    PlaySound("levelloose");
    gcGameplayHost* host = Host();
    if (host) {
        host->AddStatistic("fail_level_in_row", 1);
        host->ResetStatistic("without_error_in_row");
        host->ResetStatistic("without_hint_in_row");
        // The heart goes before any question is asked, so HasHeartsLeft below already counts this
        // loss.
        host->LoseHeart();
    }
    // The second chance comes first. Only when its window cannot be found does the player get the
    // restart question, or the one about having no hearts.
    if (OfferSecondChance())
        return;
    if (host && host->HasHeartsLeft())
        (void)OpenLossQuestion(kRestartQuestion, &gcGameplay::RestartAnswerCallback, nullptr);
    else
        (void)OpenLossQuestion(kNoHeartsQuestion, &gcGameplay::RestartConfirmedCallback, nullptr);
}

// Shared by the loss questions: one of the two answer handlers is given and the other is null.
// False means the window was not found, and then nothing has been changed.
bool gcGameplay::OpenLossQuestion(const std::string& name, void (*boolAnswer)(intptr_t, bool),
                                  void (*intAnswer)(intptr_t, int32_t))
{
    KCWindow_Confirm* window = Host() ? Host()->FindConfirm(name) : nullptr;
    if (!window)
        return false;
    const auto self = reinterpret_cast<intptr_t>(this);
    // The game pauses through the window's callback and not here. Until that happens,
    // m_inputBlocked, set below, keeps the player off the board.
    window->showEndCallback.Set(self, &gcGameplay::PauseCallback);
    window->SetShowDelay(kLossQuestionDelay);
    // Both handlers are set each time, the unused one to null, so none stays behind from an
    // earlier question in the same window.
    window->boolResultCallback.Set(self, boolAnswer);
    window->intResultCallback.Set(self, intAnswer);
    m_inputBlocked = true;
    (void)Host()->OpenWindow(name);
    return true;
}

bool gcGameplay::OfferSecondChance()
{
    return OpenLossQuestion(kSecondChance, nullptr, &gcGameplay::SecondChanceAnswerCallback);
}

void gcGameplay::SecondChanceAnswerCallback(intptr_t gameplay, int32_t answer)
{
    reinterpret_cast<gcGameplay*>(gameplay)->OnSecondChanceAnswer(answer);
}

// Answer 1 asks for a restart, -1 for buying the second chance, and any other value leaves for the
// level list.
void gcGameplay::OnSecondChanceAnswer(int32_t answer)
{
    gcGameplayHost* host = Host();
    if (answer == 1) {
        // A restart needs a heart. Without one the question about empty hearts takes its place.
        if (host && host->HasHeartsLeft())
            Restart();
        else
            (void)OpenLossQuestion(kNoHeartsQuestion, &gcGameplay::RestartConfirmedCallback,
                                   nullptr);
        return;
    }
    if (answer != -1) {
        RestartOrLeave(false);
        return;
    }
    KCWindow_Confirm* window = host ? host->FindConfirm(kSecondChanceBuy) : nullptr;
    if (!window)
        return;
    // The price becomes the window's message only if the host knows the product. Otherwise the
    // window keeps the text it had.
    if (host->HasProduct(kSecondChanceProduct))
        window->SetMessage(host->ProductPrice(kSecondChanceProduct));
    window->boolResultCallback.Clear();
    window->intResultCallback.Set(reinterpret_cast<intptr_t>(this),
                                  &gcGameplay::SecondChanceBuyAnswerCallback);
    (void)host->OpenWindow(kSecondChanceBuy);
}

void gcGameplay::SecondChanceBuyAnswerCallback(intptr_t gameplay, int32_t answer)
{
    reinterpret_cast<gcGameplay*>(gameplay)->OnSecondChanceBuyAnswer(answer);
}

// A started purchase ends here and waits for its command. Another answer, a missing product or a
// purchase that does not start brings the second chance offer back.
void gcGameplay::OnSecondChanceBuyAnswer(int32_t answer)
{
    gcGameplayHost* host = Host();
    // The purchase's success comes back as "gameplay::buy::secondchance".
    if (answer == 1 && host && host->HasProduct(kSecondChanceProduct) &&
        host->Purchase(kSecondChanceProduct))
        return;
    (void)OfferSecondChance();
}

void gcGameplay::ContinueAfterSecondChance()
{
    // The finished flag has to go first, or the Finish at the end of this method would return at
    // once.
    m_finished = false;
    m_lost = false;
    m_inputBlocked = false;
    // The panel and m_errors are reset together so that they agree. The stars of a later win then
    // count only the errors made from here on.
    m_ambient->ErrorPanel().Clear();
    m_ambient->ErrorPanel().SetCount(0);
    m_errors = 0;
    Resume();
    // The losing move may also have completed the picture, because OnMoveWithErrors tests the
    // errors before the progress. No move would be left to trigger the win, so it is settled here.
    if (m_board->GetProgress() >= 1.0f)
        Finish(true);
}

void gcGameplay::RestartAnswerCallback(intptr_t gameplay, bool answer)
{
    reinterpret_cast<gcGameplay*>(gameplay)->OnRestartAnswer(answer);
}

void gcGameplay::RestartConfirmedCallback(intptr_t gameplay, bool answer)
{
    reinterpret_cast<gcGameplay*>(gameplay)->OnRestartConfirmed(answer);
}

// Leaving goes through the fade: the levels appear once its callback fires. Without a fade window
// the player stays where they are.
void gcGameplay::RestartOrLeave(bool restart)
{
    if (restart) {
        Restart();
        return;
    }
    gcGameplayHost* host = Host();
    KCWindow* fade = host ? host->FindWindow(kFade) : nullptr;
    if (!fade)
        return;
    fade->showEndCallback.Set(reinterpret_cast<intptr_t>(this), &gcGameplay::FadeCallback);
    (void)host->OpenWindow(kFade);
}

void gcGameplay::FadeCallback(intptr_t gameplay)
{
    reinterpret_cast<gcGameplay*>(gameplay)->OnFadeToLevels();
}

void gcGameplay::OnFadeToLevels()
{
    gcGameplayHost* host = Host();
    if (!host)
        return;
    // The levels are shown before the fade is hidden, so the old board does not come into view
    // between the two.
    host->ShowLevels();
    if (KCWindow* fade = host->FindOpenWindow(kFade)) {
        fade->Hide(false);
        // Without this, the next showing of the same window would lead to the level list again.
        fade->showEndCallback.Clear();
    }
}

// --- commands --------------------------------------------------------------------------------

void gcGameplay::ExecuteCommand(const std::string& text)
{
    // The verb must come first: "buy::error" becomes the verb "buy" with the single token "error".
    OnCommand(SplitStringBySubstring(true, text, "::"));
}

// The tokens are taken by value because the verb is removed from the front and the rest is passed
// on. An unknown verb does nothing.
void gcGameplay::OnCommand(Tokens tokens)
{
    if (tokens.empty())
        return;
    const std::string verb = tokens.front();
    tokens.pop_front();
    if (verb == "pause") {
        // Pause does not look at m_loaded, so the check is made here.
        if (m_loaded)
            Pause();
    } else if (verb == "resume") {
        Resume();
    } else if (verb == "close") {
        (void)CloseLevel();
    } else if (verb == "restart") {
        Restart();
    } else if (verb == "buy") {
        const std::string item = Token(tokens, 0);
        // Sent for every item, even one not handled below, and before the counters change.
        if (m_services.dispatcher)
            m_services.dispatcher->DispatchText(kEventBought, item);
        if (item == "refill_hint") {
            // In the in-app edition the held count is left alone, and the button is only refreshed
            // with it.
            if (!m_inappEdition)
                m_hintsHeld += kRefillHints;
            m_controls->SetHintCount(m_hintsHeld);
        } else if (item == "error") {
            const KCPlayer* player = CurrentPlayer();
            const int32_t allowed = player ? player->GetItemCount("error") : 0;
            // The level's own limit changes too, so the purchase already counts for the next wrong
            // move in OnMoveWithErrors.
            m_allowedErrors = m_levelAllowedErrors = allowed;
            m_ambient->ErrorPanel().SetAllowed(allowed);
        } else if (item == "secondchance" && IsLost()) {
            // A purchase that comes back after the level was left, or twice, must not
            // finish whatever stands on the board now.
            ContinueAfterSecondChance();
        }
    } else if (verb == "add_money") {
        const KCLevel* level = CurrentLevel();
        // The reward is paid only while the play count is exactly 1. It goes straight into the
        // statistic and not through m_moneyEarned.
        if (level && UIntProperty(*level, "play_count") == 1 && Host())
            Host()->AddStatistic("money", AsciiToInt(Token(tokens, 0)));
    } else if (verb == "control") {
        m_controls->OnCommand(tokens);
    } else if (verb == "ambient") {
        m_ambient->OnCommand(tokens);
    } else if (verb == "process") {
        m_board->OnCommand(std::vector<std::string>(tokens.begin(), tokens.end()));
    } else if (verb == "tutorial") {
        if (Token(tokens, 0) == "next_step" && Host())
            Host()->ShowNextTutorialStep();
    } else if (verb == "max_hint") {
        // The cap also spaces the progress marks at which OnCellOpenedRight gives hints, so a
        // change moves the marks still ahead.
        m_levelHintCap = static_cast<uint32_t>(AsciiToInt(Token(tokens, 0)));
    }
}

} // namespace KAV
