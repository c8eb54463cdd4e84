// The shop with its goods, the offer wall, the trophy list and the award pop-up.

#include "tests/screens/LevelWindowsFixture.h"

#include "engine/gui/KCPages.h"
#include "engine/gui/KC_GUI_BUTTON5.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/services/G_TROPHY.h"
#include "game/screens/gcPagesItem_Shop.h"
#include "game/screens/gcPagesItem_Trophy.h"
#include "game/screens/gcWindow_Offerwall.h"
#include "game/screens/gcWindow_Shop.h"
#include "game/screens/gcWindow_Trophy.h"
#include "game/screens/gcWindow_TrophyGet.h"

namespace KAV::testing {
namespace {

// Builds one good for the shop page. The tests rely on these ids: 1 is the buy button, 3 the
// annotation with its default text, and 6 an image that starts hidden and appears when the good is
// unavailable.
std::string ShopItem(const std::string& type, bool gameplayOnly)
{
    return "<item type=\"" + type + "\"" + (gameplayOnly ? " gameplayonly=\"1\"" : "") +
           R"( size="100 100"><GUI>)"
           R"(<BUTTON5 ID="1" TEXTURE="win button.ppm"/>)"
           R"(<WLABEL ID="2" FONT="win font.xml" FONT_TEXTURE="win button.ppm" TEXT=""/>)"
           R"(<WLABEL ID="3" FONT="win font.xml" FONT_TEXTURE="win button.ppm" TEXT="default"/>)"
           R"(<WLABEL ID="4" FONT="win font.xml" FONT_TEXTURE="win button.ppm" TEXT=""/>)"
           R"(<IMAGE ID="5" TEXTURE="win button.ppm"/>)"
           R"(<IMAGE ID="6" TEXTURE="win button.ppm" VISIBLE="0"/>)"
           "</GUI></item>";
}

// Sets up a shop with four goods around the shared level fixture. Purchases show up in three
// places: the player's items and hearts, the money statistic, and the host's log, whose order of
// entries also matters.
class ShopTest : public LevelWindowsFixture {
protected:
    void SetUp() override
    {
        LevelWindowsFixture::SetUp();
        // The page file has to be written before the group is loaded, and the group loaded before
        // the shop is made, because the shop's layout refers to that page. The order of the goods
        // here fixes the indexes used by Good: 0 is the hint refill, 1 the heart slot, 2 the
        // hearts refill and 3 the error slot.
        files.Write("win/shop_pages.xml",
                    "<pages cols=\"4\" rows=\"1\">" + ShopItem("refill_hint", true) +
                        ShopItem("life", false) + ShopItem("life_refill", false) +
                        ShopItem("error", false) + "</pages>");
        ASSERT_NE(repository->LoadGroup("win"), kGroupEmpty);
        shop = Make<gcWindow_Shop>(
            "shop.xml", "GG_WINDOW_SHOP", "Shop",
            R"(<gPages file="win shop_pages.xml"/><GUI>)"
            R"(<BUTTON5 ID="1" TEXTURE="win button.ppm"/>)"
            R"(<WLABEL ID="2" FONT="win font.xml" FONT_TEXTURE="win button.ppm" TEXT=""/></GUI>)");
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->Grid().GetItemCount(), 4u);
        ASSERT_NE(MakeSimple("GP_Menu"), nullptr);
        // Makes changes to statistics reach the open shop, so a test can set the money and see the
        // goods follow without refreshing the shop itself.
        ReportStatisticChanges();
    }

    gcPagesItem_Shop& Good(size_t index) const
    {
        // The index has to name an existing shop good, since the result of the cast is
        // dereferenced directly.
        return *dynamic_cast<gcPagesItem_Shop*>(shop->Grid().GetItem(index));
    }
    KC_GUI_OBJECT* GoodWidget(size_t index, int32_t id) const
    {
        return Good(index).GetGuiRoot()->Node().FindChild(id);
    }
    void LoseHearts(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            ASSERT_TRUE(player->health.LoseHeart());
    }

