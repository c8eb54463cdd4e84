// Every shipped trophy against what its description promises: the state the text describes
// unlocks it through the check the game really runs for that state, one short of it does not.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/StringUtils.h"
#include "engine/services/G_TROPHY.h"
#include "engine/services/KCLevel.h"
#include "engine/services/KCPack.h"
#include "engine/services/KCStoreItem.h"
#include "game/screens/gcWindow_Shop.h"
#include "tests/shell/GameFixture.h"

namespace KAV::testing {
namespace {

// The play methods all take one double so that kRows can point to any of them through one member
// pointer type; BestTime needs the fraction, the others cast to a whole number. They are public
// because the table outside the class takes their addresses.
class ShippedTrophiesTest : public GameFixture {
public:
    gcPlayer& Player() { return *player; }
    // An empty pack name takes every pack of the list. Levels come in pack order, which decides
    // what "the first" means in Win; the pointers stay owned by their packs.
    std::vector<KCLevel*> Levels(int32_t list, const std::string& pack = "")
    {
        std::vector<KCLevel*> levels;
        for (const auto& each : services().packManager.GetPackList(list))
            if (pack.empty() || each->GetText("name") == pack)
                for (const auto& level : each->GetLevels())
                    levels.push_back(level.get());
        return levels;
    }
    // Wins the first `count` of the levels with that many stars (stars only ever rise); a
    // count below 1 counts from the end: 0 is every level, -1 all but the last.
    void Win(std::vector<KCLevel*> levels, int count, int32_t stars)
    {
        // With 20 levels, a count of 0 gives 20 wins, -1 gives 19, 5 gives 5, and 30 is capped at
        // 20.
        const auto total = static_cast<int>(levels.size());
        const int wins = count < 1 ? total + count : std::min(count, total);
        // The plays for the last trophy build on one another: packs give one star, then
        // PerfectWins raises the first 10, 30 and 60 levels to three. Taking the maximum keeps a
        // later, poorer win from lowering an earlier one.
        for (int i = 0; i < wins; ++i)
            levels[static_cast<size_t>(i)]->properties.SetInt(
                "stars", std::max(levels[static_cast<size_t>(i)]->GetInt("stars"), stars));
        game->CheckAchievements();
    }
    void WinPack(const std::string& pack, double count)
    {
        // One star is enough for a level to count as solved. Counts of 0 and -1 pass through to
        // Win's counting from the end.
        Win(Levels(KCPackManager::kPackList, pack), static_cast<int>(count), 1);
    }

    void Lessons(double count) { Win(Levels(KCPackManager::kTutorialList), static_cast<int>(count), 1); }
    void Pack01(double count) { WinPack("pack01", count); }
    void Pack02(double count) { WinPack("pack02", count); }
    void Pack03(double count) { WinPack("pack03", count); }
    void Pack04(double count) { WinPack("pack04", count); }
    void Pack05(double count) { WinPack("pack05", count); }
    void Pack06(double count) { WinPack("pack06", count); }
    void WinsInARow(const char* run, double count)
    {
        // Checks after each win, so in the short case none of the nine intermediate totals may
        // unlock the trophy.
        for (int i = 0; i < static_cast<int>(count); ++i) {
            Player().AddStatistic(run, 1);
            game->CheckAchievements();
        }
    }
    void WinsWithoutHints(double count) { WinsInARow("without_hint_in_row", count); }
    void WinsWithoutErrors(double count) { WinsInARow("without_error_in_row", count); }
    // Hints landing on the board, as the puzzle screen reports each.
    void Hints(double count)
    {
        // This trophy is checked by name with the new total instead of through CheckAchievements.
        // A count of 0 makes no check at all.
        for (int i = 0; i < static_cast<int>(count); ++i) {
            game->AddStatistic("hint_use", 1);
            game->CheckTrophy("achievements_txt_hints01_name",
                              static_cast<uint32_t>(Player().GetStatistic("hint_use")));
        }
    }
    void BestTime(double seconds)
    {
        // Overwrites the record directly. The limit is strict: 59.5 earns the trophy and 60 does
        // not.
        Player().statistic.SetFloat("level_time_min", static_cast<float>(seconds));
        game->CheckAchievements();
    }
    // Heart slots bought in the shop, with the money for each given first.
    void HeartSlots(double count)
    {
        auto* shop = dynamic_cast<gcWindow_Shop*>(windows().FindWindow("Shop"));
        // A failed assertion leaves only this helper; the test carries on and reports the trophy
        // as well.
        ASSERT_NE(shop, nullptr);
        // Starts from whatever the new player already holds and ends only because each purchase
        // raises the count. The slot is looked up again each time, so the price is that of the one
        // now on offer.
        while (Player().GetItemCount("life") < static_cast<int32_t>(count)) {
            const KCStoreItem* slot = game->FindStoreItemForPlayer("life");
            ASSERT_NE(slot, nullptr);
            Player().AddStatistic("money", AsciiToInt(slot->GetText("price")));
            shop->Buy(*slot);
        }
    }
    // Levels won with three stars, and one more with two, which must not count.
    void PerfectWins(double count)
    {
        std::vector<KCLevel*> levels = Levels(KCPackManager::kPackList);
        // Win gets a copy of the list, so the levels just won can be erased here to make the next
        // one the front. The erase needs at least `count` levels: for 10, levels 1 to 10 get three
        // stars and level 11 gets two.
        Win(levels, static_cast<int>(count), 3);
        levels.erase(levels.begin(), levels.begin() + static_cast<int>(count));
        Win(levels, 1, 2);
    }
    void Holdings(double coins)
    {
        // Tops the balance up to the wanted total: a player with 120 coins gets 380 to hold 500.
        // One who already has more gets nothing and loses nothing.
        const int32_t more = static_cast<int32_t>(coins) - Player().GetStatistic("money");
        Player().AddStatistic("money", std::max(more, 0));
        game->CheckAchievements();
    }

