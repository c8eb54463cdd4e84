/*
 * Checks two tables read from XML: the store catalogue, which picks an offer by name and by a
 * count compared with the offer's limit, and the leaderboard table, which turns a name into an
 * identifier. Both are filled straight from parsed text, so no resource repository is set up.
 */
#include <gtest/gtest.h>

#include "engine/services/KCLeaderboardTable.h"
#include "engine/services/KCStoreCatalogue.h"
#include "tests/services/ServicesFixture.h"

namespace KAV {
namespace {

using testing::ParseInto;

TEST(StoreCatalogue, TheFirstOfferWhoseLimitIsNotReachedApplies)
{
    pugi::xml_document document;
    KCStoreCatalogue catalogue;
    ASSERT_TRUE(catalogue.Load(ParseInto(document, R"(<store>
        <item name="hint" value="3" price="100" InAppKey="hints3">
            <item name="hint" endless="true" price="250"/>
        </item>
        <other name="heart" value="1"/>
        <item name="error"/>
    </store>)")));
    // The nested hint is a follow-up offer of its parent and does not count as an item of its own.
    ASSERT_EQ(catalogue.GetItems().size(), 3u);
    // A count of 2 is below the limit of 3, so the outer offer applies; at 3 the limit is reached
    // and the search goes on to the endless one inside.
    const KCStoreItem* first = catalogue.Find("hint", 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetText("price"), "100");
    // The InAppKey attribute is looked up under the key "inapp".
    EXPECT_EQ(first->GetText("inapp"), "hints3");
    EXPECT_EQ(first->GetValue(), 3);
    ASSERT_NE(catalogue.Find("hint", 3), nullptr);
    EXPECT_EQ(catalogue.Find("hint", 3)->GetText("price"), "250");
    EXPECT_NE(catalogue.Find("heart", 0), nullptr); // every sibling is an item
    EXPECT_EQ(catalogue.Find("heart", 1), nullptr);
    EXPECT_EQ(catalogue.Find("error", 0), nullptr); // no value, not endless: never offered
    EXPECT_EQ(catalogue.Find("money", 0), nullptr);
    EXPECT_FALSE(catalogue.Load(pugi::xml_node()));
}

TEST(StoreCatalogue, EndlessReadsTheFirstLetter)
{
    for (const auto& [text, endless] : std::vector<std::pair<const char*, bool>>{
             {"Yes", true}, {"y", true}, {"1", true}, {"True", true}, {"no", false}, {"", false}}) {
        pugi::xml_document document;
        KCStoreCatalogue catalogue;
        catalogue.Load(
            ParseInto(document, std::string("<s><item name=\"x\" endless=\"") + text + "\"/></s>"));
        // The item has no value, so at a count of 100 the endless flag alone decides whether it is
        // found.
        EXPECT_EQ(catalogue.Find("x", 100) != nullptr, endless) << text;
    }
}

TEST(LeaderboardTable, KeepsTheFirstIdentifierOfARepeatedName)
{
    pugi::xml_document document;
    KCLeaderboardTable table;
    table.LoadFromNode(ParseInto(document, R"(<boards>
        <board name="Score" leaderboard_id="one"/>
        <board name="Score" leaderboard_id="two"/>
        <board name="NoId"/>
        <board leaderboard_id="no-name"/>
    </boards>)"));
    EXPECT_EQ(table.GetId("Score"), "one");
    EXPECT_EQ(table.GetId("NoId"), "");
    EXPECT_EQ(table.GetId("Time"), "");
    // The repeated name, the board without an identifier and the one without a name add no entry.
    EXPECT_EQ(table.GetEntries().size(), 1u);
}

} // namespace
} // namespace KAV