    gcWindow_Shop* shop = nullptr;
};

TEST_F(ShopTest, AGoodIsBuyableWithEnoughMoneyAndAgainAfterAMoneyChange)
{
    player->statistic.SetInt("money", 40);
    OpenAndSettle("Shop");
    EXPECT_FALSE(Good(3).IsBuyable()) << "the error slot costs 50";
    // Passes the price of 50 while the shop is open. Both the good and the money label update from
    // the statistic change alone.
    player->statistic.SetInt("money", 60);
    EXPECT_TRUE(Good(3).IsBuyable());
    EXPECT_EQ(dynamic_cast<KC_GUI_WLABEL*>(shop->FindWidget(2))->Text(), L"60");
}

TEST_F(ShopTest, GoodsAreSoldOnlyWhereTheyHelp)
{
    struct Case {
        bool levelLoaded;
        bool hintsUsedUp;
        int32_t heartsLost;
        bool hint;
        bool refill;
    };
    // Without a level the hint refill is not sold even with the hints used up, but a lost heart
    // can be refilled. In a level with unused hints and full hearts neither helps. With hints used
    // up and hearts missing both are sold.
    const Case cases[] = {
        {false, true, 1, false, true},
        {true, false, 0, false, false},
        {true, true, 2, true, true},
    };
    for (const Case& c : cases) {
        host.levelLoaded = c.levelLoaded;
        host.hintsUsedUp = c.hintsUsedUp;
        // Puts back five hearts and drops their stamps, so the hearts lost in one case do not
        // carry over into the next.
        player->health.count = 5;
        player->health.stamps.clear();
        LoseHearts(c.heartsLost);
        shop->RefreshShop();
        EXPECT_EQ(Good(0).IsBuyable(), c.hint) << c.levelLoaded << c.hintsUsedUp;
        EXPECT_EQ(Good(2).IsBuyable(), c.refill) << c.heartsLost;
        EXPECT_TRUE(Good(1).IsBuyable());
    }
}

TEST_F(ShopTest, AGoodThePlayerCannotBuyAnyMoreIsMarkedUnavailable)
{
    // At six slots the player can buy no further one. The mark takes the place of the buy button,
    // the price is emptied and the annotation falls back to the layout's default text.
    player->SetItemCount("life", 6);
    shop->RefreshShop();
    EXPECT_FALSE(Good(1).IsAvailable());
    EXPECT_EQ(Good(1).State(), gcPagesItem_Shop::kUnavailable);
    EXPECT_TRUE(GoodWidget(1, 6)->IsVisible());
    EXPECT_FALSE(GoodWidget(1, 1)->IsVisible());
    EXPECT_EQ(Good(1).PriceText(), "");
    EXPECT_EQ(Good(1).Annotation(), L"default");
    EXPECT_FALSE(Good(1).IsBuyable());
}

TEST_F(ShopTest, BuyingSetsTheCountRunsTheCommandTakesTheMoneyAndSaves)
{
    host.levelLoaded = true;
    shop->Buy(*host.FindStoreItemForPlayer("error"));
    EXPECT_EQ(player->GetItemCount("error"), 4);
    EXPECT_EQ(player->GetStatistic("money"), 950);
    // The gameplay command runs before the save. The purchase sets the error count to 4 and takes
    // 50, leaving 950.
    EXPECT_EQ(host.log, (std::vector<std::string>{"gameplay::buy::error", "Save"}));
}

TEST_F(ShopTest, WithoutEnoughMoneyNothingIsBought)
{
    // 20 is below the price of 50. The empty log shows that neither the command nor a save ran.
    player->statistic.SetInt("money", 20);
    shop->Buy(*host.FindStoreItemForPlayer("error"));
    EXPECT_EQ(player->GetItemCount("error"), 0);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(ShopTest, BoughtHeartsComeBackAtOnce)
{
    // Leaves two hearts of five. One purchase restores the three missing ones and has to clear
    // their stamps too; leftover stamps would stand for hearts that are no longer missing.
    LoseHearts(3);
    shop->Buy(*host.FindStoreItemForPlayer("life_refill"));
    EXPECT_EQ(player->health.count, 5);
    EXPECT_TRUE(player->health.stamps.empty());
    EXPECT_EQ(player->GetStatistic("money"), 850);
    EXPECT_TRUE(host.Logged("gameplay::buy::life_refill"));
}

TEST_F(ShopTest, ABoughtHeartSlotIsFilledAndEarnsTheLivesTrophy)
{
    pugi::xml_document document;
    // The trophy asks for at least 6, the slot count reached by buying one more slot on top of
    // five.
    ASSERT_TRUE(document.load_string(
        R"(<trophies><trophy name="achievements_txt_lives01_buy_name" desc="d" bonus="30">)"
        R"(<condition value_type="int" value="6" operator="&gt;="/></trophy></trophies>)"));
    ASSERT_TRUE(trophies.ReadTrophies(document.document_element()));
    LoseHearts(1);
    // Starts from four hearts of five. Afterwards there are six of six, so the purchase fills the
    // heart that was missing as well as the new slot.
    shop->Buy(*host.FindStoreItemForPlayer("life"));
    EXPECT_EQ(player->GetItemCount("life"), 6);
    EXPECT_EQ(player->health.count, 6);
    EXPECT_EQ(player->GetStatistic("money"), 700);
    // The award comes before the save, so the saved record can include what the trophy changed.
    EXPECT_EQ(host.log, (std::vector<std::string>{"gameplay::buy::life",
                                                   "Award:achievements_txt_lives01_buy_name",
                                                   "Save"}));
}

TEST_F(ShopTest, AClickOnABuyButtonBuys)
{
    OpenAndSettle("Shop");
    // Passes the good itself, as the grid does for a click, and ends in the same purchase as
    // calling Buy for the error slot.
    shop->OnItemClicked(&Good(3));
    EXPECT_EQ(player->GetItemCount("error"), 4);
}

TEST_F(ShopTest, ClosingOverALevelResumesItUnlessThePauseMenuIsOpen)
{
    struct Case {
        bool menuOpen;
        bool resumed;
    };
    // The case with the pause menu has to come last, because the menu is not closed again and
    // would still be open in a following case.
    const Case cases[] = {{false, true}, {true, false}};
    host.levelLoaded = true;
    for (const Case& c : cases) {
        host.log.clear();
        events.ids.clear();
        // Gives the player a hint refill to hold, so the zero checked after closing shows that the
        // shop removes it, whether or not the level resumes.
        player->SetItemCount("refill_hint", 1);
        if (c.menuOpen)
            OpenAndSettle("GP_Menu");
        OpenAndSettle("Shop");
        shop->OnButton(1);
        Settle();
        // With the pause menu still open beneath the shop, the level has to stay paused, so
        // neither the resume command nor event 27 is sent.
        EXPECT_EQ(host.Logged("gameplay::resume"), c.resumed) << c.menuOpen;
        EXPECT_EQ(events.ids, c.resumed ? (std::vector<int>{25, 26, 27}) : (std::vector<int>{25, 26}));
        EXPECT_EQ(player->GetItemCount("refill_hint"), 0);
    }
}

TEST_F(ShopTest, ClosingOutsideALevelSendsNoResume)
{
    OpenAndSettle("Shop");
    shop->OnButton(1);
    Settle();
    // The pause command is sent on opening even though no level is loaded; only the resume depends
    // on a level.
    EXPECT_EQ(host.log, std::vector<std::string>{"gameplay::pause"});
    EXPECT_EQ(events.ids, (std::vector<int>{25, 26}));
}

TEST_F(ShopTest, AnInappGoodWithoutItsProductKeepsItsPriceAndCannotBeBought)
{
    edition.SetText("inapp", "test");
    // The catalogue's hearts refill names a product the purchase service does not have.
    const_cast<KCStoreItem*>(host.FindStoreItemForPlayer("life_refill"))->SetText("inapp", "nosuch");
    // Makes the hearts refill useful, so that the missing product is what blocks the sale and not
    // full hearts.
    LoseHearts(1);
    shop->RefreshShop();
    EXPECT_EQ(Good(2).PriceText(), "150");
    EXPECT_EQ(Good(2).State(), gcPagesItem_Shop::kLoading);
    EXPECT_FALSE(Good(2).IsBuyable());
    // Calling Buy directly is refused as well: the player keeps the 5 - 1 = 4 hearts.
    shop->Buy(*host.FindStoreItemForPlayer("life_refill"));
    EXPECT_EQ(player->health.count, 4);
}

TEST(OfferwallTest, TheNewestOfferPlaysFirst)
{
    gcWindow_Offerwall wall;
    // Offers are taken from the end: after adding 2 and 5, the first press plays 5 and leaves 2,
    // and the second plays 2. The third press finds no offer and has to do nothing.
    wall.AddOffer(2);
    wall.AddOffer(5);
    wall.OnButton(gcWindow_Offerwall::kWatchId);
    EXPECT_EQ(wall.PendingOffers(), std::vector<int32_t>{2});
    wall.OnButton(gcWindow_Offerwall::kWatchId);
    wall.OnButton(gcWindow_Offerwall::kWatchId);
    EXPECT_TRUE(wall.PendingOffers().empty());
}

// Two trophies that unlock on a true value. Their different bonuses, 50 and 20, let a test tell
// from the bonus label which one is shown.
constexpr const char* kTrophies =
    R"(<trophies>)"
    R"(<trophy name="t_one" desc="t_one_desc" image_open="win line.ppm" image_close="win button.ppm" bonus="50">)"
    R"(<condition value_type="bool" value="true" operator="=="/></trophy>)"
    R"(<trophy name="t_two" desc="t_two_desc" image_open="win line.ppm" image_close="win button.ppm" bonus="20">)"
    R"(<condition value_type="bool" value="true" operator="=="/></trophy></trophies>)";

// Sets up the trophy list and the award pop-up over the same trophy service, so an unlock made
// there can be seen in the list.
class TrophyWindowsTest : public LevelWindowsFixture {
protected:
    void SetUp() override
    {
        LevelWindowsFixture::SetUp();
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(kTrophies));
        ASSERT_TRUE(trophies.ReadTrophies(document.document_element()));
        const std::string item =
            R"(<GUI><IMAGE ID="0" TEXTURE="win button.ppm"/><IMAGE ID="1" TEXTURE="win button.ppm"/>)"
            R"(<WLABEL ID="2" FONT="win font.xml" FONT_TEXTURE="win button.ppm" TEXT=""/>)"
            R"(<WLABEL ID="3" FONT="win font.xml" FONT_TEXTURE="win button.ppm" TEXT=""/>)"
            R"(<WLABEL ID="4" FONT="win font.xml" FONT_TEXTURE="win button.ppm" TEXT=""/></GUI>)";
        // The second item names a trophy that is not among those read, which covers an item with
        // nothing to describe. The file has to exist before the group is loaded for the list.
        files.Write("win/trophy_pages.xml",
                    R"(<pages cols="2" rows="1"><item size="50 50">)" + item +
                        R"(<property><param key="trophy" value="t_one"/></property></item>)"
                        R"(<item size="50 50">)" + item +
                        R"(<property><param key="trophy" value="gone"/></property></item></pages>)");
        ASSERT_NE(repository->LoadGroup("win"), kGroupEmpty);
        list = Make<gcWindow_Trophy>("trophy.xml", "GG_WINDOW_TROPHY", "Trophy",
                                     R"(<pages file="win trophy_pages.xml"/><GUI/>)");
        ASSERT_NE(list, nullptr);
        ASSERT_NE(MakeSimple("Trophy_Title"), nullptr);
        // The label's text is a format: the pop-up puts the bonus in place of %d when it shows a
        // trophy.
        award = Make<gcWindow_TrophyGet>(
            "get.xml", "GG_WINDOW_TROPHY_GET", "Trophy_Get",
            R"(<GUI><BUTTON5 ID="1" TEXTURE="win button.ppm"/><IMAGE ID="2" TEXTURE="win button.ppm"/>)"
            R"(<WLABEL ID="3" FONT="win font.xml" FONT_TEXTURE="win button.ppm" TEXT="+%d"/></GUI>)");
        ASSERT_NE(award, nullptr);
    }

    // False means either hidden or absent, so a check for false does not prove that the widget
    // exists.
    bool ItemShows(size_t index, int32_t id) const
    {
        const KCPagesItem* item = list->Grid().GetItem(index);
        const KC_GUI_OBJECT* widget = item->GetGuiRoot()->Node().FindChild(id);
        return widget && widget->IsVisible();
    }
    std::wstring Bonus() const
    {
        return dynamic_cast<KC_GUI_WLABEL*>(award->FindWidget(3))->Text();
    }

    gcWindow_Trophy* list = nullptr;
    gcWindow_TrophyGet* award = nullptr;
};

TEST_F(TrophyWindowsTest, ItemsFollowUnlocksAtOnce)
{
    OpenAndSettle("Trophy");
    EXPECT_TRUE(IsOpen("Trophy_Title"));
    EXPECT_TRUE(ItemShows(0, 0));
    EXPECT_FALSE(ItemShows(0, 1));
    EXPECT_EQ(dynamic_cast<KC_GUI_WLABEL*>(
                  list->Grid().GetItem(0)->GetGuiRoot()->Node().FindChild(4))
                  ->Text(),
              L"50");
    // The true value meets the condition and unlocks the trophy while the list is open. The item
    // swaps image 0 for image 1 with no refresh call from the test.
    ASSERT_TRUE(trophies.Check("t_one", KS_TROPHY_VALUE::Bool("", true)));
    EXPECT_TRUE(ItemShows(0, 1));
    EXPECT_FALSE(ItemShows(0, 0));
    // The item naming no trophy keeps its description as it was.
    EXPECT_TRUE(ItemShows(1, 0));
    EXPECT_TRUE(ItemShows(1, 1));
}

TEST_F(TrophyWindowsTest, TheAwardShowsTheNewestTrophyWithItsBonus)
{
    // Trophies wait in a stack: t_two was added last and is shown first, and the null is ignored.
    // Showing one removes it, so one is left pending, and it appears at the next opening.
    award->AddTrophyToShow(trophies.Find("t_one"));
    award->AddTrophyToShow(trophies.Find("t_two"));
    award->AddTrophyToShow(nullptr);
    OpenAndSettle("Trophy_Get");
    EXPECT_EQ(award->Title(), L"t_two");
    EXPECT_EQ(Bonus(), L"+20");
    ASSERT_EQ(award->Pending().size(), 1u);
    award->OnButton(1);
    Settle();
    OpenAndSettle("Trophy_Get");
    EXPECT_EQ(award->Title(), L"t_one");
    EXPECT_EQ(Bonus(), L"+50");
    EXPECT_TRUE(award->Pending().empty());
}

TEST_F(TrophyWindowsTest, OnlyALevelThatRanIsResumed)
{
    struct Case {
        bool levelLoaded;
        bool levelPaused;
        bool resumed;
    };
    // A level that was already paused when the award appeared has to stay paused after it closes.
    // Only the first case, loaded and running, is resumed.
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        host.log.clear();
        host.levelLoaded = c.levelLoaded;
        host.levelPaused = c.levelPaused;
        // Showing a trophy uses it up, so each case needs its own.
        award->AddTrophyToShow(trophies.Find("t_one"));
        OpenAndSettle("Trophy_Get");
        award->OnButton(1);
        Settle();
        EXPECT_FALSE(IsOpen("Trophy_Get"));
        EXPECT_EQ(host.Logged("gameplay::resume"), c.resumed)
            << c.levelLoaded << " " << c.levelPaused;
    }
}

TEST_F(TrophyWindowsTest, ShowingWithNothingPendingChangesNothing)
{
    OpenAndSettle("Trophy_Get");
    EXPECT_EQ(award->Title(), L"");
    // The format text stays unfilled because there is no bonus to put in it. The empty log shows
    // that no pause was sent either.
    EXPECT_EQ(Bonus(), L"+%d");
    EXPECT_TRUE(host.log.empty());
}

} // namespace
} // namespace KAV::testing
