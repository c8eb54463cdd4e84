/*
 * Drives a loaded game object through its purchase, ad currency and trophy entry points, then
 * checks the current player, the packs, the open windows and the saved players.xml. A product
 * reaches the game either by name through OnBuy or through the fixture's own purchase manager,
 * which has the game as its delegate. The trophy tests raise the player's money_max statistic and
 * call CheckAchievements, which unlocks trophies, pays their bonuses and announces them to the
 * window named Trophy_Get. Load has to come first in a test, since the helpers look up windows,
 * trophies and packs that it brings in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindow_Confirm.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/core/StringUtils.h"
#include "engine/services/G_TROPHY.h"
#include "engine/services/KCPack.h"
#include "engine/services/KC_IGP_MANAGER.h"
#include "engine/services/KCStoreItem.h"
#include "engine/services/KC_IGP_WRAPPER_TEST.h"
#include "game/screens/gcTrophyAnnouncer.h"
#include "game/screens/gcWindow_Players.h"
#include "game/screens/gcWindow_Shop.h"
#include "engine/gui/KCWindow_Simple.h"
#include "tests/shell/GameFixture.h"

namespace KAV {
namespace {

// The trophy window as the game sees it: it keeps what it is handed.
class AnnouncerWindow : public KCWindow_Simple, public gcTrophyAnnouncer {
public:
    // Names are stored in the order of the calls, so a test can compare both which trophies were
    // announced and in what sequence.
    void AddTrophyToShow(G_TROPHY* trophy) override { shown.push_back(trophy->name); }
    std::vector<std::string> shown;
};

class GamePurchasesTest : public testing::GameFixture {
protected:
    // g_frameDelta is set again before each Update, so at the default of 0.1 s a call of
    // Frames(19) stands for 1.9 s of game time.
    void Frames(int count, float seconds = 0.1f)
    {
        for (int frame = 0; frame < count; ++frame) {
            g_frameDelta = seconds;
            (void)game->Update();
        }
    }
    // The in-app edition over a purchase service of the test's own.
    void UsePurchases(const char* products)
    {
        config.edition.SetText("inapp", "data/share/main/other inapp.xml");
        ASSERT_TRUE(game->LoadPurchaseEffect());
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(products));
        // The link goes both ways: the game starts purchases through the manager, and the manager
        // reports their outcome to the game as its delegate. Both ends are set before the products
        // are loaded.
        game->SetPurchaseManager(&purchases);
        purchases.SetDelegate(game);
        ASSERT_TRUE(purchases.Load(document.document_element(), "", nullptr));
    }
    // The name has to be one that UsePurchases loaded, because the result is a reference and needs
    // a product behind it.
    KS_IGP_PRODUCT& Product(const char* name)
    {
        KS_IGP_PRODUCT* product = purchases.FindByName(name);
        EXPECT_NE(product, nullptr);
        return *product;
    }
    AnnouncerWindow& AddAnnouncer()
    {
        // The recorder stands in for the shipped award window, which keeps its own list.
        if (KCWindow* shipped = windows().FindWindow("Trophy_Get"))
            shipped->SetName("Trophy_Get_Shipped");
        auto window = std::make_unique<AnnouncerWindow>();
        window->SetName("Trophy_Get");
        // Ownership moves to the window manager, so the returned reference holds only as long as
        // that manager keeps the window. The cast back is valid because the adopted window was
        // created here as an AnnouncerWindow.
        return *static_cast<AnnouncerWindow*>(windows().Adopt(std::move(window)));
    }
    G_TROPHY& Trophy(const std::string& name)
    {
        G_TROPHY* trophy = services().trophyManager.Find(name);
        EXPECT_NE(trophy, nullptr) << name;
        return *trophy;
    }

    // A value of players.xml, by XPath; empty when it holds none.
    std::string Saved(const std::string& path) const
    {
        // The file is parsed afresh on each call, so the answer shows what the game has written up
        // to this moment and not what it holds in memory. The path must end in an attribute, as in
        // @count; one that ends on an element gives an empty string as well.
        pugi::xml_document saved;
        if (!saved.load_string(user.Read("share/KavGames/Nonograms/players.xml").c_str()))
            return {};
        return saved.select_node(path.c_str()).attribute().value();
    }
    // Looks for the player called Tester, the name AddPlayer gives when none is passed, so it does
    // not suit tests that name their players.
    std::string SavedMoney() const
    {
        return Saved("//player[@name='Tester']/statistic/param[@key='money']/@value");
    }

    // A member and not a local of UsePurchases, because the game is handed its address and goes on
    // using it after that helper returns.
    KC_IGP_MANAGER purchases;
};

// --- applying a product ------------------------------------------------------------------------

TEST_F(GamePurchasesTest, EachProductKindChangesWhatItSells)
{
    Load();
    gcPlayer& player = AddPlayer();
    int64_t now = 1000000;
    // The clock stands still for the whole test, so a heart that comes back comes from a purchase
    // and not from time passing.
    player.health.clock = [&now] { return now; };
    const int32_t money = player.GetStatistic("money");

    // Hearts lost, then the refill brings every slot back.
    ASSERT_TRUE(player.health.LoseHeart());
    ASSERT_TRUE(player.health.LoseHeart());
    game->OnBuy("life_refill");
    EXPECT_EQ(player.health.count, 5);
    EXPECT_TRUE(player.health.stamps.empty());

    // More slots: the store's offer for 5 slots is 6, all filled; the trophy for it follows.
    game->OnBuy("life_plus");
    EXPECT_EQ(player.GetItemCount("life"), 6);
    EXPECT_EQ(player.health.count, 6);
    EXPECT_TRUE(Trophy("achievements_txt_lives01_buy_name").unlocked);
    // OnBuy takes no in-game money for the product; the trophy's bonus is the only change to the
    // balance.
    EXPECT_EQ(player.GetStatistic("money"), money + Trophy("achievements_txt_lives01_buy_name").bonus);

    // Errors: the offer for 3 is 4.
    game->OnBuy("error_plus");
    EXPECT_EQ(player.GetItemCount("error"), 4);

    // A second chance gives a heart back.
    ASSERT_TRUE(player.health.LoseHeart());
    // The count goes from 6 to 5 with the lost heart and back to 6 here, one heart and not a full
    // refill by rule.
    game->OnBuy("second_chance");
    EXPECT_EQ(player.health.count, 6);

    // Unknown names and no last purchase change nothing.
    const gcPlayer before = player;
    game->OnBuy("nonsense");
    game->OnBuy("");
    // Without an argument OnBuy falls back on the last purchase. The calls above passed names
    // directly and went through no purchase, so there is none to apply.
    game->OnBuy();
    EXPECT_EQ(player.GetItemCount("life"), before.GetItemCount("life"));
    EXPECT_EQ(player.health.count, before.health.count);
}

TEST_F(GamePurchasesTest, TheGoodsOfAnAnsweredPurchaseAreSavedAtOnce)
{
    Load();
    AddPlayer();
    // No frame runs and no window is answered between this call and the read of the file, so the
    // save has to happen inside OnBuy.
    game->OnBuy("error_plus");
    EXPECT_EQ(Saved("//player[@name='Tester']/playeritems/item[@name='error']/@count"), "4");
}

TEST_F(GamePurchasesTest, APackProductUnlocksThePacksThatNameIt)
{
    Load();
    AddPlayer();
    const auto& packs = services().packManager.GetPackList(KCPackManager::kPackList);
    KCPack& pack = *packs.at(2);
    // A pack is tied to its product by the inapp property alone, so giving the third pack this
    // text is enough for OnBuy to find it.
    pack.properties.SetText("inapp", "pack_third");
    pack.properties.SetBool("is_lock", true);
    game->OnBuy("pack_third");
    EXPECT_FALSE(pack.GetBool("is_lock"));
    // Unlocked and open are separate states: the purchase lifts the lock, but without the
    // edition's unlock_pack_immediately the pack is still not open.
    EXPECT_FALSE(pack.GetBool("is_open"));

    config.edition.SetBool("unlock_pack_immediately", true);
    pack.properties.SetBool("is_lock", true);
    game->OnBuy("pack_third");
    EXPECT_FALSE(pack.GetBool("is_lock"));
    EXPECT_TRUE(pack.GetBool("is_open"));
    // With the immediate setting the first level opens along with the pack, so there is something
    // to play in it at once.
    EXPECT_TRUE(pack.GetLevels().front()->GetBool("is_open"));
    // The next pack does not name the product, so its lock must still be what it was by default.
    EXPECT_TRUE(packs.at(3)->GetBool("is_lock") == packs.at(3)->DefaultLock());
}

TEST_F(GamePurchasesTest, ABuyWithoutAPlayerDoesNothing)
{
    Load();
    // These calls need only return: with no current player there are no hearts or items to change.
    for (const char* name : {"life_refill", "life_plus", "error_plus", "second_chance"})
        game->OnBuy(name);
    // The offer depends on how many slots the player already has, so without a player there is
    // none and the result is null.
    EXPECT_EQ(game->FindStoreItemForPlayer("life"), nullptr);
}

// --- the purchase flow -----------------------------------------------------------------------

TEST_F(GamePurchasesTest, APurchaseFreezesTheGameThenTheSuccessWindowHandsTheGoodsOver)
{
    Load();
    gcPlayer& player = AddPlayer();
    UsePurchases("<inapp><item name=\"life_refill\" product_id=\"refill\" type=\"C\"/></inapp>");
    ASSERT_TRUE(game->HasProduct("life_refill"));
    EXPECT_EQ(game->ProductPrice("life_refill"), L"TEST");
    ASSERT_TRUE(player.health.LoseHeart());

    // True means only that the request has begun; the result arrives in a later Update.
    ASSERT_TRUE(game->Purchase("life_refill"));
    EXPECT_TRUE(game->IsPurchaseInProgress());
    // The answer takes about 2 s: after 19 frames (1.9 s) the game still waits, and after 2 more
    // (2.1 s) it has been told.
    Frames(19);
    EXPECT_TRUE(game->IsPurchaseInProgress());
    Frames(2);
    EXPECT_FALSE(game->IsPurchaseInProgress());
    EXPECT_EQ(game->LastPurchase(), &Product("life_refill"));
    EXPECT_TRUE(player.inapp_bought);
    ASSERT_TRUE(IsOpen("purchase_success"));
    EXPECT_FALSE(IsOpen("purchase_fail"));
    EXPECT_EQ(player.health.count, 4); // not before the answer

    auto* success = dynamic_cast<KCWindow_Confirm*>(windows().FindOpenWindow("purchase_success"));
    // The player's Yes is what applies the remembered purchase, taking the hearts from 4 to 5.
    success->OnButton(KCWindow_Confirm::kYesId);
    EXPECT_EQ(player.health.count, 5);
}

TEST_F(GamePurchasesTest, WithoutTheSuccessWindowThePurchaseIsAppliedAtOnce)
{
    Load();
    gcPlayer& player = AddPlayer();
    // The windows go after Load has created them, so the game finds no purchase_success to open
    // and cannot wait for an answer.
    windows().DestroyAllWindows();
    UsePurchases("<inapp><item name=\"life_refill\" product_id=\"refill\"/></inapp>");
    ASSERT_TRUE(player.health.LoseHeart());
    // The delegate calls are made by hand in the order started, succeeded, finished. The product
    // comes with the second call, which is why the closing one can pass null and still count as a
    // success.
    game->OnPurchaseStarted();
    game->OnPurchaseSucceeded(&Product("life_refill"));
    game->OnPurchaseFinished(nullptr, true);
    EXPECT_EQ(player.health.count, 5);
}

TEST_F(GamePurchasesTest, AFailedPurchaseShowsTheFailureWindow)
{
    Load();
    AddPlayer();
    UsePurchases("<inapp><item name=\"second_chance\" product_id=\"chance\"/></inapp>");
    // A failure skips the succeeded call: finished arrives with false, which must still end the
    // waiting state.
    game->OnPurchaseStarted();
    game->OnPurchaseFinished(&Product("second_chance"), false);
    EXPECT_FALSE(game->IsPurchaseInProgress());
    EXPECT_TRUE(IsOpen("purchase_fail"));
}

// --- currency from the ad networks -----------------------------------------------------------

TEST_F(GamePurchasesTest, EarnedCurrencyIsTakenOnlyWithinItsBounds)
{
    Load();
    game->OnCurrencyEarned(10, 0); // no player: nothing, no crash
    gcPlayer& player = AddPlayer();
    const int32_t money = player.GetStatistic("money");
    struct Case {
        int amount;
        int32_t gained;
    };
    // The accepted range is 1 to 10000 inclusive; anything outside it is dropped whole, not
    // clamped. The largest int is among the cases because adding it to a balance above zero would
    // overflow. The cases share one player, so the balance is read again before each.
    for (const Case& test : {Case{0, 0}, Case{-5, 0}, Case{1, 1}, Case{10000, 10000},
                             Case{10001, 0}, Case{2147483647, 0}}) {
        const int32_t before = player.GetStatistic("money");
        game->OnCurrencyEarned(test.amount, 0);
        EXPECT_EQ(player.GetStatistic("money") - before, test.gained) << test.amount;
    }
    // Only 1 and 10000 were accepted, which together make 10001.
    EXPECT_EQ(player.GetStatistic("money"), money + 10001);
    EXPECT_TRUE(user.Exists("share/KavGames/Nonograms/players.xml"));
}

// --- trophies ----------------------------------------------------------------------------------

TEST_F(GamePurchasesTest, TwoCurrencyThresholdsInOneWinAreBothAwardedAndAnnounced)
{
    Load();
    gcPlayer& player = AddPlayer();
    AnnouncerWindow& announcer = AddAnnouncer();
    // The currency trophies are judged by money_max and not by the current balance. 2500 reaches
    // the first two thresholds but not the third, so one check has two awards to make.
    player.statistic.SetInt("money_max", 2500);
    const int32_t money = player.GetStatistic("money");
    game->CheckAchievements();
    EXPECT_TRUE(Trophy("achievements_txt_currency01_name").unlocked);
    EXPECT_TRUE(Trophy("achievements_txt_currency02_name").unlocked);
    EXPECT_FALSE(Trophy("achievements_txt_currency03_name").unlocked);
    EXPECT_EQ(announcer.shown, (std::vector<std::string>{"achievements_txt_currency01_name",
                                                         "achievements_txt_currency02_name"}));
    EXPECT_EQ(player.GetStatistic("money"), money +
                                                Trophy("achievements_txt_currency01_name").bonus +
                                                Trophy("achievements_txt_currency02_name").bonus);
    EXPECT_TRUE(IsOpen("Trophy_Get"));
}

TEST_F(GamePurchasesTest, AnAwardedBonusIsSavedAtOnce)
{
    Load();
    gcPlayer& player = AddPlayer();
    player.statistic.SetInt("money_max", 600);
    const int32_t money = player.GetStatistic("money");
    game->CheckAchievements();
    ASSERT_TRUE(Trophy("achievements_txt_currency01_name").unlocked);
    // The file is read right after the check, with no frame in between, so the bonus must be paid
    // before the save and both must happen inside CheckAchievements.
    EXPECT_EQ(SavedMoney(), std::to_string(money + Trophy("achievements_txt_currency01_name").bonus));
}

TEST_F(GamePurchasesTest, AWinsTrophyIsPaidAndSavedWhenTheGameEndsBeforeTheSweepDoes)
{
    Load();
    gcPlayer& player = AddPlayer();
    player.statistic.SetInt("money_max", 600);
    // Won before, so that the quick win brings only the coins' trophy.
    Trophy("achievements_txt_intime01_name").unlocked = true;
    ASSERT_TRUE(game->StartLevel("pack02.001"));
    game->Gameplay().Finish(true);
    // Taken after Finish, so whatever the win itself pays is already included and only the
    // trophy's bonus is still to come.
    const int32_t money = player.GetStatistic("money");
    ASSERT_FALSE(Trophy("achievements_txt_currency01_name").unlocked) << "the sweep runs first";
    const int32_t bonus = Trophy("achievements_txt_currency01_name").bonus;
    // The award is still pending here, so the shutdown has to complete it and save before the game
    // goes. The bonus was copied out beforehand, and from here on the test asks only the file.
    AppShutdown(config);
    EXPECT_EQ(SavedMoney(), std::to_string(money + bonus));
}

TEST_F(GamePurchasesTest, TheSixthHeartSlotBoughtWithMoneyKeepsItsTrophyBonus)
{
    Load();
    gcPlayer& player = AddPlayer();
    player.statistic.SetInt("money", 1000);
    player.statistic.SetInt("money_max", 1000);
    auto* shop = dynamic_cast<gcWindow_Shop*>(windows().FindWindow("Shop"));
    ASSERT_NE(shop, nullptr);
    // The offer is looked up before buying, since it follows the player's slot count: at 5 slots
    // it is the item for the sixth.
    const KCStoreItem* slot = game->FindStoreItemForPlayer("life");
    ASSERT_NE(slot, nullptr);
    const int32_t price = AsciiToInt(slot->GetText("price"));
    // The order inside Buy matters: the price comes off first, then the bonus is added to what is
    // left. With 1000 to start, a result of 730 means the price is 270 more than the bonus. A
    // bonus added before the price would have lifted money_max above 1000, and one overwritten by
    // the new balance would be missing from the sum.
    shop->Buy(*slot);
    EXPECT_EQ(player.GetItemCount("life"), 6);
    const G_TROPHY& trophy = Trophy("achievements_txt_lives01_buy_name");
    ASSERT_TRUE(trophy.unlocked);
    EXPECT_EQ(player.GetStatistic("money"), 1000 - price + trophy.bonus);
    EXPECT_EQ(player.GetStatistic("money"), 730) << "the shipped price and bonus";
    EXPECT_EQ(player.GetStatistic("money_max"), 1000) << "the bonus came on the money left";
    EXPECT_EQ(SavedMoney(), "730");
}

TEST_F(GamePurchasesTest, ANewPlayerUnderADeletedPlayersNameStartsWithEveryTrophyLocked)
{
    Load();
    gcPlayer& first = AddPlayer(L"Anna");
    first.statistic.SetInt("money_max", 600);
    game->CheckAchievements();
    ASSERT_TRUE(Trophy("achievements_txt_currency01_name").unlocked);
    auto* list = dynamic_cast<gcWindow_Players*>(windows().FindWindow("Players"));
    ASSERT_NE(list, nullptr);
    // The deletion ends the life of the first player, so its reference is not used again below.
    list->DeletePlayer(L"Anna");
    ASSERT_EQ(services().playerManager.FindPlayer(L"Anna"), nullptr);

    // Trophy state is recomputed when the player's name changes, so the deletion has to make the
    // game forget the old name. Otherwise this player would inherit an unlocked trophy and never
    // be paid for it.
    gcPlayer& again = AddPlayer(L"Anna");
    for (const auto& trophy : services().trophyManager.GetTrophies())
        EXPECT_FALSE(trophy->unlocked) << trophy->name;
    const int32_t money = again.GetStatistic("money");
    again.statistic.SetInt("money_max", 600);
    game->CheckAchievements();
    EXPECT_TRUE(Trophy("achievements_txt_currency01_name").unlocked);
    EXPECT_EQ(again.GetStatistic("money"), money + Trophy("achievements_txt_currency01_name").bonus)
        << "paid when it is earned";
}

TEST_F(GamePurchasesTest, TheLastOtherTrophyBringsTheAllTrophiesOneInTheSameAward)
{
    Load();
    gcPlayer& player = AddPlayer();
    AnnouncerWindow& announcer = AddAnnouncer();
    // The flags are set directly, so these trophies pay and announce nothing. Only the third
    // currency trophy and the one for all trophies are left to win.
    for (const auto& trophy : services().trophyManager.GetTrophies())
        if (trophy->name != "achievements_txt_currency03_name" &&
            trophy->name != gcGame::kAllTrophies)
            trophy->unlocked = true;
    player.statistic.SetInt("money_max", 6000);
    game->CheckAchievements();
    EXPECT_TRUE(Trophy(gcGame::kAllTrophies).unlocked);
    // The trophy that completes the set is announced first, and the one for the whole set follows
    // within the same check.
    EXPECT_EQ(announcer.shown, (std::vector<std::string>{"achievements_txt_currency03_name",
                                                         gcGame::kAllTrophies}));
}

TEST_F(GamePurchasesTest, FinishedTutorialsEarnTheTrainingTrophyAfterAWin)
{
    Load();
    gcPlayer& player = AddPlayer();
    // One star on each level of the tutorial packs is enough for the tutorials to count as
    // finished.
    for (const auto& pack : services().packManager.GetPackList(KCPackManager::kTutorialList))
        for (const auto& level : pack->GetLevels())
            level->properties.SetInt("stars", 1);
    game->CheckAchievements();
    EXPECT_TRUE(Trophy("achievements_txt_training01_name").unlocked);
    EXPECT_TRUE(player.passed_tutorial);
}

TEST_F(GamePurchasesTest, TrophiesAreRecomputedOncePerPlayerName)
{
    Load();
    gcPlayer& first = AddPlayer(L"First");
    first.statistic.SetInt("money_max", 600);
    gcPlayer* second = game->CreatePlayer(L"Second");
    ASSERT_NE(second, nullptr);
    G_TROPHY& currency = Trophy("achievements_txt_currency01_name");
    KCPlayerManager& players = services().playerManager;

    // The trophy list is shared by all players and shows the state of the current one. First is
    // already current, so Second is chosen first to make the next selection a real change of name.
    ASSERT_TRUE(players.SelectPlayer(*second));
    ASSERT_TRUE(players.SelectPlayer(first));
    EXPECT_TRUE(currency.unlocked);
    // Locking it by hand is a probe: a recomputation for First, whose money_max is 600, would
    // unlock it again.
    currency.unlocked = false;
    ASSERT_TRUE(players.SelectPlayer(first));
    EXPECT_FALSE(currency.unlocked) << "the same player again is not recomputed";
    ASSERT_TRUE(players.SelectPlayer(*second));
    EXPECT_FALSE(currency.unlocked);
    ASSERT_TRUE(players.SelectPlayer(first));
    EXPECT_TRUE(currency.unlocked);
}

TEST_F(GamePurchasesTest, NewPlayersAreTemplateCopiesAndNamesAreUnique)
{
    Load();
    gcPlayer& player = AddPlayer(L"Ann");
    EXPECT_EQ(services().playerManager.GetCurrentPlayer(), &player);
    EXPECT_EQ(player.GetItemCount("life"), 5);
    // A name already taken gives null and creates no player.
    EXPECT_EQ(game->CreatePlayer(L"Ann"), nullptr);
    gcPlayer* other = game->CreatePlayer(L"Bob");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(services().playerManager.GetCurrentPlayer(), &player) << "only the first is chosen";
}

TEST_F(GamePurchasesTest, ALostLevelTakesAHeartOutsideTheTutorialAndSaves)
{
    Load();
    gcPlayer& player = AddPlayer();
    ASSERT_TRUE(game->StartLevel("tutorial01.001"));
    game->LoseHeart();
    EXPECT_EQ(player.health.count, 5);
    ASSERT_TRUE(game->StartLevel("pack02.001"));
    game->LoseHeart();
    EXPECT_EQ(player.health.count, 4);
    EXPECT_TRUE(user.Exists("share/KavGames/Nonograms/players.xml"));
    // With hearts switched off in the edition, even a level outside the tutorial costs nothing, so
    // the count stays at 4.
    config.edition.SetBool("heart", false);
    game->LoseHeart();
    EXPECT_EQ(player.health.count, 4);
}

} // namespace
} // namespace KAV
