// The options, the help topics and the sidebar.

#include "tests/screens/LevelWindowsFixture.h"
#include "tests/screens/MenuFixture.h"

#include "engine/gui/KCPages.h"
#include "engine/gui/KC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/KC_GUI_SIMPLE_SLIDER.h"
#include "engine/window/KCMainWindow.h"
#include "game/screens/gcWindow_Help.h"
#include "game/screens/gcWindow_HelpEx.h"
#include "game/screens/gcWindow_Options.h"
#include "game/screens/gcWindow_Sidebar.h"

namespace KAV::testing {
namespace {

// The slider's bar is 100 pixels wide around the window's centre (512), its runner 10.
constexpr const char* kOptionsGui =
    "<GUI>"
    R"(<BUTTON5 ID="3" TEXTURE="win button.ppm"><POSITION>-300 200</POSITION></BUTTON5>)"
    R"(<BUTTON5 ID="4" TEXTURE="win button.ppm"><POSITION>-100 200</POSITION></BUTTON5>)"
    R"(<BUTTON5 ID="5" TEXTURE="win button.ppm"><POSITION>100 200</POSITION></BUTTON5>)"
    R"(<BUTTON5 ID="6" TEXTURE="win button.ppm"><POSITION>300 200</POSITION></BUTTON5>)"
    R"(<CHECKBOX ID="7" TEXTURE="win button.ppm"><POSITION>-200 100</POSITION></CHECKBOX>)"
    R"(<CHECKBOX ID="8" TEXTURE="win button.ppm"><POSITION>200 100</POSITION></CHECKBOX>)"
    R"(<SIMPLESLIDER ID="9" PROGRESS="win line.ppm" RUNNER="win runner.ppm"><POSITION>0 -100</POSITION></SIMPLESLIDER>)"
    R"(<SIMPLESLIDER ID="10" PROGRESS="win line.ppm" RUNNER="win runner.ppm"/>)"
    R"(<WLABEL ID="11" FONT="win font.xml" FONT_TEXTURE="win button.ppm" TEXT="Full screen"/>)"
    "</GUI>";

// In these tests slider 9 stands for the sound volume, slider 10 for the music, box 7 for the full
// screen, box 8 for the game cursor, and buttons 3 and 4 for OK and Cancel.
class OptionsTest : public LevelWindowsFixture {
protected:
    void SetUp() override
    {
        LevelWindowsFixture::SetUp();
        // The texture has to exist before the window is made, because the sliders in the
        // description name it as their runner.
        files.WriteTexture("win/runner.ppm", 10, 10);
        options = Make<gcWindow_Options>("options.xml", "GG_WINDOW_OPTIONS", "Options", kOptionsGui);
        ASSERT_NE(options, nullptr);
        ASSERT_NE(Make("credits.xml", "G_WINDOW_SIMPLE", "Credits",
                       R"(<GUI><BUTTON5 ID="1" TEXTURE="win button.ppm"/></GUI>)"),
                  nullptr);
        ASSERT_NE(MakeSimple("Help"), nullptr);
        // The two volumes differ, so sliders that were mixed up would be noticed.
        player->sound_volume = 0.8f;
        player->music_volume = 0.6f;
        player->game_cursor = true;
        // The desktop size is global and one test changes it, so it is set again each time to a
        // size at which the full screen box is shown.
        g_desktopWidth = 1280;
        g_desktopHeight = 1024;
    }

    // The cast isn't checked: the id must be that of a slider in the current options window.
    KC_GUI_SIMPLE_SLIDER& Slider(int32_t id) const
    {
        return *dynamic_cast<KC_GUI_SIMPLE_SLIDER*>(options->FindWidget(id));
    }
    KC_GUI_CHECKBOX_INTERFACE& Box(int32_t id) const
    {
        return *dynamic_cast<KC_GUI_CHECKBOX_INTERFACE*>(options->FindWidget(id));
    }

