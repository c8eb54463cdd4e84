// The trophies: the check after a won level, the award (money, the "Trophy_Get" window, the
// all-trophies follow-up) and the silent recomputation when another player becomes current.

#include "engine/gui/KCWindowManager.h"
#include "engine/services/G_TROPHY.h"
#include "engine/services/KCPack.h"
#include "engine/services/KS_TROPHY_VALUE.h"
#include "game/screens/gcTrophyAnnouncer.h"
#include "engine/gui/KCWindow.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcServices.h"

namespace KAV {

namespace {

constexpr const char* kTrainingTrophy = "achievements_txt_training01_name";
constexpr const char* kNoHintsTrophy = "achievements_txt_hints01_no_name";
constexpr const char* kNoErrorsTrophy = "achievements_txt_noerrors01_name";
constexpr const char* kHintsTrophy = "achievements_txt_hints01_name";
constexpr const char* kInTimeTrophy = "achievements_txt_intime01_name";
constexpr const char* kLivesTrophy = "achievements_txt_lives01_buy_name";
constexpr const char* kStarsTrophies[] = {"achievements_txt_stars01_name",
                                          "achievements_txt_stars02_name",
                                          "achievements_txt_stars03_name"};
constexpr const char* kCurrencyTrophies[] = {"achievements_txt_currency01_name",
                                             "achievements_txt_currency02_name",
                                             "achievements_txt_currency03_name"};
constexpr const char* kTrophyWindow = "Trophy_Get";

// The pack's "name" text forms the key: a pack named "garden" has its trophy under
// "achievements_txt_garden_name", so the two must change together.
std::string PackTrophyName(const KCPack& pack)
{
    return "achievements_txt_" + pack.GetText("name") + "_name";
}

} // namespace

// Gives 0 without a player and for a negative value. The clamp comes before the cast because -1
// would otherwise turn into 4294967295 and pass for a huge count.
uint32_t gcGame::StatisticUInt(const std::string& key) const
{
    const gcPlayer* player = CurrentPlayer();
    const int32_t value = player ? player->GetStatistic(key) : 0;
    return value > 0 ? static_cast<uint32_t>(value) : 0u;
}

// Reads the property as a float, so a time such as 42.5 keeps its fraction. No player and no such
// statistic both give 0.
float gcGame::StatisticFloat(const std::string& key) const
{
    const gcPlayer* player = CurrentPlayer();
    const KCProperty* value = player ? player->statistic.Find(key) : nullptr;
    return value ? value->GetFloat() : 0.0f;
}

void gcGame::CheckAndAward(const std::string& name, const KS_TROPHY_VALUE& value)
{
    if (m_services.trophyManager.Check(name, value))
        AwardTrophy(name);
}

// Offers the current values to the trophy manager, which judges them; a trophy unlocked this way
// is awarded at once. The all-trophies trophy is not offered here, because AwardTrophy follows it
// up after each award.
void gcGame::CheckAchievements()
{
    KCPackManager& packs = m_services.packManager;
    // Starts true, so one tutorial at 0.5 makes it false for good, and an empty tutorial list
    // counts as complete.
    bool tutorialsComplete = true;
    for (const auto& pack : packs.GetPackList(KCPackManager::kTutorialList))
        tutorialsComplete = tutorialsComplete && pack->GetCompletion() >= 1.0f;
    if (tutorialsComplete) {
        // The trophy's condition asks for a passed tutorial, as the recomputation offers it.
        CheckAndAward(kTrainingTrophy, KS_TROPHY_VALUE::Bool("", true));
        // RecomputeTrophies reads this flag from the player and does not look at the tutorial
        // packs.
        if (KCPlayer* player = m_services.playerManager.GetCurrentPlayer())
            player->passed_tutorial = true;
    }
    for (const auto& pack : packs.GetPackList(KCPackManager::kPackList))
        CheckAndAward(PackTrophyName(*pack), KS_TROPHY_VALUE::Float("", pack->GetCompletion()));
    CheckAndAward(kNoHintsTrophy, KS_TROPHY_VALUE::UInt("", StatisticUInt("without_hint_in_row_max")));
    CheckAndAward(kNoErrorsTrophy,
                  KS_TROPHY_VALUE::UInt("", StatisticUInt("without_error_in_row_max")));
    CheckAndAward(kInTimeTrophy, KS_TROPHY_VALUE::Float("", StatisticFloat("level_time_min")));
    const auto perfect = static_cast<uint32_t>(packs.GetPerfectLevelCount());
    for (const char* name : kStarsTrophies)
        CheckAndAward(name, KS_TROPHY_VALUE::UInt("", perfect));
    // Read once before the loop, so a bonus paid by one award does not change the value the later
    // trophies are checked with.
    const uint32_t moneyMax = StatisticUInt("money_max");
    for (const char* name : kCurrencyTrophies)
        CheckAndAward(name, KS_TROPHY_VALUE::UInt("", moneyMax));
    SubmitLeaderboardScores();
}

// Does not test whether the trophy was unlocked earlier, so a second call would pay the bonus
// again; call it only after Check returned true. An unknown name does nothing, not even the save.
void gcGame::AwardTrophy(const std::string& name)
{
    KCTrophyManager& trophies = m_services.trophyManager;
    G_TROPHY* trophy = trophies.Find(name);
    if (!trophy)
        return;
    if (gcPlayer* player = CurrentPlayer())
        player->AddStatistic("money", trophy->bonus);
    SubmitLeaderboardScores();
    // A build without the announcing window shows none.
    if (auto* announcer = dynamic_cast<gcTrophyAnnouncer*>(FindWindow(kTrophyWindow))) {
        announcer->AddTrophyToShow(trophy);
        (void)EnqueueWindow(kTrophyWindow);
    }
    // This award may have completed the set, so the function calls itself for the all-trophies
    // trophy. That inner call finds it unlocked and goes no deeper.
    G_TROPHY* all = trophies.Find(kAllTrophies);
    if (all && !all->unlocked &&
        trophies.Check(kAllTrophies, KS_TROPHY_VALUE::Bool("", AllOtherTrophiesUnlocked())))
        AwardTrophy(kAllTrophies);
    // The bonus is the player's from now on, whatever ends the run next.
    SaveGameState();
}

// Drops each result of Check and does not call AwardTrophy, so no bonus is paid and no window is
// queued. Completion and perfect levels come from the pack manager, which must hold this player's
// progress by then.
void gcGame::RecomputeTrophies(const KCPlayer* player)
{
    KCTrophyManager& trophies = m_services.trophyManager;
    if (!player || !trophies.StartRecompute(player->name))
        return;
    // Null for a player of another class: the statistics then count as 0, while the tutorial flag
    // and life count still apply.
    const auto* profile = dynamic_cast<const gcPlayer*>(player);
    // Reads the given player and not the current one, which is why StatisticUInt does not serve
    // here; the clamp is the same.
    auto statistic = [profile](const char* key) {
        const int32_t value = profile ? profile->GetStatistic(key) : 0;
        return value > 0 ? static_cast<uint32_t>(value) : 0u;
    };
    const KCProperty* bestTime = profile ? profile->statistic.Find("level_time_min") : nullptr;
    KCPackManager& packs = m_services.packManager;

    for (const auto& pack : packs.GetPackList(KCPackManager::kPackList))
        (void)trophies.Check(PackTrophyName(*pack), KS_TROPHY_VALUE::Float("", pack->GetCompletion()));
    (void)trophies.Check(kTrainingTrophy, KS_TROPHY_VALUE::Bool("", player->passed_tutorial));
    (void)trophies.Check(kNoHintsTrophy, KS_TROPHY_VALUE::UInt("", statistic("without_hint_in_row_max")));
    (void)trophies.Check(kNoErrorsTrophy,
                         KS_TROPHY_VALUE::UInt("", statistic("without_error_in_row_max")));
    (void)trophies.Check(kHintsTrophy, KS_TROPHY_VALUE::UInt("", statistic("hint_use")));
    (void)trophies.Check(kInTimeTrophy,
                         KS_TROPHY_VALUE::Float("", bestTime ? bestTime->GetFloat() : 0.0f));
    (void)trophies.Check(kLivesTrophy, KS_TROPHY_VALUE::Int("", player->GetItemCount("life")));
    const auto perfect = static_cast<uint32_t>(packs.GetPerfectLevelCount());
    for (const char* name : kStarsTrophies)
        (void)trophies.Check(name, KS_TROPHY_VALUE::UInt("", perfect));
    for (const char* name : kCurrencyTrophies)
        (void)trophies.Check(name, KS_TROPHY_VALUE::UInt("", statistic("money_max")));
    (void)trophies.Check(kAllTrophies, KS_TROPHY_VALUE::Bool("", AllOtherTrophiesUnlocked()));
}

// Leaves the all-trophies trophy out, since its own locked state would otherwise keep the answer
// false forever.
bool gcGame::AllOtherTrophiesUnlocked() const
{
    for (const auto& trophy : m_services.trophyManager.GetTrophies())
        if (trophy->name != kAllTrophies && !trophy->unlocked)
            return false;
    return true;
}

void gcGame::CheckTrophy(const std::string& name, uint32_t value)
{
    CheckAndAward(name, KS_TROPHY_VALUE::UInt("", value));
}

} // namespace KAV
