// The level finish window.

#include "tests/screens/LevelWindowsFixture.h"

#include "engine/gui/KC_GUI_IMAGE.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "game/screens/gcWindow_GameFinish.h"

namespace KAV::testing {
namespace {

// Must equal the star_time setting in FinishDescription, or StarsOverTime samples at the wrong
// moments.
constexpr float kStarTime = 0.5f;

// Builds the window's XML: buttons 1 to 3, labels 4 to 10, stars 21 to 23 and result pictures 31
// to 33. Without the second star, the star_two setting still names widget 22, which then doesn't
// exist.
std::string FinishDescription(bool withStarTwo)
{
    std::string gui = "<GUI>";
    for (int id = 1; id <= 3; ++id)
        gui += "<BUTTON5 ID=\"" + std::to_string(id) + "\" TEXTURE=\"win button.ppm\"/>";
    for (int id = 4; id <= 10; ++id)
        gui += "<WLABEL ID=\"" + std::to_string(id) +
               R"(" FONT="win font.xml" FONT_TEXTURE="win button.ppm" TEXT=")" +
               (id == 9 ? "Level %d" : "") + "\"/>";
    // TEXEL gives each star the left half of its picture. A star that has appeared must use the
    // right half instead.
    for (int id = 21; id <= 23; ++id)
        if (withStarTwo || id != 22)
            gui += "<IMAGE ID=\"" + std::to_string(id) +
                   R"(" TEXTURE="win line.ppm"><SIZE>20 20</SIZE><TEXEL>0 0 0.5 1</TEXEL></IMAGE>)";
    for (int id = 31; id <= 33; ++id)
        gui += "<IMAGE ID=\"" + std::to_string(id) + "\" TEXTURE=\"win button.ppm\"/>";
    gui += "</GUI><settings>"
           R"(<param key="star_one" value="21"/><param key="star_two" value="22"/>)"
           R"(<param key="star_three" value="23"/><param key="star_image_1" value="31"/>)"
           R"(<param key="star_image_2" value="32"/><param key="star_image_3" value="33"/>)"
           R"(<param key="star_time" value="0.5"/><param key="star_amplitude" value="0.3"/>)"
           R"(<param key="star_frequency" value="3"/><param key="star_decay" value="4"/>)"
           "</settings>";
    return gui;
}

class LevelFinishTest : public LevelWindowsFixture {
protected:
    // The base fixture comes first because the Make calls build on it. The confirm window must
    // exist for the restart button and the fade window for leaving the screen. A failed assertion
    // here keeps the test body from running.
    void SetUp() override
    {
        LevelWindowsFixture::SetUp();
        finish = MakeFinish(true);
        ASSERT_NE(finish, nullptr);
        ASSERT_NE(MakeConfirm("Confirm_Restart_In_Finish"), nullptr);
        ASSERT_NE(MakeSimple("Fade_Transition"), nullptr);
    }

    gcWindow_GameFinish* MakeFinish(bool withStarTwo, const std::string& name = "GP_Finish")
    {
        return Make<gcWindow_GameFinish>(name + ".xml", "TWindow_GameFinish", name,
                                         FinishDescription(withStarTwo));
    }

    static gcLevelResult Result(int32_t errors)
    {
        gcLevelResult result;
        result.levelTime = 75.0f;
        result.errors = errors;
        result.hintsUsed = 2;
        result.moneyEarned = 45;
        return result;
    }