    gcWindow_Options* options = nullptr;
};

TEST_F(OptionsTest, TheShowTakesThePlayersValues)
{
    OpenAndSettle("Options");
    EXPECT_FLOAT_EQ(Slider(9).Value(), 0.8f);
    EXPECT_FLOAT_EQ(Slider(10).Value(), 0.6f);
    // The boxes start in opposite states, as the player uses the game cursor while the full screen
    // setting is 0.
    EXPECT_TRUE(Box(8).IsChecked());
    EXPECT_FALSE(Box(7).IsChecked());
}

TEST_F(OptionsTest, DraggingTheMusicSliderActsAtOnce)
{
    OpenAndSettle("Options");
    // The runner's centre can travel 100 - 10 = 90 pixels, with the value 0.5 at x = 512. For 0.6
    // that is 512 + 0.1 * 90 = 521, so the press lands on the runner. Slider 10 has no position of
    // its own and sits at the window's centre, y = 384.
    const int runnerX = 512 + static_cast<int>((0.6f - 0.5f) * 90.0f);
    MoveTo(runnerX, 384);
    (void)manager.OnMouseMove();

    PressLeft();
    (void)manager.OnMouseDown(MOUSE_LEFT);
    // The left end of the travel is 512 - 45 = 467, where the value is 0.
    MoveTo(467, 384);
    (void)manager.OnMouseMove();
    // Checked while the button is still held: the volume must already have changed and event 1
    // must have come exactly once.
    EXPECT_FLOAT_EQ(player->music_volume, 0.0f);
    EXPECT_EQ(events.ids, std::vector<int>{1});
    ReleaseLeft();
    (void)manager.OnMouseUp(MOUSE_LEFT);
    EXPECT_FLOAT_EQ(player->music_volume, 0.0f);
}

TEST_F(OptionsTest, OkSavesWhatWasChosen)
{
    OpenAndSettle("Options");
    // SetValue moves only the widget. The window takes the value over when it is told about the
    // control through OnButton(9), so both steps are needed.
    Slider(9).SetValue(0.25f);
    options->OnButton(9);
    options->OnButton(3);
    Settle();
    EXPECT_FLOAT_EQ(player->sound_volume, 0.25f);
    EXPECT_TRUE(host.Logged("Save"));
    EXPECT_FALSE(IsOpen("Options"));
}

TEST_F(OptionsTest, CancelPutsBackAndAppliesWhatWasChanged)
{
    struct Case {
        bool toggleScreen;
        bool toggleCursor;
        std::vector<int> cancelEvents;
    };
    // The volume events 0 and 1 come on each Cancel, although only the sound was moved here. Event
    // 2 or 3 comes before them, and only if the full screen or the cursor was really toggled.
    const Case cases[] = {
        {false, false, {0, 1}},
        {true, false, {2, 0, 1}},
        {false, true, {3, 0, 1}},
    };
    for (const Case& c : cases) {
        OpenAndSettle("Options");
        Slider(9).SetValue(0.1f);
        options->OnButton(9);
        if (c.toggleScreen) {
            Box(7).SetChecked(true, true);
            options->OnButton(7);
        }
        if (c.toggleCursor) {
            Box(8).SetChecked(false, true);
            options->OnButton(8);
        }
        // The changes above raise events of their own, so the list is emptied to leave just those
        // of Cancel.
        events.ids.clear();
        options->OnButton(4);
        Settle();
        EXPECT_EQ(events.ids, c.cancelEvents);
        // All values must be back at their starting point, which also lets the next case begin
        // from the same state.
        EXPECT_FLOAT_EQ(player->sound_volume, 0.8f);
        EXPECT_TRUE(player->game_cursor);
        EXPECT_EQ(FullscreenSetting(), false);
        EXPECT_FALSE(host.Logged("Save"));
        events.ids.clear();
    }
}

TEST_F(OptionsTest, ASmallDesktopHidesTheFullScreenBox)
{
    struct Case {
        int width;
        int height;
        bool shown;
    };
    // The first case has the same width as the shown one, so its height alone is what hides the
    // box.
    const Case cases[] = {{1280, 720, false}, {1280, 1024, true}, {1000, 800, false}};
    // Full screen is switched on in the settings so that the box, where it is shown, has to appear
    // checked.
    settings.SetInt("fullscreen", 1);
    for (const Case& c : cases) {
        g_desktopWidth = c.width;
        g_desktopHeight = c.height;
        OpenAndSettle("Options");
        EXPECT_EQ(Box(7).IsVisible(), c.shown) << c.width << " x " << c.height;
        EXPECT_EQ(Box(7).IsEnabled(), c.shown);
        // Widget 11 is the box's caption and must disappear with it, or the text would stand there
        // alone.
        EXPECT_EQ(options->FindWidget(11)->IsVisible(), c.shown);
        if (c.shown)
            EXPECT_TRUE(Box(7).IsChecked());
        // The size is looked at when the window opens, so it is closed here for the next case to
        // take effect.
        options->Hide(true);
        Settle();
    }
}

TEST_F(OptionsTest, HelpAndCredits)
{
    OpenAndSettle("Options");
    options->OnButton(6);
    Settle();
    ASSERT_TRUE(IsOpen("Credits"));
    // The options window puts its own handler on the credits. Calling it directly does what a
    // click on the credits' button would.
    manager.FindWindow("Credits")->clickCallback(1);
    Settle();
    EXPECT_FALSE(IsOpen("Credits"));
    options->OnButton(5);
    Settle();
    EXPECT_TRUE(IsOpen("Help"));
    // Unlike the credits, which open over the options, the help takes their place.
    EXPECT_FALSE(IsOpen("Options"));
}

TEST_F(OptionsTest, CancelAfterAVisitToHelpPutsBackWhatTheWindowOpenedWith)
{
    // The help topics lead back here with their close button, as the shipped ones do.
    manager.FindWindow("Help")->SetName("Help_Plain");
    // The plain window was renamed first so that "Help" now leads to this one. Its gui_close
    // setting makes button 2 the way back to the options.
    auto* help = Make<gcWindow_HelpEx>("help_ex.xml", "TWindow_HelpEx", "Help",
                                       R"(<GUI/><settings><param key="gui_close" value="2"/></settings>)");
    ASSERT_NE(help, nullptr);
    struct Case {
        bool backFromHelp;
        float afterCancel;
    };
    // Back from Help, Cancel goes back to what the window opened with (0.6); after a visit
    // that led elsewhere (the lessons), the next opening starts afresh from 1.0.
    const Case cases[] = {{true, 0.6f}, {false, 1.0f}};
    for (const Case& c : cases) {
        // The volume is reset because a case may end with another value than it began with.
        player->music_volume = 0.6f;
        OpenAndSettle("Options");
        Slider(10).SetValue(1.0f);
        options->OnButton(10);
        options->OnButton(5);
        Settle();
        ASSERT_TRUE(IsOpen("Help"));
        if (c.backFromHelp) {
            // Going back by the help's own button keeps the values from the first opening. With
            // 0.6 at the start and 1.0 chosen, the slider shows 1.0 on return, and Cancel still
            // restores 0.6.
            help->OnButton(2);
        } else {
            // Here the help is closed without its button and the options are opened from outside,
            // so nothing marks this as a return. The 1.0 in force becomes the value that Cancel
            // goes back to.
            help->Hide(false);
            Settle();
            (void)manager.Open("Options", false);
        }
        Settle();
        ASSERT_TRUE(IsOpen("Options"));
        EXPECT_FLOAT_EQ(Slider(10).Value(), 1.0f) << "it shows what is in force";
        options->OnButton(4);
        Settle();
        EXPECT_FLOAT_EQ(player->music_volume, c.afterCancel) << c.backFromHelp;
        // Another opening confirms that no older value was kept behind after Cancel.
        OpenAndSettle("Options");
        EXPECT_FLOAT_EQ(Slider(10).Value(), c.afterCancel);
        options->Hide(true);
        Settle();
    }
    // Neither the visit to the help nor Cancel may write the player's state.
    EXPECT_FALSE(host.Logged("Save"));
}

TEST_F(OptionsTest, MissingCreditsAndHelpAreSkipped)
{
    manager.DestroyAllWindows();
    // Only the options window is made again, so both targets are missing. The pointer is replaced
    // because the old window has just been destroyed.
    options = Make<gcWindow_Options>("options2.xml", "GG_WINDOW_OPTIONS", "Options", kOptionsGui);
    ASSERT_NE(options, nullptr);
    OpenAndSettle("Options");
    options->OnButton(6);
    options->OnButton(5);
    Settle();
    // The help button closes the options even when there is no help to open.
    EXPECT_FALSE(IsOpen("Options"));
}

TEST_F(OptionsTest, WithoutAPlayerTheControlsDoNothing)
{
    // The manager owned this player, so the fixture's player pointer must not be used from here
    // on.
    ASSERT_TRUE(players.RemovePlayer(L"Tester"));
    OpenAndSettle("Options");
    options->OnButton(9);
    options->OnButton(7);
    options->OnButton(4);
    // A slider, a box and Cancel are all tried, and without a player none of them may announce a
    // change.
    EXPECT_TRUE(events.ids.empty());
}

// The topic under test is a real gcWindow_HelpEx, while the windows it leads to are plain ones,
// since only their being open or closed matters.
class HelpTest : public LevelWindowsFixture {
protected:
    void SetUp() override
    {
        LevelWindowsFixture::SetUp();
        files.Write("win/help_pages.xml",
                    R"(<pages cols="1" rows="1" pos="0 0"><item size="200 200"/></pages>)");
        // The group is loaded again after the page file has been written, so that the window below
        // can find it as "win help_pages.xml".
        ASSERT_NE(repository->LoadGroup("win"), kGroupEmpty);
        for (const char* name : {"Options", "Help_Gameplay", "Help_TipsTricks", "Help",
                                 "GP_Menu", "Title", "Fade_Transition"})
            ASSERT_NE(MakeSimple(name), nullptr);
        // The settings tie button ids to topics: 3, 4 and 5 lead to help topics and 2 closes the
        // window.
        solving = Make<gcWindow_HelpEx>(
            "solving.xml", "TWindow_HelpEx", "Help_Solving",
            R"(<pages file="win help_pages.xml" gui="0"/><GUI/><settings>)"
            R"(<param key="gui_solving" value="3"/><param key="gui_gameplay" value="4"/>)"
            R"(<param key="gui_tips" value="5"/><param key="gui_close" value="2"/></settings>)");
        ASSERT_NE(solving, nullptr);
    }

