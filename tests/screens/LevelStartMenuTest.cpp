// The level start window and the pause menu.

#include "tests/screens/LevelWindowsFixture.h"

#include <set>

#include "engine/gui/KC_GUI_BUTTON5.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/platform/KCFrameTimer.h"
#include "game/screens/gcWindow_GameMenu.h"
#include "game/screens/gcWindow_GameStart.h"

namespace KAV::testing {
namespace {

// The tips text is pasted unchanged between the settings tags, so a caller passes param elements
// keyed "0", "1" and so on, or an empty string for a window without tips. Label 2 holds a number
// format and label 3 a fallback text, which lets a test tell a replaced label from an untouched
// one.
std::string Labels(const std::string& tips)
{
    return std::string("<GUI>") +
           R"(<BUTTON5 ID="1" TEXTURE="win button.ppm"/>)"
           R"(<WLABEL ID="2" FONT="win font.xml" FONT_TEXTURE="win button.ppm" TEXT="Level %d"/>)"
           R"(<WLABEL ID="3" FONT="win font.xml" FONT_TEXTURE="win button.ppm" TEXT="no tip"/>)"
           "</GUI><settings>" +
           tips + "</settings>";
}

// A widget that is missing or of another type yields a marker text instead of a null access, so a
// wrong description shows up as a failed comparison.
std::wstring LabelText(const KCWindow& window, int32_t id)
{
    const auto* label = dynamic_cast<KC_GUI_WLABEL*>(window.FindWidget(id));
    return label ? label->Text() : L"<none>";
}

class LevelStartTest : public LevelWindowsFixture {
protected:
    gcWindow_GameStart* MakeStart(const std::string& tips)
    {
        return Make<gcWindow_GameStart>("start.xml", "TWindow_GameStart", "GP_Start",
                                        Labels(tips));
    }
};

TEST_F(LevelStartTest, TheLastOfSeveralTipsIsNeverDrawn)
{
    struct Case {
        size_t tips;
        std::set<std::string> drawn;
    };
    // One tip gives key 0, four tips give only keys 0 to 2, and no tips give an empty key. The
    // sets are compared whole, so a listed key that never turns up fails the test just as an extra
    // one does.
    const Case cases[] = {{1, {"0"}}, {4, {"0", "1", "2"}}, {0, {""}}};
    for (const Case& c : cases) {
        std::set<std::string> seen;
        // The clock runs from 0 to 199 * 37 = 7363 in steps of 37, which gives each listed key
        // many chances to appear.
        for (uint32_t clock = 0; clock < 200; ++clock)
            seen.insert(gcWindow_GameStart::TipKey(clock * 37u, c.tips));
        EXPECT_EQ(seen, c.drawn) << c.tips << " tips";
    }
}

TEST_F(LevelStartTest, ShowsTheLevelNumberThroughTheKeptFormat)
{
    auto* start = MakeStart(R"(<param key="0" value="tip_a"/>)");
    ASSERT_NE(start, nullptr);
    // The fixture numbers levels from 1 while indexes start at 0, so index 1 must read as level 2.
    SelectLevel(*regular, 1);
    OpenAndSettle("GP_Start");
    EXPECT_EQ(LabelText(*start, 2), L"Level 2");
    EXPECT_EQ(LabelText(*start, 3), L"tip_a");
    start->OnButton(1);
    Settle();
    // The second show proves that the format outlives the first: the label already reads "Level 2"
    // by now, and without the kept "Level %d" there would be no place left to put the 3.
    SelectLevel(*regular, 2);
    OpenAndSettle("GP_Start");
    EXPECT_EQ(LabelText(*start, 2), L"Level 3");
    EXPECT_EQ(start->NumberFormat(), L"Level %d");
}

TEST_F(LevelStartTest, WithoutTipsTheTipLabelKeepsItsText)
{
    // With no tip to look up, the label must keep the text of its description and not turn blank.
    auto* start = MakeStart("");
    ASSERT_NE(start, nullptr);
    OpenAndSettle("GP_Start");
    EXPECT_EQ(LabelText(*start, 3), L"no tip");
}

TEST_F(LevelStartTest, PausesWhileShownThenResumesAndShowsTheFirstStep)
{
    auto* start = MakeStart(R"(<param key="0" value="a"/><param key="1" value="b"/>)");
    ASSERT_NE(start, nullptr);
    OpenAndSettle("GP_Start");
    EXPECT_EQ(host.log, std::vector<std::string>{"gameplay::pause"});
    // The description has no button 7, and an id the window doesn't know must leave it open.
    // Button 1 is the one that closes it.
    start->OnButton(7);
    EXPECT_TRUE(IsOpen("GP_Start"));
    start->OnButton(1);
    Settle();
    EXPECT_FALSE(IsOpen("GP_Start"));
    // The whole log is compared, so the order counts too: the game resumes before the first
    // tutorial step is shown, and the pause isn't repeated.
    EXPECT_EQ(host.log, (std::vector<std::string>{"gameplay::pause", "gameplay::resume",
                                                   "TutorialStep:0"}));
}

// The first conversion is %s, which expects a string, and handing an integer to it is undefined
// behaviour in printf-style formatting. The window therefore has to recognise the mismatch and
// leave the text alone.
TEST_F(LevelStartTest, AFormatWhoseConversionDoesNotFitTheNumberIsShownAsItStands)
{
    auto* start = Make<gcWindow_GameStart>(
        "odd.xml", "TWindow_GameStart", "GP_Start",
        R"(<GUI><WLABEL ID="2" FONT="win font.xml" FONT_TEXTURE="win button.ppm" TEXT="%s of %d"/></GUI>)");
    ASSERT_NE(start, nullptr);
    OpenAndSettle("GP_Start");
    EXPECT_EQ(LabelText(*start, 2), L"%s of %d");
}

// Labels 2 and 3 are both absent although a tip exists, so the show has a number and a tip to
// display but nowhere to put them.
TEST_F(LevelStartTest, AGuiWithoutItsLabelsStillShows)
{
    auto* start = Make<gcWindow_GameStart>("bare.xml", "TWindow_GameStart", "GP_Start",
                                           R"(<GUI/><settings><param key="0" value="a"/></settings>)");
    ASSERT_NE(start, nullptr);
    OpenAndSettle("GP_Start");
    EXPECT_TRUE(IsOpen("GP_Start"));
}

class PauseMenuTest : public LevelWindowsFixture {
protected:
    // The base SetUp comes first because Make needs its manager and services. The loop places
    // buttons 1 to 5 at x = 40, 80, 120, 160 and 200, and all four questions are made so that
    // either pack kind finds its own.
    void SetUp() override
    {
        LevelWindowsFixture::SetUp();
        std::string buttons = "<GUI>";
        for (int id = 1; id <= 5; ++id)
            buttons += "<BUTTON5 ID=\"" + std::to_string(id) +
                       "\" TEXTURE=\"win button.ppm\"><POSITION>" + std::to_string(id * 40) +
                       " 0</POSITION></BUTTON5>";
        buttons += "</GUI>";
        menu = Make<gcWindow_GameMenu>("menu.xml", "TWindow_GameMenu", "GP_Menu", buttons);
        ASSERT_NE(menu, nullptr);
        for (const char* name : {"Confirm_Restart_Level", "Confirm_Restart_Level_Tutor",
                                 "Confirm_Close_Lvl", "Confirm_Close_Lvl_Tutor"})
            ASSERT_NE(MakeConfirm(name), nullptr);
        ASSERT_NE(MakeSimple("Fade_Transition"), nullptr);
        ASSERT_NE(MakeSimple("Options"), nullptr);
        ASSERT_NE(MakeSimple("Shop"), nullptr);
    }

