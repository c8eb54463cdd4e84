/*
 * Checks how a player's record is kept: its place in the XML players file, the refilling of lost
 * hearts over time, statistics, copying and the binary form. The fixture's clocks read its field
 * now, so a test moves time by assigning that field and then calls Refresh, which turns due stamps
 * into hearts. Players read from a file are built by a factory made from the fixture's template
 * player, so the template and the factory have to be set up before Load.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/services/KCPlayerManager.h"
#include "game/screens/gcPlayer.h"
#include "tests/support/TempRoot.h"

namespace KAV {
namespace {

using testing::TempRoot;

// Equals the lost_name value in the golden file below, so times derived from it line up with the
// heart stored there.
constexpr int64_t kStamp = 1734567890;

// The whole file as the game writes it, with every element of the game's profile.
const char* const kGoldenPlayers = R"(<?xml version="1.0"?>
<Players current="Anna">
	<player name="Anna" sound_volume="0.8" music_volume="0.5" passed_tutorial="false" game_cursor="true" inapp_bought="false">
		<playeritems>
			<item name="error" count="3" />
			<item name="life" count="5" />
		</playeritems>
		<levels>
			<level name="pack01.001">
				<param key="is_open" value="1" />
				<param key="score" value="0" />
				<param key="stars" value="3" />
				<param key="time" value="75.5" />
			</level>
		</levels>
		<packs>
			<pack name="pack01">
				<param key="is_lock" value="0" />
			</pack>
		</packs>
		<health increment="true" count="4" countdown="1234" time_refill_heart="1800">
			<lost_name value="1734567890" />
		</health>
		<statistic>
			<param key="fail_level_in_row" value="0" />
			<param key="fail_level_in_row_max" value="2" />
			<param key="hint_use" value="7" />
			<param key="level_time_min" value="41.25" />
			<param key="money" value="120" />
			<param key="money_max" value="300" />
			<param key="without_error_in_row" value="1" />
			<param key="without_error_in_row_max" value="4" />
			<param key="without_hint_in_row" value="0" />
			<param key="without_hint_in_row_max" value="3" />
		</statistic>
	</player>
	<player name="Бо" sound_volume="1" music_volume="0" passed_tutorial="true" game_cursor="false" inapp_bought="true">
		<playeritems />
		<health increment="false" count="0" countdown="0" time_refill_heart="1800" />
		<statistic>
			<param key="fail_level_in_row" value="0" />
			<param key="fail_level_in_row_max" value="0" />
			<param key="hint_use" value="0" />
			<param key="level_time_min" value="9999" />
			<param key="money" value="0" />
			<param key="money_max" value="0" />
			<param key="without_error_in_row" value="0" />
			<param key="without_error_in_row_max" value="0" />
			<param key="without_hint_in_row" value="0" />
			<param key="without_hint_in_row_max" value="0" />
		</statistic>
	</player>
</Players>
)";

// Builds the document in memory and prints it with the tab indent of the golden text, so a
// mismatch here points at the document's content and not at writing it to disk.
std::string Saved(const KCPlayerManager& manager)
{
    pugi::xml_document document;
    manager.SaveDocument(document);
    std::ostringstream out;
    document.save(out, "\t");
    return out.str();
}

class PlayerRecordTest : public ::testing::Test {
protected:
    // Starts the player with full hearts: the "life" item count is the number of heart slots, 3,
    // and three hearts are held. The clock lambdas capture the fixture and read now when called,
    // so later assignments to it take effect without setting the clocks again.
    PlayerRecordTest()
    {
        templatePlayer.health.time_refill_heart = 600;
        templatePlayer.health.clock = [this] { return now; };
        player.health.clock = [this] { return now; };
        player.health.time_refill_heart = 600;
        player.SetItemCount("life", 3);
        player.health.count = 3;
    }

    int64_t now = kStamp;
    gcPlayer templatePlayer;
    gcPlayer player;
};

TEST_F(PlayerRecordTest, PlayersFileRoundTripsByteForByte)
{
    TempRoot folder;
    folder.Write("players.xml", kGoldenPlayers);
    // The stored stamp plus its period of 1800 s, less this time, gives 1800 - 566 = 1234, the
    // countdown in the golden file. Another offset would change the saved text.
    now = kStamp + 566; // the heart is due in 1234 s
    templatePlayer.health.time_refill_heart = 1800;
    KCPlayerManager manager;
    // Has to come before Load, which creates the players through this factory.
    manager.SetPlayerFactory(gcPlayer::MakeFactory(&templatePlayer));
    manager.Load(folder.Path());
    EXPECT_EQ(Saved(manager), kGoldenPlayers);

    ASSERT_EQ(manager.Save(folder.Path()), "");
    EXPECT_EQ(folder.Read("players.xml"), kGoldenPlayers);
    // A successful save leaves no temporary file beside the real one.
    EXPECT_FALSE(folder.Exists("players.xml.tmp"));
}

TEST_F(PlayerRecordTest, HeartsComeBackOnePeriodApart)
{
    ASSERT_TRUE(player.health.LoseHeart());
    now += 10;
    ASSERT_TRUE(player.health.LoseHeart());
    // Hearts refill one after another, so the second loss is stamped when the first heart's period
    // ends, kStamp + 600, and not at its own time, kStamp + 10. The countdown belongs to the first
    // heart: 600 - 10 = 590.
    EXPECT_EQ(player.health.stamps, (std::deque<int64_t>{kStamp, kStamp + 600}));
    EXPECT_DOUBLE_EQ(player.health.countdown, 590.0);

    // Refresh returns true while a heart is still missing. One second before the period ends
    // nothing comes back; at exactly 600 s the first heart does, and the countdown starts again at
    // 600 for the second.
    now = kStamp + 599;
    EXPECT_TRUE(player.health.Refresh());
    EXPECT_EQ(player.health.count, 1);
    now = kStamp + 600;
    EXPECT_TRUE(player.health.Refresh());
    EXPECT_EQ(player.health.count, 2);
    EXPECT_DOUBLE_EQ(player.health.countdown, 600.0);
    now = kStamp + 1200;
    // The last heart returns at 1200 s, so Refresh reports that nothing is pending and the
    // countdown drops to zero.
    EXPECT_FALSE(player.health.Refresh());
    EXPECT_EQ(player.health.count, 3);
    EXPECT_EQ(player.health.countdown, 0.0);
}

TEST_F(PlayerRecordTest, ALongAbsenceBringsEveryHeartBackAtOnce)
{
    // Losing three hearts at one moment stamps them 0, 600 and 1200 s from now, so the last is due
    // at 1800 s. A fourth loss fails because no heart is left. At 1805 s one Refresh has to work
    // through the whole queue.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(player.health.LoseHeart());
    EXPECT_FALSE(player.health.LoseHeart());
    now += 3 * 600 + 5;
    EXPECT_FALSE(player.health.Refresh());
    EXPECT_EQ(player.health.count, 3);
    EXPECT_TRUE(player.health.stamps.empty());
    EXPECT_EQ(player.health.countdown, 0.0);
}

TEST_F(PlayerRecordTest, WithoutHeartSlotsNothingRefills)
{
    // Zero hearts in zero slots counts as full, so no refill is accepted and no countdown starts.
    player.SetItemCount("life", 0);
    player.health.count = 0;
    EXPECT_FALSE(player.health.RefillHeart());
    EXPECT_FALSE(player.health.Refresh());
    EXPECT_EQ(player.health.countdown, 0.0);
}

TEST_F(PlayerRecordTest, MissingHeartsWithoutStampsStartTheirPeriodsNow)
{
    // One heart of three with no stamps, as an incomplete record could hold. Refresh has to supply
    // stamps for the two missing hearts starting from now; otherwise they would have no due time.
    // Both are back after 2 * 600 = 1200 s.
    player.health.count = 1;
    EXPECT_TRUE(player.health.Refresh());
    EXPECT_DOUBLE_EQ(player.health.countdown, 600.0);
    now += 1200;
    player.health.Refresh();
    EXPECT_EQ(player.health.count, 3);
}

TEST_F(PlayerRecordTest, StampsAheadOfAClockSetBackWaitNoMoreThanTheirPeriods)
{
    player.health.LoseHeart();
    player.health.LoseHeart();
    // With the clock a year back, the old stamps would keep the hearts away for that year. Refresh
    // moves them to now and now + 600, which keeps the spacing of one period, so both hearts are
    // back 1200 s later.
    now -= 86400 * 365;
    EXPECT_TRUE(player.health.Refresh());
    EXPECT_DOUBLE_EQ(player.health.countdown, 600.0);
    EXPECT_EQ(player.health.stamps, (std::deque<int64_t>{now, now + 600}));
    now += 1200;
    EXPECT_FALSE(player.health.Refresh());
    EXPECT_EQ(player.health.count, 3);
}

TEST_F(PlayerRecordTest, RefillTakesTheNewestStamp)
{
    player.health.LoseHeart();
    player.health.LoseHeart();
    // The stamps are kStamp and kStamp + 600. Dropping the later one leaves the wait already in
    // progress untouched. The third refill fails because the hearts are full again.
    EXPECT_TRUE(player.health.RefillHeart());
    EXPECT_EQ(player.health.stamps, (std::deque<int64_t>{kStamp}));
    EXPECT_TRUE(player.health.RefillHeart());
    EXPECT_FALSE(player.health.RefillHeart());
}

TEST_F(PlayerRecordTest, StampsAreReadInBothFormsAndWrittenWhole)
{
    const int64_t after2038 = int64_t(1) << 31; // 2038-01-19
    pugi::xml_document document;
    // The negative value is a stamp that wrapped in 32 bits: -2147483648 + 4294967296 =
    // 2147483648, which is after2038. The third stamp exceeds the signed 32-bit range and has to
    // be kept as it is. The period of 0 is replaced by the default, and the oversized countdown is
    // cut to that period.
    document.load_string(R"(<health count="1" time_refill_heart="0" countdown="1e9">
        <lost_name value="1734567890"/><lost_name value="-2147483648"/>
        <lost_name value="4102444800"/></health>)");
    gcPlayerHealth health(&player);
    health.LoadXml(document.document_element());
    EXPECT_EQ(health.stamps, (std::deque<int64_t>{kStamp, after2038, 4102444800}));
    EXPECT_EQ(health.time_refill_heart, gcPlayerHealth::kDefaultRefillPeriod);
    EXPECT_DOUBLE_EQ(health.countdown, double(gcPlayerHealth::kDefaultRefillPeriod));

    pugi::xml_document saved;
    health.SaveXml(saved.append_child("health"));
    // A stamp beyond 32 bits is written as its full positive number, not in the wrapped form.
    EXPECT_STREQ(saved.child("health").last_child().attribute("value").value(), "4102444800");
}

TEST_F(PlayerRecordTest, APlayerSavedWithoutHeartsTakesTheTemplatePeriodAndHeartsDueRefillOnLoad)
{
    TempRoot folder;
    folder.Write("players.xml", R"(<Players current="B">
        <player name="A"><playeritems><item name="life" count="3"/></playeritems></player>
        <player name="B"><playeritems><item name="life" count="3"/></playeritems>
            <health count="1" countdown="500" time_refill_heart="600">
                <lost_name value="1000"/><lost_name value="1600"/></health></player></Players>)");
    // Player B's stamps are due at 1000 + 600 and 1600 + 600, long before this time, so loading
    // alone brings 1 + 2 = 3 hearts back and clears increment. Player A has no health element and
    // keeps the template's 600 s.
    now = 100000;
    KCPlayerManager manager;
    manager.SetPlayerFactory(gcPlayer::MakeFactory(&templatePlayer));
    manager.Load(folder.Path());
    auto& a = static_cast<gcPlayer&>(*manager.FindPlayer(L"A"));
    auto& b = static_cast<gcPlayer&>(*manager.GetCurrentPlayer());
    EXPECT_EQ(a.health.time_refill_heart, 600);
    EXPECT_EQ(b.health.count, 3);
    EXPECT_FALSE(b.health.increment);
    EXPECT_TRUE(b.health.stamps.empty());
}

TEST_F(PlayerRecordTest, HeartCountsFromTheFileStayWithinTheSlots)
{
    pugi::xml_document document;
    // The count is far above the five slots that the same record grants, and loading cuts it to 5.
    document.load_string(
        R"(<player name="X"><playeritems><item name="life" count="5"/></playeritems>
        <health count="2000000000"/></player>)");
    gcPlayer loaded;
    loaded.LoadXml(document.document_element());
    EXPECT_EQ(loaded.health.count, 5);
}

TEST_F(PlayerRecordTest, StatisticsKeepTheirMaxima)
{
    player.statistic.SetInt("money", 10);
    player.statistic.SetInt("money_max", 12);
    // 10 + 5 = 15 passes the stored maximum of 12, so the maximum rises with it. Subtracting and
    // resetting change only the current value.
    player.AddStatistic("money", 5);
    EXPECT_EQ(player.GetStatistic("money"), 15);
    EXPECT_EQ(player.GetStatistic("money_max"), 15);
    player.SubtractStatistic("money", 5);
    EXPECT_EQ(player.GetStatistic("money"), 10);
    EXPECT_EQ(player.GetStatistic("money_max"), 15);
    player.ResetStatistic("money");
    EXPECT_EQ(player.GetStatistic("money"), 0);
    EXPECT_EQ(player.GetStatistic("money_max"), 15);

    // A key that was not set before counts from zero.
    player.AddStatistic("levels_won", 2);
    EXPECT_EQ(player.GetStatistic("levels_won"), 2);
    // Money is 0 after the reset, so this reaches the largest 32-bit value, and the next addition
    // stops there instead of wrapping to a negative number.
    player.AddStatistic("money", INT32_MAX);
    player.AddStatistic("money", 10);
    EXPECT_EQ(player.GetStatistic("money"), INT32_MAX);
}

TEST_F(PlayerRecordTest, ACopyOwnsItsHearts)
{
    player.health.LoseHeart();
    gcPlayer copy(player);
    // The hearts find their slot count through owner, so a copy has to point at itself. If it
    // still pointed at the source, the copy would see 3 slots below and accept a refill.
    EXPECT_EQ(copy.health.owner, &copy);
    EXPECT_EQ(copy.health.stamps, player.health.stamps);
    copy.SetItemCount("life", 1);
    EXPECT_FALSE(copy.health.RefillHeart()); // 2 hearts of 1 slot: full
    EXPECT_TRUE(player.health.RefillHeart());
}

TEST_F(PlayerRecordTest, BinaryRecordRoundTrips)
{
    player.name = L"Anna";
    player.inapp_bought = true;
    player.health.LoseHeart();
    std::stringstream bytes;
    player.WriteBinary(bytes);
    gcPlayer back;
    // Reads into a fresh player, so the values checked below can only have come from the stream.
    // The stamps have to travel with the count, or the missing heart would lose its due time.
    ASSERT_TRUE(back.ReadBinary(bytes));
    EXPECT_EQ(back.name, L"Anna");
    EXPECT_TRUE(back.inapp_bought);
    EXPECT_EQ(back.health.count, 2);
    EXPECT_EQ(back.health.stamps, player.health.stamps);
}

// Stamps and periods from a hand-edited file at the limits of their types: refreshing the
// hearts must not overflow the sums of stamp and period.
TEST(PlayerRecordLimits, ExtremeStampsAndPeriodsRefreshSafely)
{
    // Both values stay text so that they pass through the same parsing as a file. 1e30 and 9.3e18
    // do not fit a signed 64-bit integer, and two of the stamps are the very ends of that type.
    struct Case {
        const char* period;
        const char* stamp;
    };
    for (const Case& c :
         {Case{"600", "9223372036854775807"}, Case{"1e30", "1734567890"},
          Case{"9.3e18", "9223372036854775000"}, Case{"600", "-9223372036854775808"}}) {
        pugi::xml_document document;
        const std::string text =
            std::string(
                R"(<player name="X"><playeritems><item name="life" count="3"/></playeritems>)") +
            "<health count=\"1\" time_refill_heart=\"" + c.period + "\"><lost_name value=\"" +
            c.stamp + "\"/><lost_name value=\"" + c.stamp + "\"/></health></player>";
        ASSERT_TRUE(document.load_string(text.c_str()));
        gcPlayer loaded;
        loaded.health.clock = [] { return kStamp; };
        loaded.LoadXml(document.document_element());
        EXPECT_GT(loaded.health.time_refill_heart, 0) << c.period;
        EXPECT_LE(loaded.health.time_refill_heart, gcPlayerHealth::kMaxRefillPeriod);
        loaded.health.Refresh();
        // One heart of three with two equal stamps leaves the queue occupied, so this loss can add
        // a stamp behind values near the limit. Whatever the stamp, the wait shown may not exceed
        // one period.
        loaded.health.LoseHeart();
        EXPECT_LE(loaded.health.countdown, double(loaded.health.time_refill_heart)) << c.period;
    }
}

} // namespace
} // namespace KAV