    gcWindow_HelpEx* solving = nullptr;
};

TEST_F(HelpTest, ButtonsLeadToTheWindowsTheirSettingsName)
{
    struct Case {
        int32_t id;
        const char* target;
    };
    // Button 3 names the window itself, which is a valid target. The ids 6 and 0 appear in no
    // setting and give an empty name.
    const Case cases[] = {{3, "Help_Solving"}, {4, "Help_Gameplay"}, {5, "Help_TipsTricks"},
                          {2, "Options"},      {6, ""},              {0, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(solving->TargetOf(c.id), c.target) << c.id;
}

TEST_F(HelpTest, AButtonHidesTheTopicAndOpensTheNext)
{
    OpenAndSettle("Help_Solving");
    solving->OnButton(4);
    Settle();
    EXPECT_FALSE(IsOpen("Help_Solving"));
    EXPECT_TRUE(IsOpen("Help_Gameplay"));
    OpenAndSettle("Help_Solving");
    // An id without a target must not hide the topic, as nothing would open in its place.
    solving->OnButton(9);
    Settle();
    EXPECT_TRUE(IsOpen("Help_Solving"));
}

TEST_F(HelpTest, APageOfSolvingFadesToTheLessons)
{
    OpenAndSettle("GP_Menu");
    OpenAndSettle("Title");
    OpenAndSettle("Help_Solving");
    ASSERT_TRUE(IsOpen("GP_Menu"));
    ASSERT_EQ(solving->Grid().GetItemCount(), 1u);
    // The page file describes a single page, and clicking it is the way to the lessons. No level
    // is loaded here, so no question is asked.
    solving->OnItemClicked(solving->Grid().GetItem(0));
    Settle();
    EXPECT_TRUE(host.Logged("ShowTutorialPacks"));
    // The pause menu and the title lay under the help and must be gone as well, and so must the
    // fade once it has done its work.
    for (const char* name : {"GP_Menu", "Title", "Help_Solving", "Fade_Transition"})
        EXPECT_FALSE(IsOpen(name)) << name;
    // The fade is shared with other screens, so the jump to the lessons must not stay attached to
    // it.
    EXPECT_FALSE(manager.FindWindow("Fade_Transition")->showEndCallback.IsSet());
}

TEST_F(HelpTest, OverARunningLevelThePageToTheLessonsAsksAndCostsAsLeavingDoes)
{
    struct Case {
        const char* what;
        bool lessons;
        const char* question;
        bool heartTaken;
    };
    // The selected pack decides both the question and the price: leaving a level of a regular pack
    // costs a heart, leaving a lesson doesn't.
    const Case cases[] = {
        {"a level of a pack", false, "Confirm_Close_Lvl", true},
        {"a lesson", true, "Confirm_Close_Lvl_Tutor", false},
    };
    for (const char* name : {"Confirm_Close_Lvl", "Confirm_Close_Lvl_Tutor"})
        ASSERT_NE(MakeConfirm(name), nullptr);
    // This flag is what makes the click ask first; the windows are otherwise the same as in the
    // test without a running level.
    host.levelLoaded = true;
    for (const Case& c : cases) {
        SelectLevel(c.lessons ? *tutorial : *regular, 0);
        // The log is emptied so that the heart taken in the first case isn't counted in the
        // second.
        host.log.clear();
        OpenAndSettle("GP_Menu");
        OpenAndSettle("Help_Solving");
        solving->OnItemClicked(solving->Grid().GetItem(0));
        Settle();
        ASSERT_TRUE(IsOpen(c.question)) << c.what;
        // Until the question is answered, nothing may be paid and nobody may be sent to the
        // lessons.
        EXPECT_FALSE(host.Logged("ShowTutorialPacks")) << c.what;
        EXPECT_FALSE(host.Logged("LoseHeart")) << c.what;
        // No keeps the level and the help as they were.
        manager.FindWindow(c.question)->OnButton(4);
        Settle();
        EXPECT_TRUE(IsOpen("Help_Solving")) << c.what;
        EXPECT_TRUE(IsOpen("GP_Menu")) << c.what;
        // GP_Menu is a plain window in this fixture and logs no pause, so after a No the log must
        // be completely empty.
        EXPECT_TRUE(host.log.empty()) << c.what;
        // Yes pays as the pause menu's leave does, then goes to the lessons.
        solving->OnItemClicked(solving->Grid().GetItem(0));
        Settle();
        // The same question has to come up again after the earlier No, and this time the answer is
        // yes.
        manager.FindWindow(c.question)->OnButton(3);
        Settle();
        EXPECT_EQ(host.Logged("LoseHeart"), c.heartTaken) << c.what;
        EXPECT_TRUE(host.Logged("ShowTutorialPacks")) << c.what;
        for (const char* name : {"GP_Menu", "Help_Solving", "Fade_Transition"})
            EXPECT_FALSE(IsOpen(name)) << c.what << ": " << name;
    }
}

using ShippedHelpTest = MenuFixture;

// The question is asked from within a help topic, so on an equal or lower layer it could be
// covered by the very window that raised it. The layers are read from the loaded window list, not
// from descriptions made for the test.
TEST_F(ShippedHelpTest, TheQuestionOfLeavingTheLevelStandsAboveEveryHelpTopic)
{
    for (const char* question : {"Confirm_Close_Lvl", "Confirm_Close_Lvl_Tutor"}) {
        const KCWindow* asked = Find<KCWindow>(question);
        ASSERT_NE(asked, nullptr) << question;
        for (const char* topic : {"Help", "Help_Solving", "Help_Gameplay", "Help_TipsTricks"}) {
            const KCWindow* help = Find<KCWindow>(topic);
            ASSERT_NE(help, nullptr) << topic;
            EXPECT_GT(asked->GetLayer(), help->GetLayer()) << question << " over " << topic;
        }
    }
}

TEST_F(HelpTest, PlainHelpPagesCloseWithTwoAndTakeOnlyAPageIndicator)
{
    // The pages refer to widget 7 of the gui. This description makes it a page indicator with its
    // own previous and next buttons.
    constexpr const char* kIndicator =
        R"(<PAGE_NUMBER ID="7"><BUTTONS><prev ID="71" TEXTURE="win button.ppm"/>)"
        R"(<next ID="72" TEXTURE="win button.ppm"/></BUTTONS></PAGE_NUMBER>)";
    struct Case {
        const char* gui;
        bool bound;
    };
    // Both descriptions have a widget 7, but the second is an ordinary button. The id alone isn't
    // enough, so the grid must stay without an indicator there and still load its page.
    const Case cases[] = {
        {kIndicator, true},
        {R"(<BUTTON5 ID="7" TEXTURE="win button.ppm"/>)", false},
    };
    int made = 0;
    for (const Case& c : cases) {
        // Each case gets a name of its own, "Help_Plain1" and "Help_Plain2", so a lookup by name
        // can't return the window of the case before.
        const std::string name = "Help_Plain" + std::to_string(++made);
        auto* help = Make<gcWindow_Help>(name + ".xml", "GG_WINDOW_HELP", name,
                                         std::string(R"(<pages file="win help_pages.xml" gui="7"/>)") +
                                             "<GUI>" + c.gui + "</GUI>");
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->Grid().GetItemCount(), 1u);
        EXPECT_EQ(help->Grid().GetPageNumber() != nullptr, c.bound) << c.gui;
        OpenAndSettle(name);
        // Button 3 means something in other help windows but not in this one, where only 2 closes.
        help->OnButton(3);
        Settle();
        EXPECT_TRUE(IsOpen(name));
        help->OnButton(2);
        Settle();
        EXPECT_FALSE(IsOpen(name));
    }
}

// All the screens the sidebar can lead to exist as plain windows, so the tests judge it by which
// of them are open and by the host's log.
class SidebarTest : public LevelWindowsFixture {
protected:
    void SetUp() override
    {
        LevelWindowsFixture::SetUp();
        for (const char* name : {"Pack_Title", "Packs", "Level_Title", "Levels", "Tutorial",
                                 "Trophy", "Options", "Shop", "Title", "Fade_Transition"})
            ASSERT_NE(MakeSimple(name), nullptr);
        std::string gui = "<GUI>";
        for (int id : {2, 3, 4, 5, 6, 8, 9})
            gui += "<BUTTON5 ID=\"" + std::to_string(id) + "\" TEXTURE=\"win button.ppm\"/>";
        sidebar = Make<gcWindow_Sidebar>("sidebar.xml", "WindowSidebar", "Sidebar", gui + "</GUI>");
        ASSERT_NE(sidebar, nullptr);
    }
    // Button 5 is the sidebar's Back button.
    bool BackShown() const { return sidebar->FindWidget(5)->IsVisible(); }

    gcWindow_Sidebar* sidebar = nullptr;
};

TEST_F(SidebarTest, PacksTrophiesLessonsOptionsAndShop)
{
    OpenAndSettle("Sidebar");
    OpenAndSettle("Levels");
    sidebar->OnButton(2);
    Settle();
    EXPECT_FALSE(IsOpen("Levels"));
    EXPECT_TRUE(IsOpen("Packs"));
    // The edition isn't marked as free in this test, so moving from the levels to the packs asks
    // for no ad.
    EXPECT_FALSE(host.Logged("Ad:from_levels_to_packs"));
    sidebar->OnButton(3);
    sidebar->OnButton(8);
    sidebar->OnButton(4);
    sidebar->OnButton(6);
    sidebar->OnButton(7);
    Settle();
    // The log is compared whole, so five presses may ask the host for just these two things; the
    // options and the shop are opened as windows without the host.
    EXPECT_EQ(host.log, (std::vector<std::string>{"ShowTrophies", "ShowTutorialPacks"}));
    EXPECT_TRUE(IsOpen("Options"));
    EXPECT_TRUE(IsOpen("Shop"));
}

TEST_F(SidebarTest, APackListAlreadyShownStaysAndAFreeEditionAsksForAnAd)
{
    OpenAndSettle("Sidebar");
    OpenAndSettle("Packs");
    // With no level list open and the packs already up, the button has nothing to change and must
    // not close the list.
    sidebar->OnButton(2);
    Settle();
    EXPECT_TRUE(IsOpen("Packs"));
    edition.SetText("free", "true");
    // The pack list is closed and the level list opened, because the ad belongs to the move from
    // the one to the other.
    manager.FindWindow("Packs")->Hide(true);
    OpenAndSettle("Levels");
    sidebar->OnButton(2);
    Settle();
    EXPECT_TRUE(host.Logged("Ad:from_levels_to_packs"));
}

TEST_F(SidebarTest, BackLeavesTheLevelListForItsPackListElseFadesToTheTitle)
{
    OpenAndSettle("Sidebar");
    OpenAndSettle("Levels");
    sidebar->OnButton(5);
    Settle();
    EXPECT_FALSE(IsOpen("Levels"));
    EXPECT_TRUE(IsOpen("Packs"));

    // With a tutorial pack selected, the same level list belongs to the lessons, so Back must lead
    // to Tutorial instead of Packs.
    SelectLevel(*tutorial, 0);
    OpenAndSettle("Levels");
    sidebar->OnButton(5);
    Settle();
    EXPECT_TRUE(IsOpen("Tutorial"));

    // No level list is open now, so this press takes the other path, through the fade to the
    // title.
    sidebar->OnButton(5);
    Settle();
    EXPECT_TRUE(IsOpen("Title"));
    EXPECT_FALSE(IsOpen("Tutorial"));
    // The earlier presses opened Packs and Tutorial, and neither may remain under the title.
    EXPECT_FALSE(IsOpen("Packs"));
    EXPECT_TRUE(host.Logged("HideMenuBars"));
    EXPECT_FALSE(manager.FindWindow("Fade_Transition")->showEndCallback.IsSet());
}

TEST_F(SidebarTest, OnTouchEditionsBackShowsOnlyWithTheLevelList)
{
    // The platform is changed before the sidebar opens, so its first show already follows the
    // touch rule.
    edition.SetText("platform", "iphone");
    OpenAndSettle("Sidebar");
    EXPECT_FALSE(BackShown());
    OpenAndSettle("Levels");
    EXPECT_TRUE(BackShown());
    // Closing the level list from outside must hide the button too, so the sidebar has to follow
    // the list and not just its own clicks.
    manager.FindWindow("Levels")->Hide(false);
    Settle();
    EXPECT_FALSE(BackShown());
    // The press is sent although the button is hidden, and it must not lead to the title.
    sidebar->OnButton(5);
    Settle();
    EXPECT_FALSE(IsOpen("Title"));
}

// The fixture's platform is already desktop. The button must be there before any level list has
// opened and stay after one has closed.
TEST_F(SidebarTest, OnDesktopsBackAlwaysShows)
{
    OpenAndSettle("Sidebar");
    EXPECT_TRUE(BackShown());
    OpenAndSettle("Levels");
    manager.FindWindow("Levels")->Hide(false);
    Settle();
    EXPECT_TRUE(BackShown());
}

} // namespace
} // namespace KAV::testing