    // The cast result is used unchecked, so this works only while the menu's description contains
    // button 2 as a BUTTON5.
    int32_t RestartState() const
    {
        return dynamic_cast<KC_GUI_BUTTON5*>(menu->FindWidget(2))->State();
    }
    // The button goes to the question itself, not to the menu. Settling afterwards lets the
    // question close and the menu's reaction to the answer run before the test looks.
    void Answer(const std::string& confirm, int32_t button)
    {
        manager.FindWindow(confirm)->OnButton(button);
        Settle();
    }

    gcWindow_GameMenu* menu = nullptr;
};

TEST_F(PauseMenuTest, RestartNeedsAHeartOutsideTheTutorial)
{
    struct Case {
        int32_t hearts;
        bool tutorialPack;
        int32_t state;
    };
    // The middle case is the exception: without a single heart, restart stays usable in a tutorial
    // pack, as a lesson costs none.
    const Case cases[] = {
        {0, false, KC_GUI_BUTTON5::kDisabled},
        {0, true, KC_GUI_BUTTON5::kNormal},
        {3, false, KC_GUI_BUTTON5::kNormal},
    };
    for (const Case& c : cases) {
        player->health.count = c.hearts;
        SelectLevel(c.tutorialPack ? *tutorial : *regular, 0);
        OpenAndSettle("GP_Menu");
        EXPECT_EQ(RestartState(), c.state) << c.hearts << " hearts, tutorial " << c.tutorialPack;
        // Closing the menu makes the next pass open it afresh, so the button's state is worked out
        // again from the new hearts and pack.
        menu->Hide(true);
        Settle();
    }
}

TEST_F(PauseMenuTest, QuestionsAreNamedByThePackKind)
{
    // Both names are asked for without a menu object, so they can depend only on the pack that is
    // selected at the moment of the call.
    SelectLevel(*regular, 0);
    EXPECT_EQ(gcWindow_GameMenu::RestartQuestion(), "Confirm_Restart_Level");
    EXPECT_EQ(gcWindow_GameMenu::LeaveQuestion(), "Confirm_Close_Lvl");
    SelectLevel(*tutorial, 0);
    EXPECT_EQ(gcWindow_GameMenu::RestartQuestion(), "Confirm_Restart_Level_Tutor");
    EXPECT_EQ(gcWindow_GameMenu::LeaveQuestion(), "Confirm_Close_Lvl_Tutor");
}

TEST_F(PauseMenuTest, RestartYesTakesAHeartAndRestartsNoKeepsTheMenu)
{
    OpenAndSettle("GP_Menu");
    menu->OnButton(2);
    Settle();
    ASSERT_TRUE(IsOpen("Confirm_Restart_Level"));
    Answer("Confirm_Restart_Level", 4);
    EXPECT_TRUE(IsOpen("GP_Menu"));
    EXPECT_FALSE(host.Logged("gameplay::restart"));
    // The question is asked a second time after a No, which shows that the refusal left the menu
    // ready for another try.
    menu->OnButton(2);
    Settle();
    Answer("Confirm_Restart_Level", 3);
    EXPECT_FALSE(IsOpen("GP_Menu"));
    // One pause, one heart and one restart are the entire log: the No added nothing, and no resume
    // comes before the restart.
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"gameplay::pause", "LoseHeart", "gameplay::restart"}));
}