    // A widget that doesn't exist counts as not visible.
    bool Visible(int32_t id) const
    {
        const KC_GUI_OBJECT* widget = finish->FindWidget(id);
        return widget && widget->IsVisible();
    }
    // Works only for the label ids 4 to 10, because the cast is used without a check.
    std::wstring Text(int32_t id) const
    {
        return dynamic_cast<KC_GUI_WLABEL*>(finish->FindWidget(id))->Text();
    }
    // Visible stars after each wait, from the show's end.
    std::vector<int> StarsOverTime(int32_t errors)
    {
        // The result goes in before the window opens, since the end of the show schedules the
        // stars from it.
        finish->ShowResult(Result(errors));
        manager.Open("GP_Finish");
        Tick(manager, 0.0f); // the momental show ends: the stars are scheduled
        std::vector<int> counts;
        for (int step = 0; step < 3; ++step) {
            // The extra 0.01 steps just past each due time. Counts are taken 0.01, 0.52 and 1.03
            // seconds after the show, each shortly after a multiple of 0.5.
            Tick(manager, 0.01f);
            counts.push_back(int(Visible(21)) + int(Visible(22)) + int(Visible(23)));
            Tick(manager, kStarTime);
        }
        return counts;
    }

    // Points to a window that DestroyAllWindows ends, so it has to be set again after that call.
    gcWindow_GameFinish* finish = nullptr;
};

TEST_F(LevelFinishTest, StarsFollowTheErrors)
{
    struct Case {
        int32_t errors;
        int32_t image;
        std::vector<int> shownOverTime;
    };
    // No errors earn three stars and picture 33, one error two stars and picture 32, five errors
    // one star and picture 31. The count stays level once the earned stars are out.
    const Case cases[] = {
        {0, 33, {1, 2, 3}},
        {1, 32, {1, 2, 2}},
        {5, 31, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StarsOverTime(c.errors), c.shownOverTime) << c.errors << " errors";
        EXPECT_EQ(finish->Stars(), gcWindow_GameFinish::StarsFor(c.errors));
        for (int32_t image = 31; image <= 33; ++image)
            EXPECT_EQ(Visible(image), image == c.image) << c.errors << " errors, image " << image;
        // The window is closed completely so that the next case starts with a fresh show.
        finish->Hide(true);
        Settle();
    }
}

TEST_F(LevelFinishTest, AShownStarShowsTheFilledHalfOfItsPictureWhole)
{
    (void)StarsOverTime(0);
    // Two more seconds let the appearing animation run out, after which scale and alpha must rest
    // at 1.
    for (int i = 0; i < 20; ++i)
        Tick(manager, 0.1f);
    for (int32_t id = 21; id <= 23; ++id) {
        const KC_GUI_OBJECT* shown = finish->FindWidget(id);
        EXPECT_FLOAT_EQ(shown->Transform().scale.x, 1.0f) << id;
        EXPECT_FLOAT_EQ(shown->Transform().scale.y, 1.0f) << id;
        EXPECT_FLOAT_EQ(shown->Alpha(), 1.0f) << id;
    }
    auto* star = dynamic_cast<KC_GUI_IMAGE*>(finish->FindWidget(21));
    ASSERT_NE(star, nullptr);
    ASSERT_NE(star->Sprite().vertices, nullptr);
    EXPECT_FLOAT_EQ(star->Sprite().vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(star->Sprite().vertices[1].u, 1.0f);
}

TEST_F(LevelFinishTest, WithoutTheSecondStarNoStarAppearsButThePictureIsChosen)
{
    manager.DestroyAllWindows();
    finish = MakeFinish(false, "GP_Finish_Short");
    ASSERT_NE(finish, nullptr);
    // One missing star widget empties the whole list, so the two that exist aren't used either.
    // The rating and its picture don't depend on that list.
    EXPECT_TRUE(finish->StarObjects().empty());
    finish->ShowResult(Result(0));
    manager.Open("GP_Finish_Short");
    Settle();
    EXPECT_EQ(finish->Stars(), 3);
    EXPECT_TRUE(Visible(33));
    EXPECT_FALSE(Visible(31));
}

TEST_F(LevelFinishTest, TheLabelsShowTheResultTheLevelAndTheMoney)
{
    regular->currentLevel->properties.SetFloat("time", 61.0f);
    SelectLevel(*regular, 0);
    // Set once before and once after SelectLevel, so whichever level is current at either point
    // has a time of 61 seconds, shown as 01:01 in label 8.
    regular->currentLevel->properties.SetFloat("time", 61.0f);
    finish->ShowResult(Result(1));
    OpenAndSettle("GP_Finish");
    // 75 seconds are one minute and 15 seconds.
    EXPECT_EQ(Text(4), L"01:15");
    EXPECT_EQ(Text(5), L"2");
    EXPECT_EQ(Text(6), L"1");
    EXPECT_EQ(Text(7), L"45");
    EXPECT_EQ(Text(8), L"01:01");
    // The level index 0 is shown counting from one, through the "Level %d" text of the label.
    EXPECT_EQ(Text(9), L"Level 1");
    EXPECT_EQ(Text(10), L"1000");
    EXPECT_EQ(host.log.front(), "gameplay::pause");
}

TEST_F(LevelFinishTest, NextStartsTheFollowingLevel)
{
    finish->ShowResult(Result(0));
    OpenAndSettle("GP_Finish");
    finish->OnButton(1);
    Settle();
    EXPECT_TRUE(host.Logged("StartLevel:pack01.002"));
    EXPECT_FALSE(host.Logged("ShowLevels:instant"));
    EXPECT_FALSE(IsOpen("GP_Finish"));
}

TEST_F(LevelFinishTest, NextOnAPackLastLevelFadesToThePackListAndAfterTheLastLessonToLevelOne)
{
    struct Case {
        KCPack* pack;
        size_t last;
        const char* shown;
    };
    const Case cases[] = {{regular, 2, "ShowPacks"}, {tutorial, 1, "StartLevel:pack01.001"}};
    for (const Case& c : cases) {
        // The whole log is compared below, so entries of the previous case have to go. The pause
        // in it comes from opening the window.
        host.log.clear();
        SelectLevel(*c.pack, c.last);
        finish->ShowResult(Result(0));
        OpenAndSettle("GP_Finish");
        finish->OnButton(1);
        Settle();
        EXPECT_EQ(host.log, (std::vector<std::string>{"gameplay::pause", c.shown}));
        EXPECT_FALSE(IsOpen("GP_Finish"));
        EXPECT_FALSE(IsOpen("Fade_Transition"));
    }
}

TEST_F(LevelFinishTest, ANextLevelThatFailsToStartShowsTheLevelList)
{
    host.startLevelSucceeds = false;
    finish->ShowResult(Result(0));
    OpenAndSettle("GP_Finish");
    finish->OnButton(1);
    Settle();
    // The start is attempted and logged before the level list takes over, so a failure still leads
    // to a screen.
    EXPECT_TRUE(host.Logged("StartLevel:pack01.002"));
    EXPECT_TRUE(host.Logged("ShowLevels:instant"));
    EXPECT_FALSE(IsOpen("GP_Finish"));
}

TEST_F(LevelFinishTest, RestartAsksAndTakesNoHeart)
{
    finish->ShowResult(Result(0));
    OpenAndSettle("GP_Finish");
    finish->OnButton(2);
    Settle();
    // Button 4 declines and leaves the finish window open. Button 3, on the second round, confirms
    // and restarts.
    manager.FindWindow("Confirm_Restart_In_Finish")->OnButton(4);
    Settle();
    EXPECT_TRUE(IsOpen("GP_Finish"));
    finish->OnButton(2);
    Settle();
    manager.FindWindow("Confirm_Restart_In_Finish")->OnButton(3);
    Settle();
    EXPECT_FALSE(IsOpen("GP_Finish"));
    EXPECT_TRUE(host.Logged("gameplay::restart"));
    EXPECT_FALSE(host.Logged("LoseHeart"));
}

TEST_F(LevelFinishTest, BackFadesToTheLevelList)
{
    finish->ShowResult(Result(0));
    OpenAndSettle("GP_Finish");
    finish->OnButton(3);
    Settle();
    EXPECT_TRUE(host.Logged("ShowLevels:instant"));
    EXPECT_FALSE(IsOpen("GP_Finish"));
    // A callback left on the shared fade window would run again at the end of its next show.
    EXPECT_FALSE(manager.FindWindow("Fade_Transition")->showEndCallback.IsSet());
}

} // namespace
} // namespace KAV::testing
