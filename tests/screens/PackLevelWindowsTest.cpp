/*
 * Drives the pack list and the level list through a menu fixture and checks what a player would
 * see and what the game is told. A test sets flags on packs, levels or the player, shows a list
 * through the host, and calls the window's click handler directly. Results are read from widget
 * visibility and label texts, from the names of open windows, and from the log of calls the host
 * keeps. Much of the work finishes only in later frames, so Settle stands between an action and
 * the checks that depend on its end. The level tests extend the pack fixture and start with a
 * player and the first regular pack selected.
 */
#include <gtest/gtest.h>

#include "engine/gui/KCGUI_PageNumber.h"
#include "engine/gui/KCPages.h"
#include "engine/gui/KCWindow_Confirm.h"
#include "engine/gui/KC_GUI_IMAGE.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/scene/G_SPRITE.h"
#include "game/screens/gcListItem.h"
#include "game/screens/gcWindow_Level.h"
#include "game/screens/gcWindow_Pack.h"
#include "tests/screens/MenuFixture.h"

namespace KAV::testing {
namespace {

// A missing widget and a hidden one both give false, so an EXPECT_FALSE on this does not prove
// that the widget exists.
bool Visible(const gcListItem& item, const std::string& key)
{
    const KC_GUI_OBJECT* widget = item.WidgetOf(key);
    return widget && widget->IsVisible();
}

bool VisibleId(const gcListItem& item, int32_t id)
{
    const KC_GUI_OBJECT* widget = item.FindWidget(id);
    return widget && widget->IsVisible();
}

// The marker text keeps a missing widget, or one that is not a label, apart from a label whose
// text is empty.
std::wstring LabelOf(const gcListItem& item, const std::string& key)
{
    auto* label = dynamic_cast<KC_GUI_WLABEL*>(item.WidgetOf(key));
    return label ? label->Text() : L"<none>";
}

void SetFlag(KCPagesItemData& data, const std::string& key, bool value)
{
    data.properties.SetBool(key, value);
}

// The accessors look windows, packs and items up afresh on each call, so no test holds a reference
// that a later show could replace.
class PackWindowTest : public MenuFixture {
protected:
    gcWindow_Pack& Packs()
    {
        auto* window = Find<gcWindow_Pack>("Packs");
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // List 0 holds the regular packs. A bad index throws from at() and fails the test instead of
    // reading past the list.
    KCPack& Pack(size_t index) { return *packs.GetPackList(0).at(index); }
    gcPackItem& Item(size_t index) { return *Packs().Items().at(index); }
    void ShowPacks()
    {
        host.ShowPacks();
        Settle();
    }
    // Also checks that the question is open, so a test cannot answer a dialog that merely exists
    // but was never shown.
    KCWindow_Confirm& Question(const std::string& name)
    {
        auto* confirm = Find<KCWindow_Confirm>(name);
        EXPECT_TRUE(IsOpen(name)) << name;
        return *confirm;
    }
};

TEST_F(PackWindowTest, EveryRegularPackIsAnItemInTheShippedLayout)
{
    // The count is taken before the first show: the pack items exist as soon as the window does,
    // unlike the level grid, which is built for each show.
    ASSERT_EQ(Packs().Items().size(), 6u);
    ShowPacks();
    const KS_TRANSFORM3 first = Item(0).GetGuiRoot()->Node().Transform().GetWorld();
    const KS_TRANSFORM3 second = Item(1).GetGuiRoot()->Node().Transform().GetWorld();
    EXPECT_FLOAT_EQ(first.position.x, 268.0f);
    EXPECT_FLOAT_EQ(first.position.y, 323.0f);
    EXPECT_FLOAT_EQ(second.position.x, 512.0f);
    EXPECT_EQ(&Item(2).Pack(), &Pack(2));
    auto* name = dynamic_cast<KC_GUI_WLABEL*>(Item(0).FindWidget(6));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text(), L"First Steps");
}

// Showing the list is itself what opens the first pack and its first level. The assertion before
// the show proves that neither adding the player nor loading the data did it.
TEST_F(PackWindowTest, ANewPlayersFirstPackIsOpenAndTheNextClosed)
{
    AddPlayer(L"Bob");
    ASSERT_FALSE(Pack(0).GetBool("is_open"));
    ShowPacks();
    EXPECT_TRUE(Pack(0).GetBool("is_open"));
    EXPECT_TRUE(Pack(0).GetFirstLevel().GetBool("is_open"));
    EXPECT_FALSE(Pack(1).GetBool("is_open"));
    EXPECT_TRUE(Visible(Item(0), "gui_open"));
    EXPECT_FALSE(Visible(Item(0), "gui_close"));
    EXPECT_TRUE(Visible(Item(1), "gui_close"));
    EXPECT_EQ(LabelOf(Item(1), "gui_required"), L"20");
}

// Four levels with 3 stars and three with 1 give 4 * 3 + 3 * 1 = 15, shown against three stars for
// each level of the pack. The star loop needs a pack of at least seven levels.
TEST_F(PackWindowTest, OneOpenPackOfThreeShowsTheMarkerAndTheScores)
{
    edition.SetBool("pack_logic_stars", false);
    SetFlag(Pack(0), "is_open", true);
    for (size_t i = 1; i < 6; ++i)
        SetFlag(Pack(i), "is_open", false);
    for (size_t i = 0; i < 7; ++i)
        Pack(0).GetLevels()[i]->properties.SetUInt("stars", i < 4 ? 3 : 1);
    ShowPacks();
    const int32_t possible = 3 * static_cast<int32_t>(Pack(0).GetLevels().size());
    EXPECT_EQ(LabelOf(Item(0), "gui_score"), L"15/" + std::to_wstring(possible));
    // The marker's id is read from the neighbouring item and looked up in this one, which relies
    // on both cards using the same widget ids.
    EXPECT_TRUE(VisibleId(Item(0), Item(1).GuiId("gui_active")));
    for (size_t i = 1; i < 6; ++i) {
        EXPECT_FALSE(VisibleId(Item(i), Item(i).GuiId("gui_active"))) << i;
        EXPECT_TRUE(Visible(Item(i), "gui_close")) << i;
    }
    EXPECT_EQ(LabelOf(Item(2), "gui_required"), L"45");
}

// With only the first pack open the marker sits on that pack; once no closed pack is left, it must
// vanish instead of staying on the last one.
TEST_F(PackWindowTest, WhenEveryPackIsOpenNoMarkerShows)
{
    for (size_t i = 0; i < 6; ++i)
        SetFlag(Pack(i), "is_open", true);
    ShowPacks();
    for (size_t i = 0; i < 6; ++i)
        EXPECT_FALSE(VisibleId(Item(i), Item(i).GuiId("gui_active"))) << i;
}

TEST_F(PackWindowTest, AnOpenPackLeadsToItsLevels)
{
    AddPlayer(L"Bob");
    ShowPacks();
    Packs().OnItemClicked(&Item(0));
    EXPECT_EQ(packs.currentPack, &Pack(0));
    ASSERT_FALSE(host.calls.empty());
    // The request reaches the host within the click itself, while the windows change places only
    // after Settle.
    EXPECT_EQ(host.calls.back(), "ShowLevels");
    Settle();
    EXPECT_FALSE(IsOpen("Packs"));
    EXPECT_FALSE(IsOpen("Pack_Title"));
    EXPECT_TRUE(IsOpen("Levels"));
}

// A pack that is closed but not locked gets a notice and no offer to buy, and the list stays open
// behind it.
TEST_F(PackWindowTest, AClosedUnlockedPackOnlySaysSo)
{
    AddPlayer(L"Bob");
    ShowPacks();
    Packs().OnItemClicked(&Item(1));
    Settle();
    EXPECT_TRUE(IsOpen("confirm_pack_is_close"));
    EXPECT_TRUE(IsOpen("Packs"));
}

TEST_F(PackWindowTest, BuyingALockedPackWithMoney)
{
    struct Case {
        int32_t money;
        int32_t answer;
        bool opens;
        bool short_of_money;
    };
    // The price is 50, so 50 tests that an exact amount is enough and 49 that one coin less is
    // refused. The last row has enough money but declines, which must change nothing and show no
    // notice.
    const Case cases[] = {
        {60, KCWindow_Confirm::kYesId, true, false},
        {50, KCWindow_Confirm::kYesId, true, false},
        {49, KCWindow_Confirm::kYesId, false, true},
        {60, KCWindow_Confirm::kNoId, false, false},
    };
    // All cases share one player and one pack, so each pass sets the money, the flags and the
    // price again; otherwise a purchase in one row would leave the pack open for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        if (!players.GetCurrentPlayer())
            (void)AddPlayer(L"Bob");
        auto* player = host.CurrentPlayer();
        player->statistic.SetInt("money", c.money);
        KCPack& pack = Pack(1);
        SetFlag(pack, "is_lock", true);
        SetFlag(pack, "is_open", false);
        SetFlag(pack.GetFirstLevel(), "is_open", false);
        pack.properties.SetUInt("price", 50);
        // The save count keeps growing over the cases, so each one compares with its own starting
        // value: one save for a purchase, none for a refusal.
        const int saves = host.saves;
        ShowPacks();
        Packs().OnItemClicked(&Item(1));
        Settle();
        KCWindow_Confirm& question = Question("confirm_pack_buy");
        EXPECT_EQ(question.GetMessageLabel()->Text(), L"Unlock this pack for 50 coins?");
        question.OnButton(c.answer);
        Settle();
        EXPECT_EQ(pack.GetBool("is_open"), c.opens);
        EXPECT_EQ(!pack.GetBool("is_lock"), c.opens);
        EXPECT_EQ(pack.GetFirstLevel().GetBool("is_open"), c.opens);
        // With 60 coins 10 remain and with 50 none; in the other two rows the money is untouched.
        EXPECT_EQ(player->GetStatistic("money"), c.opens ? c.money - 50 : c.money);
        EXPECT_EQ(host.saves, saves + (c.opens ? 1 : 0));
        EXPECT_EQ(IsOpen("confirm_pack_buy_dont_have_money"), c.short_of_money);
        if (c.opens)
            EXPECT_TRUE(Visible(Item(1), "gui_open"));
        // The notice from the 49 coin case would otherwise still be open in the next pass and fail
        // its check that no notice shows.
        if (KCWindow* note = windows->FindOpenWindow("confirm_pack_buy_dont_have_money"))
            note->Hide(true);
        Settle();
    }
}

TEST_F(PackWindowTest, FreeEditionsAskTheStarsAndBuyInApp)
{
    edition.SetBool("free", true);
    AddPlayer(L"Bob");
    SetFlag(Pack(1), "is_lock", true);
    ShowPacks();
    Packs().OnItemClicked(&Item(1));
    Settle();
    KCWindow_Confirm& question = Question("confirm_pack_buy");
    // This test sets no price. The 20 in the question equals the number the closed second pack
    // shows as its requirement in the new player test.
    EXPECT_EQ(question.GetMessageLabel()->Text(), L"Unlock this pack for 20 coins?");
    EXPECT_TRUE(question.intResultCallback.IsSet());
    // No purchase service here: the answers find nothing to ask and change nothing.
    question.OnButton(KCWindow_Confirm::kYesId);
    EXPECT_FALSE(Pack(1).GetBool("is_open"));
}

TEST_F(PackWindowTest, TheThirdAnswerWithoutAnOfferWallDoesNothing)
{
    AddPlayer(L"Bob").statistic.SetInt("money", 100);
    // The handler is static and gets its window as an integer, so the test can call it with an
    // answer of 0 without opening a question.
    gcWindow_Pack::OnBuyWithMoneyAnswer(reinterpret_cast<intptr_t>(&Packs()), 0);
    EXPECT_EQ(host.CurrentPlayer()->GetStatistic("money"), 100);
}

TEST_F(PackWindowTest, MissingQuestionsAreSkipped)
{
    AddPlayer(L"Bob");
    ShowPacks();
    SetFlag(Pack(2), "is_lock", true);
    // Renaming makes the lookup by name fail while the windows still exist. The second pack is
    // closed and would bring up the notice, the third is locked and would bring up the offer, so
    // the two clicks cover both missing dialogs.
    for (const char* name : {"confirm_pack_buy", "confirm_pack_is_close"})
        Find<KCWindow>(name)->SetName(std::string(name) + "_gone");
    Packs().OnItemClicked(&Item(1));
    Packs().OnItemClicked(&Item(2));
    Settle();
    EXPECT_TRUE(IsOpen("Packs"));
}

// --- the level list -----------------------------------------------------------------------

class LevelWindowTest : public PackWindowTest {
protected:
    void SetUp() override
    {
        // The base must be set up first, because adding a player and selecting a pack use what it
        // prepares. The selected pack decides which levels the list shows.
        PackWindowTest::SetUp();
        AddPlayer(L"Bob");
        packs.SelectPack(Pack(0).GetText("name"));
    }
    gcWindow_Level& Levels()
    {
        auto* window = Find<gcWindow_Level>("Levels");
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Hides the pack fixture's Item, so in these tests an index means a level in the list and not
    // a pack.
    gcLevelItem& Item(size_t index) { return *Levels().Items().at(index); }
    // Reads the first regular pack whichever pack is selected, so it does not match Item once a
    // test selects another one.
    KCLevel& Level(size_t index) { return *Pack(0).GetLevels().at(index); }
    void ShowLevels()
    {
        host.ShowLevels(false);
        Settle();
    }
    void OpenBars()
    {
        for (const char* bar : {"Sumie", "Stars", "Heart"})
            (void)windows->Open(bar, true);
        Settle();
    }
    // The left edge of the texture rectangle a star image shows.
    float StarFrame(size_t level, int32_t star)
    {
        // The star images have consecutive ids, so the third star is gui_star + 2. A missing image
        // returns -1, which neither expected frame (0 or 0.5) can equal.
        auto* image = dynamic_cast<KC_GUI_IMAGE*>(
            Item(level).FindWidget(Item(level).GuiId("gui_star") + star));
        EXPECT_NE(image, nullptr);
        return image ? image->Sprite().vertices[0].u : -1.0f;
    }
};

TEST_F(LevelWindowTest, TheLevelsShowNumbersStateMarkerAndStars)
{
    SetFlag(Level(0), "is_open", true);
    Level(0).properties.SetUInt("stars", 2);
    ShowLevels();
    ASSERT_EQ(Levels().Items().size(), Pack(0).GetLevels().size());
    EXPECT_TRUE(Visible(Item(0), "gui_open"));
    EXPECT_TRUE(Visible(Item(0), "gui_number"));
    EXPECT_EQ(LabelOf(Item(0), "gui_number"), L"1");
    EXPECT_TRUE(VisibleId(Item(0), Item(1).GuiId("gui_active")));
    EXPECT_TRUE(Visible(Item(1), "gui_close"));
    EXPECT_FALSE(Visible(Item(1), "gui_number"));
    EXPECT_FALSE(VisibleId(Item(1), Item(1).GuiId("gui_active")));
    // Two stars were earned, so stars 0 and 1 show the frame starting at 0.5 and star 2 the one
    // starting at 0.
    EXPECT_FLOAT_EQ(StarFrame(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(StarFrame(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(StarFrame(0, 2), 0.0f);
    const KS_TRANSFORM3 first = Item(0).GetGuiRoot()->Node().Transform().GetWorld();
    const KS_TRANSFORM3 second = Item(1).GetGuiRoot()->Node().Transform().GetWorld();
    EXPECT_FLOAT_EQ(first.position.x, 272.0f);
    EXPECT_FLOAT_EQ(first.position.y, 280.0f);
    EXPECT_FLOAT_EQ(second.position.x, 392.0f);
}

// Setup never shows the pack list, the step that opens a first level, so no level is open here and
// the marker has to fall back to the first.
TEST_F(LevelWindowTest, AllClosedPutsTheMarkerOnTheFirstLevel)
{
    ShowLevels();
    EXPECT_TRUE(VisibleId(Item(0), Item(1).GuiId("gui_active")));
    EXPECT_FALSE(VisibleId(Item(1), Item(2).GuiId("gui_active")));
}

TEST_F(LevelWindowTest, ThePageIndicatorTurnsTheGridsPages)
{
    ShowLevels();
    KCPages* grid = Levels().GetGrid();
    ASSERT_NE(grid, nullptr);
    // With a single page the indicator would have nothing to turn, so the pack must fill more than
    // one.
    ASSERT_GT(grid->GetPageCount(), 1);
    EXPECT_EQ(grid->GetPageNumber(), Levels().FindWidget(20));
    EXPECT_FALSE(grid->GetSlideEffect().swipeEnabled);
}

// The setting points at widget 20, but here that is a text label. The grid must then go without an
// indicator and still turn its pages when asked directly.
TEST_F(LevelWindowTest, OnlyAPageIndicatorTurnsThePages)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        R"(<window _type="GG_WINDOW_LEVEL" _name="Levels_Label" _typeOpen="SH_MOMENTAL">
             <GUI><WLABEL ID="20" FONT="data/share/font sans_16.xml"
                          FONT_TEXTURE="data/share/font sans_16.png" TEXT="x"/></GUI>
             <settings><param key="gui_pagination" value="20"/></settings></window>)"));
    auto* window = dynamic_cast<gcWindow_Level*>(windows->Adopt(CreateGameWindow(document)));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(windows->Open("Levels_Label", true), nullptr);
    ASSERT_NE(window->GetGrid(), nullptr);
    EXPECT_EQ(window->GetGrid()->GetPageNumber(), nullptr);
    EXPECT_TRUE(window->GetGrid()->NextPage()) << "the grid itself still turns";
}

TEST_F(LevelWindowTest, AnOpenLevelFadesHidesTheListAndBarsAndStarts)
{
    SetFlag(Level(0), "is_open", true);
    // A closed window that still holds its pictures, and one that stands open.
    KCWindow* closedNote = windows->Open("confirm_pack_is_close", true);
    Settle();
    closedNote->Hide(true);
    (void)windows->Open("Title", true);
    ShowLevels();
    OpenBars();
    // Proves that hiding alone keeps the pictures loaded; without this the later check that they
    // were released could pass for the wrong reason.
    ASSERT_TRUE(closedNote->AreResourcesLoaded());
    // Drops the call made by showing the list, so the log holds only what the click causes.
    host.calls.clear();
    Levels().OnItemClicked(&Item(0));
    EXPECT_TRUE(IsOpen("Fade_Transition"));
    // The click only opens the fade. Hiding the list and starting the level wait for later frames.
    EXPECT_TRUE(host.calls.empty());
    Settle();
    ASSERT_GE(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0], "HideLevelScreenAndBars");
    EXPECT_EQ(host.calls[1], "StartLevel:" + Level(0).GetText("name"));
    // Three bars close together, and their ends must lead to one start, not three. Their hide
    // callbacks must be gone afterwards, so that a later hide of a bar does not start a level
    // again.
    EXPECT_EQ(host.calls.size(), 2u) << "the level starts once";
    EXPECT_FALSE(IsOpen("Levels"));
    EXPECT_FALSE(IsOpen("Fade_Transition"));
    EXPECT_EQ(Levels().GetGrid(), nullptr) << "the grid goes at the end of the hide";
    EXPECT_FALSE(Levels().AreResourcesLoaded());
    EXPECT_FALSE(closedNote->AreResourcesLoaded());
    EXPECT_TRUE(Find<KCWindow>("Title")->AreResourcesLoaded()) << "a standing window keeps them";
    for (const char* bar : {"Sumie", "Stars", "Heart"})
        EXPECT_FALSE(Find<KCWindow>(bar)->hideEndCallback.IsSet()) << bar;
}

// No bar is open, so there is no bar whose hide could end; the start must not depend on one.
TEST_F(LevelWindowTest, WithoutAnOpenBarTheLevelStartsAtOnce)
{
    SetFlag(Level(0), "is_open", true);
    ShowLevels();
    host.calls.clear();
    Levels().OnItemClicked(&Item(0));
    Settle();
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[1], "StartLevel:" + Level(0).GetText("name"));
}

TEST_F(LevelWindowTest, AFailedStartShowsTheLevelListAgain)
{
    host.startSucceeds = false;
    SetFlag(Level(0), "is_open", true);
    ShowLevels();
    OpenBars();
    host.calls.clear();
    Levels().OnItemClicked(&Item(0));
    Settle();
    // The list comes back only once it has closed, a few frames later.
    for (int i = 0; i < 5; ++i)
        Frame(0.05f);
    Settle();
    // The log must hold the hide, the failed start and then the return to the list, each once.
    ASSERT_EQ(host.calls.size(), 3u);
    EXPECT_EQ(host.calls[2], "ShowLevels(instant)");
    EXPECT_TRUE(IsOpen("Levels"));
    EXPECT_FALSE(IsOpen("Fade_Transition"));
}

TEST_F(LevelWindowTest, WithoutAFadeTheLevelStartsAtOnce)
{
    SetFlag(Level(0), "is_open", true);
    ShowLevels();
    Find<KCWindow>("Fade_Transition")->SetName("gone");
    host.calls.clear();
    Levels().OnItemClicked(&Item(0));
    // There is no Settle before this check: without a fade window the hide and the start both
    // happen inside the click.
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[1], "StartLevel:" + Level(0).GetText("name"));
}

TEST_F(LevelWindowTest, AClosedLevelDoesNothing)
{
    ShowLevels();
    host.calls.clear();
    Levels().OnItemClicked(&Item(1));
    Settle();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(IsOpen("Fade_Transition"));
}

TEST_F(LevelWindowTest, NoHeartsInARegularPackOffersTheShop)
{
    SetFlag(Level(0), "is_open", true);
    host.CurrentPlayer()->health.count = 0;
    ShowLevels();
    host.calls.clear();
    Levels().OnItemClicked(&Item(0));
    Settle();
    // Asks whether the fade was ever opened. Checking only that it is closed now would miss one
    // that opened and ended during Settle.
    EXPECT_FALSE(Reported("open.Fade_Transition"));
    EXPECT_TRUE(host.calls.empty());
    KCWindow_Confirm& question = Question("confirm_health_is_empty");
    question.OnButton(KCWindow_Confirm::kNoId);
    Settle();
    EXPECT_TRUE(host.calls.empty());
}

// Without the dialog the click must still not start the level, since the missing hearts block it
// and not the question.
TEST_F(LevelWindowTest, WithoutTheHeartsQuestionNothingHappens)
{
    SetFlag(Level(0), "is_open", true);
    host.CurrentPlayer()->health.count = 0;
    Find<KCWindow>("confirm_health_is_empty")->SetName("gone");
    ShowLevels();
    host.calls.clear();
    Levels().OnItemClicked(&Item(0));
    Settle();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(IsOpen("Fade_Transition"));
}

TEST_F(LevelWindowTest, ATutorialPackNeedsNoHearts)
{
    host.CurrentPlayer()->health.count = 0;
    // Replaces the regular pack chosen in setup with the first pack of list 1, where zero hearts
    // must not block the start.
    packs.SelectPack(packs.GetPackList(1)[0]->GetText("name"));
    ASSERT_EQ(packs.currentPack, packs.GetPackList(1)[0].get());
    ShowLevels();
    host.calls.clear();
    Levels().OnItemClicked(&Item(0));
    Settle();
    EXPECT_FALSE(IsOpen("confirm_health_is_empty"));
    ASSERT_EQ(host.calls.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test on
    // the level's name.
    EXPECT_EQ(host.calls[1].rfind("StartLevel:tutorial", 0), 0u);
}

TEST_F(LevelWindowTest, TheGridIsRebuiltForEachShowAndReleasedAtTheHideEnd)
{
    ShowLevels();
    KCPages* first = Levels().GetGrid();
    ASSERT_NE(first, nullptr);
    Levels().Hide(false);
    Settle();
    EXPECT_EQ(Levels().GetGrid(), nullptr);
    packs.SelectPack(Pack(1).GetText("name"));
    ShowLevels();
    ASSERT_NE(Levels().GetGrid(), nullptr);
    // The rebuild is checked by the level behind the first item and not by comparing grid
    // addresses, since a new grid may land where the freed one was.
    EXPECT_EQ(&Item(0).Level(), Pack(1).GetLevels()[0].get());
}

} // namespace
} // namespace KAV::testing