TEST_F(PauseMenuTest, ALessonRestartsWithoutTakingAHeart)
{
    SelectLevel(*tutorial, 0);
    OpenAndSettle("GP_Menu");
    menu->OnButton(2);
    Settle();
    Answer("Confirm_Restart_Level_Tutor", 3);
    EXPECT_TRUE(host.Logged("gameplay::restart"));
    EXPECT_FALSE(host.Logged("LoseHeart"));
}

TEST_F(PauseMenuTest, LeavingTakesAHeartThenFadesToTheLevelList)
{
    OpenAndSettle("GP_Menu");
    menu->OnButton(3);
    Settle();
    Answer("Confirm_Close_Lvl", 3);
    EXPECT_TRUE(host.Logged("LoseHeart"));
    EXPECT_FALSE(host.Logged("Ad:from_game_to_menu"));
    EXPECT_TRUE(host.Logged("ShowLevels:instant"));
    EXPECT_FALSE(IsOpen("GP_Menu"));
    EXPECT_FALSE(IsOpen("Fade_Transition"));
    // A callback left on the fade would run again at the next use of that shared window, so it
    // must be cleared once the level list is up.
    EXPECT_FALSE(manager.FindWindow("Fade_Transition")->showEndCallback.IsSet());
}

TEST_F(PauseMenuTest, ResumeOptionsAndShop)
{
    OpenAndSettle("GP_Menu");
    // Both windows are opened without settling in between, and neither may close the menu beneath
    // them.
    menu->OnButton(4);
    menu->OnButton(5);
    Settle();
    EXPECT_TRUE(IsOpen("Options"));
    EXPECT_TRUE(IsOpen("Shop"));
    EXPECT_TRUE(IsOpen("GP_Menu"));
    menu->OnButton(1);
    Settle();
    EXPECT_FALSE(IsOpen("GP_Menu"));
    EXPECT_EQ(host.log.back(), "gameplay::resume");
}

TEST_F(PauseMenuTest, AQuestionThatIsNoConfirmWindowIsMissing)
{
    // This destroys the window behind the fixture's menu pointer too, so the rest of the test
    // works through bare alone.
    manager.DestroyAllWindows();
    auto* bare = Make<gcWindow_GameMenu>("menu2.xml", "TWindow_GameMenu", "GP_Menu", "<GUI/>");
    ASSERT_NE(bare, nullptr);
    // The name matches the question but the type is a simple window, so a lookup by name succeeds
    // and only a check of the type can turn it down.
    ASSERT_NE(Make("plain_question.xml", "G_WINDOW_SIMPLE", "Confirm_Restart_Level", "<GUI/>"),
              nullptr);
    OpenAndSettle("GP_Menu");
    bare->OnButton(2);
    Settle();
    EXPECT_FALSE(IsOpen("Confirm_Restart_Level"));
}

} // namespace
} // namespace KAV::testing