    gcPlayer* player = nullptr;
};

struct Row {
    const char* trophy;
    const char* description;
    double reached; // the state the description speaks of
    double shortOf; // one short of it
    // Null marks the trophy that is played from the other rows.
    void (ShippedTrophiesTest::*play)(double);
};

constexpr const char* kAll = "achievements_txt_alltrophies_name";

// In the trophy file's order; the last trophy, for all the others, is played from these.
const Row kRows[] = {
    {"achievements_txt_training01_name", "Finish every lesson.", 0, -1, &ShippedTrophiesTest::Lessons},
    {"achievements_txt_pack01_name", "Solve every level of pack 1.", 0, -1, &ShippedTrophiesTest::Pack01},
    {"achievements_txt_pack02_name", "Solve every level of pack 2.", 0, -1, &ShippedTrophiesTest::Pack02},
    {"achievements_txt_pack03_name", "Solve every level of pack 3.", 0, -1, &ShippedTrophiesTest::Pack03},
    {"achievements_txt_pack04_name", "Solve every level of pack 4.", 0, -1, &ShippedTrophiesTest::Pack04},
    {"achievements_txt_pack05_name", "Solve every level of pack 5.", 0, -1, &ShippedTrophiesTest::Pack05},
    {"achievements_txt_pack06_name", "Solve every level of pack 6.", 0, -1, &ShippedTrophiesTest::Pack06},
    {"achievements_txt_hints01_no_name", "Solve 10 levels in a row without hints.", 10, 9,
     &ShippedTrophiesTest::WinsWithoutHints},
    {"achievements_txt_noerrors01_name", "Solve 10 levels in a row without errors.", 10, 9,
     &ShippedTrophiesTest::WinsWithoutErrors},
    {"achievements_txt_hints01_name", "Use your first hint.", 1, 0, &ShippedTrophiesTest::Hints},
    {"achievements_txt_intime01_name", "Solve a level in under a minute.", 59.5, 60,
     &ShippedTrophiesTest::BestTime},
    {"achievements_txt_lives01_buy_name", "Buy a sixth heart slot.", 6, 5, &ShippedTrophiesTest::HeartSlots},
    {"achievements_txt_stars01_name", "Win 10 levels with three stars.", 10, 9,
     &ShippedTrophiesTest::PerfectWins},
    {"achievements_txt_stars02_name", "Win 30 levels with three stars.", 30, 29,
     &ShippedTrophiesTest::PerfectWins},
    {"achievements_txt_stars03_name", "Win 60 levels with three stars.", 60, 59,
     &ShippedTrophiesTest::PerfectWins},
    {"achievements_txt_currency01_name", "Hold 500 coins.", 500, 499, &ShippedTrophiesTest::Holdings},
    {"achievements_txt_currency02_name", "Hold 2000 coins.", 2000, 1999, &ShippedTrophiesTest::Holdings},
    {"achievements_txt_currency03_name", "Hold 5000 coins.", 5000, 4999, &ShippedTrophiesTest::Holdings},
    {kAll, "Win every other trophy.", 1, 0, nullptr},
};

TEST_F(ShippedTrophiesTest, EachTrophyComesWithTheStateItsTextDescribesAndNotOneShortOfIt)
{
    Load();
    std::set<std::string> shipped;
    for (const auto& trophy : services().trophyManager.GetTrophies())
        shipped.insert(trophy->name);
    std::set<std::string> tabled;
    for (const Row& row : kRows)
        tabled.insert(row.trophy);
    // Comparing both sets catches a shipped trophy without a row as well as a row without a
    // trophy.
    EXPECT_EQ(tabled, shipped);

    int made = 0;
    for (const Row& row : kRows) {
        G_TROPHY* trophy = services().trophyManager.Find(row.trophy);
        ASSERT_NE(trophy, nullptr) << row.trophy;
        EXPECT_EQ(services().stringTable.Lookup(trophy->desc), row.description) << row.trophy;
        for (const bool reached : {true, false}) {
            // A player of the template, with nothing won.
            const std::wstring name = L"Case " + std::to_wstring(++made);
            // Each pass gets its own new player, so the state reached in the first cannot leak
            // into the one that falls short.
            player = game->CreatePlayer(name);
            ASSERT_NE(player, nullptr);
            ASSERT_TRUE(services().playerManager.SelectPlayer(*player));
            // Selecting the player has to clear the trophies; one left unlocked by the previous
            // pass would make the reached case succeed without any play.
            for (const auto& each : services().trophyManager.GetTrophies())
                ASSERT_FALSE(each->unlocked) << each->name;
            ASSERT_EQ(services().packManager.GetPerfectLevelCount(), 0);

            // Without a play of its own, the last trophy runs all other rows. In the short case
            // only index 19 - 2 = 17, the 5000 coin row, stops short at 4999. This needs kAll to
            // stay last, right after a row with a play, and being the highest coin row it leaves
            // the 500 and 2000 coin trophies won.
            if (row.play) {
                (this->*row.play)(reached ? row.reached : row.shortOf);
            } else {
                // Every other trophy won, or all but the last of them.
                for (const Row& other : kRows)
                    if (other.play)
                        (this->*other.play)(!reached && &other == &kRows[std::size(kRows) - 2]
                                                ? other.shortOf
                                                : other.reached);
            }
            EXPECT_EQ(trophy->unlocked, reached)
                << row.description << (reached ? "" : " (one short)");
            ASSERT_TRUE(services().playerManager.RemovePlayer(name));
        }
    }
}

} // namespace
} // namespace KAV::testing
