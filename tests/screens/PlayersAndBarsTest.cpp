/*
 * Drives the player list with its name box and delete question, then the money, stars and heart
 * bars, through windows opened by name. Tests press buttons by passing their ids to OnButton, or
 * call the handler directly, and then let the windows settle, since opening and closing take
 * effect over later frames. Results are read from the list rows, from the player manager shared
 * with the windows and from the host's count of saves. The bars are fed by property events or by
 * frame time instead.
 */
#include <gtest/gtest.h>

#include "engine/core/KCProperty.h"
#include "engine/gui/KCWindow_Editbox.h"
#include "engine/gui/KC_GUI_BUTTON5.h"
#include "engine/gui/KC_GUI_LINEBOX.h"
#include "engine/gui/KC_GUI_LISTBOX.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/scene/KCFontText.h"
#include "game/screens/gcWindow_BarHealth.h"
#include "game/screens/gcWindow_BarMoney.h"
#include "game/screens/gcWindow_ConfirmEx.h"
#include "game/screens/gcWindow_Players.h"
#include "tests/screens/MenuFixture.h"

namespace KAV::testing {
namespace {

// Keeps two things apart that the tests compare: the row selected in the list and the manager's
// current player. They can differ until a row is chosen.
class PlayersTest : public MenuFixture {
protected:
    gcWindow_Players& OpenPlayers()
    {
        auto* list = Find<gcWindow_Players>("Players");
        EXPECT_NE(list, nullptr);
        (void)windows->Open("Players");
        Settle();
        return *list;
    }
    std::vector<std::wstring> Rows(const gcWindow_Players& window) const
    {
        return window.GetList()->Rows();
    }
    std::wstring Selected(const gcWindow_Players& window) const
    {
        // No selection is a null pointer here. The marker text lets a test compare it like a name.
        const std::wstring* text = window.GetList()->GetSelectedText();
        return text ? *text : L"<none>";
    }
    // Answers the open delete question.
    void AnswerDelete(bool yes)
    {
        auto* confirm = Find<gcWindow_ConfirmEx>("Players_Confirm_Del");
        // A failed assertion leaves only this helper, not the test that called it, so the test's
        // own checks still run afterwards.
        ASSERT_TRUE(IsOpen("Players_Confirm_Del"));
        confirm->OnButton(yes ? KCWindow_Confirm::kYesId : KCWindow_Confirm::kNoId);
        Settle();
    }
};

TEST_F(PlayersTest, TheListShowsTheNamesWithTheCurrentOneSelected)
{
    AddPlayer(L"Ann");
    AddPlayer(L"Bob");
    // The first player added becomes current, so Bob has to be picked explicitly to show that the
    // selection follows the current player and not the first row.
    ASSERT_TRUE(players.SelectPlayerByName(L"Bob"));
    gcWindow_Players& list = OpenPlayers();
    EXPECT_EQ(Rows(list), (std::vector<std::wstring>{L"Ann", L"Bob"}));
    EXPECT_EQ(Selected(list), L"Bob");
    EXPECT_EQ(list.GetDeleteButton()->State(), 0);
    EXPECT_EQ(list.GetNewButton()->State(), 0);
}

TEST_F(PlayersTest, AFullListDisablesNewAndListsNoMoreThanItsRows)
{
    // Six players against five rows: the sixth is left out of the list, and New is disabled
    // because the list is full.
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E", L"F"})
        AddPlayer(name);
    gcWindow_Players& list = OpenPlayers();
    EXPECT_EQ(Rows(list).size(), 5u);
    EXPECT_EQ(list.GetNewButton()->State(), gcWindow_Players::kDisabled);
}

TEST_F(PlayersTest, WithoutASelectionDeleteIsDisabled)
{
    gcWindow_Players& list = OpenPlayers();
    EXPECT_EQ(Selected(list), L"<none>");
    EXPECT_EQ(list.GetDeleteButton()->State(), gcWindow_Players::kDisabled);
    // Called directly, past the disabled button, to show that the handler itself also refuses to
    // ask when no row is selected.
    list.AskDelete();
    Settle();
    EXPECT_FALSE(IsOpen("Players_Confirm_Del"));
}

TEST_F(PlayersTest, NewAddsASelectedPlayerThatIsNotCurrentAndSaves)
{
    AddPlayer(L"Ann");
    gcWindow_Players& list = OpenPlayers();
    list.OnButton(gcWindow_Players::kNewId);
    Settle();
    auto* editbox = Find<KCWindow_Editbox>("Players_EditBox");
    ASSERT_TRUE(IsOpen("Players_EditBox"));
    // The box refuses a name that is already taken before it can be submitted.
    EXPECT_FALSE(editbox->CallValidator(L"Ann"));
    EXPECT_TRUE(editbox->CallValidator(L"Cy"));
    EXPECT_EQ(editbox->GetLineBox()->characterLimit, 20u);
    // Stands for the user confirming the box. The new row is selected, but Ann stays current
    // because only Choose changes the current player. The new record is saved once.
    editbox->CallResult(true, L"Cy");
    EXPECT_EQ(Rows(list), (std::vector<std::wstring>{L"Ann", L"Cy"}));
    EXPECT_EQ(Selected(list), L"Cy");
    EXPECT_EQ(players.GetCurrentPlayer()->name, L"Ann");
    EXPECT_EQ(host.saves, 1);
}

TEST_F(PlayersTest, ATakenNameAddsNothing)
{
    AddPlayer(L"Ann");
    gcWindow_Players& list = OpenPlayers();
    // Goes past the name box's validator, so the duplicate has to be refused here as well. Nothing
    // changed, so nothing is saved.
    list.AddPlayer(L"Ann");
    EXPECT_EQ(Rows(list).size(), 1u);
    EXPECT_EQ(host.saves, 0);
}

TEST_F(PlayersTest, DeleteAsksWithTheNameAndOnlyYesDeletes)
{
    AddPlayer(L"Ann");
    AddPlayer(L"Bob");
    gcWindow_Players& list = OpenPlayers();
    // Selects Bob's row while Ann stays current, so deleting him must not touch the current
    // player.
    list.GetList()->SelectByText(L"Bob");
    list.OnButton(gcWindow_Players::kDeleteId);
    Settle();
    EXPECT_EQ(Find<gcWindow_ConfirmEx>("Players_Confirm_Del")->GetExtraText(), L"Bob");
    // Answering No keeps both players and does not save, which is why the count of saves at the
    // end is 1 and not 2.
    AnswerDelete(false);
    EXPECT_EQ(players.GetPlayers().size(), 2u);
    list.OnButton(gcWindow_Players::kDeleteId);
    Settle();
    AnswerDelete(true);
    EXPECT_EQ(Rows(list), (std::vector<std::wstring>{L"Ann"}));
    EXPECT_EQ(players.GetCurrentPlayer()->name, L"Ann");
    EXPECT_EQ(host.saves, 1);
}

TEST_F(PlayersTest, DeletingTheCurrentPlayerMakesTheSelectedRowCurrentBeforeSaving)
{
    AddPlayer(L"Ann");
    AddPlayer(L"Bob");
    gcWindow_Players& list = OpenPlayers();
    ASSERT_EQ(Selected(list), L"Ann");
    // Ann is current, so her removal would leave no current player. The selection moves to Bob's
    // row and makes him current, with a single save for the whole change.
    list.DeletePlayer(L"Ann");
    ASSERT_NE(players.GetCurrentPlayer(), nullptr);
    EXPECT_EQ(players.GetCurrentPlayer()->name, L"Bob");
    EXPECT_EQ(Selected(list), L"Bob");
    EXPECT_EQ(host.saves, 1);
    // Removing the last player leaves neither a current player nor a selection, so Delete is
    // disabled. This is the second save; the unknown name that follows adds none.
    list.DeletePlayer(L"Bob");
    EXPECT_EQ(players.GetCurrentPlayer(), nullptr);
    EXPECT_EQ(list.GetDeleteButton()->State(), gcWindow_Players::kDisabled);
    list.DeletePlayer(L"Nobody");
    EXPECT_EQ(host.saves, 2);
}

TEST_F(PlayersTest, ChooseClosesMakesTheRowCurrentAndTheTitleReturns)
{
    AddPlayer(L"Ann");
    AddPlayer(L"Bob");
    gcWindow_Players& list = OpenPlayers();
    list.GetList()->SelectByText(L"Bob");
    list.OnButton(gcWindow_Players::kChooseId);
    // The current player changes with the click, while the title has to wait until the list has
    // finished closing.
    EXPECT_EQ(players.GetCurrentPlayer()->name, L"Bob");
    EXPECT_FALSE(IsOpen("Title"));
    Settle();
    EXPECT_FALSE(IsOpen("Players"));
    EXPECT_TRUE(IsOpen("Title"));
}

TEST_F(PlayersTest, TheDeleteQuestionDrawsTheNameAndPutsTheFontBack)
{
    auto* confirm = Find<gcWindow_ConfirmEx>("Players_Confirm_Del");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetFontName(), "sans_bold_24");
    (void)windows->Open("Players_Confirm_Del");
    ASSERT_NE(confirm->GetFont(), nullptr);
    // The percent signs come from a player's name and have to be drawn as plain text. If the name
    // were used as a format string, drawing would read arguments that do not exist.
    confirm->SetExtraText(L"%s%n Bob");
    KCFontText* font = fonts.Find("sans_bold_24");
    // The font is shared through the font store, so the window has to put back the alignment and
    // colour it changes while drawing. Unusual values make a missed restore show up.
    font->alignment = 0;
    font->color = 0x12345678;
    confirm->Draw();
    EXPECT_EQ(font->alignment, 0);
    EXPECT_EQ(font->color, 0x12345678u);
}

TEST_F(PlayersTest, AConfirmWithoutItsFontIsAPlainConfirm)
{
    // Two ways to have no font: no settings element, and a name that the font store does not know.
    // Both leave the font null, and Draw has to cope with that even though an extra text is set.
    for (const char* settings : {"", R"(<settings font_extra_text="no_such_font"/>)"}) {
        pugi::xml_document document;
        const std::string xml = std::string(R"(<window _type="GG_WINDOW_CONFIRM_EX" _name="X">)") +
                                "<GUI/>" + settings + "</window>";
        ASSERT_TRUE(document.load_string(xml.c_str()));
        std::unique_ptr<KCWindow> window = windows->CreateWindowByType(document);
        auto* confirm = dynamic_cast<gcWindow_ConfirmEx*>(window.get());
        ASSERT_NE(confirm, nullptr);
        confirm->LoadResources();
        confirm->SetExtraText(L"Bob");
        EXPECT_EQ(confirm->GetFont(), nullptr);
        confirm->Draw();
    }
}

// --- the bars -----------------------------------------------------------------------------

class BarsTest : public MenuFixture {
protected:
    // The window has to exist. Only a missing widget, or one that is not a label, gives the marker
    // text.
    std::wstring Label(const std::string& window, int32_t id) const
    {
        auto* label = dynamic_cast<KC_GUI_WLABEL*>(Find<KCWindow>(window)->FindWidget(id));
        return label ? label->Text() : L"<none>";
    }
    void ChangeMoney(gcPlayer& player, const std::string& key, int32_t value)
    {
        player.statistic.SetInt(key, value);
        // Setting the statistic does not tell the bar anything by itself. The event carries the
        // key and the stored property, and the bar filters by the key.
        dispatcher.DispatchProperty(gcWindow_BarMoney::kEventStatisticChanged, key,
                                    player.statistic.Find(key));
    }
};

TEST_F(BarsTest, MoneyFollowsItsEventOpenOrClosedAndIgnoresOtherKeys)
{
    gcPlayer& player = AddPlayer(L"Ann");
    player.statistic.SetInt("money", 40);
    // The earlier 40 was set without an event; 45 comes with one and reaches the bar while it is
    // still closed.
    ChangeMoney(player, "money", 45);
    EXPECT_EQ(Label("Sumie", 2), L"45") << "a closed bar follows too";
    (void)windows->Open("Sumie");
    EXPECT_EQ(Label("Sumie", 2), L"45");
    ChangeMoney(player, "money", 60);
    EXPECT_EQ(Label("Sumie", 2), L"60");
    ChangeMoney(player, "money_max", 99);
    EXPECT_EQ(Label("Sumie", 2), L"60");
}

TEST_F(BarsTest, TheStarsBarShowsTheRegularPacksStars)
{
    AddPlayer(L"Ann");
    // Only list 0 is counted: 3 + 2 = 5. The 3 stars set in list 1 would make it 8 if they were
    // included.
    packs.GetPackList(0)[0]->GetLevels()[0]->properties.SetUInt("stars", 3);
    packs.GetPackList(0)[1]->GetLevels()[0]->properties.SetUInt("stars", 2);
    packs.GetPackList(1)[0]->GetLevels()[0]->properties.SetUInt("stars", 3);
    (void)windows->Open("Stars");
    EXPECT_EQ(Label("Stars", 1), L"5");
    // The stars bar is the same class as the money bar but has no money label, so code using that
    // label has to allow for null.
    EXPECT_EQ(Find<gcWindow_BarMoney>("Stars")->GetMoneyLabel(), nullptr);
}

TEST_F(BarsTest, WithoutAPlayerTheBarsKeepTheirTexts)
{
    (void)windows->Open("Sumie");
    (void)windows->Open("Heart");
    // With no player to read from, the labels keep what they held before the bars were opened.
    EXPECT_EQ(Label("Sumie", 2), L"0");
    EXPECT_EQ(Label("Heart", 1), L"0");
    EXPECT_EQ(Label("Heart", 2), L"Full");
}

TEST_F(BarsTest, HeartsShowTheCountAndTheCountdownOrTheFullText)
{
    gcPlayer& player = AddPlayer(L"Ann");
    player.health.count = 4;
    // 90.5 s is shown as one minute and thirty seconds; the fraction is dropped.
    player.health.countdown = 90.5;
    (void)windows->Open("Heart");
    EXPECT_EQ(Label("Heart", 1), L"4");
    EXPECT_EQ(Label("Heart", 2), L"01:30");
    EXPECT_EQ(Find<gcWindow_BarHealth>("Heart")->GetFullText(), L"Full");
    player.health.count = 5;
    player.health.countdown = 0.0;
    // After 0.5 s the old count is still shown. The next frame brings the total to 1.1 s, which
    // passes the one-second interval and updates both labels.
    Frame(0.5f);
    EXPECT_EQ(Label("Heart", 1), L"4") << "refreshed once a second";
    Frame(0.6f);
    EXPECT_EQ(Label("Heart", 1), L"5");
    EXPECT_EQ(Label("Heart", 2), L"Full");
}

TEST_F(BarsTest, TheHeartButtonShowsTheFeedbackUntilItsShowEnds)
{
    AddPlayer(L"Ann");
    (void)windows->Open("Heart");
    Settle();
    Find<KCWindow>("Heart")->OnButton(3);
    EXPECT_TRUE(IsOpen("FeedBack_Heart"));
    Settle();
    EXPECT_FALSE(IsOpen("FeedBack_Heart"));
    EXPECT_TRUE(Reported("open.FeedBack_Heart"));
    EXPECT_TRUE(Reported("close.FeedBack_Heart"));
    // Renaming the window makes a lookup by its old name fail. Pressing the heart again then has
    // to do nothing instead of using a null window.
    Find<KCWindow>("FeedBack_Heart")->SetName("gone");
    Find<KCWindow>("Heart")->OnButton(3);
}

} // namespace
} // namespace KAV::testing
