// The tutorial inside the game object: the first-run question, the lessons' steps at the
// level's start and restart, leaving a lesson, and skipping the lessons.

#include <gtest/gtest.h>

#include <string>

#include "engine/gui/KCWindow.h"
#include "engine/platform/KCFrameTimer.h"
#include "game/screens/gcWindow_TutorialStep.h"
#include "game/shell/gcTutorialManager.h"
#include "tests/shell/GameFixture.h"

namespace KAV {
namespace {

// Each test begins with the game loaded and a new player who has not yet been asked about the
// tutorial, so no answer carries over from another test.
class GameTutorialTest : public testing::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Load();
        AddPlayer();
    }
    // A frame is 0.05 s here, so Frames(20) is one second.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            g_frameDelta = 0.05f;
            (void)game->Update();
        }
    }
    // The window must be open already, or the click fails with its name. The second of frames
    // afterwards lets the old window close and the next one open before the caller looks.
    void Click(const std::string& window, int32_t widget)
    {
        KCWindow* open = windows().FindOpenWindow(window);
        ASSERT_NE(open, nullptr) << window;
        open->OnButton(widget);
        Frames(20);
    }
};

TEST_F(GameTutorialTest, TheFirstLevelOffersTheLessonsAndYesListsThem)
{
    ASSERT_TRUE(game->StartLevel("pack01.001"));
    Frames(20);
    EXPECT_TRUE(IsOpen("GP_Tutorial_Question"));
    EXPECT_TRUE(game->Gameplay().IsPaused());
    // In the question window, button 3 accepts the lessons and button 4 plays on.
    Click("GP_Tutorial_Question", 3);
    EXPECT_TRUE(IsOpen("Tutorial"));
    EXPECT_TRUE(IsOpen("Tutorial_Title"));
    // Accepting also drops the level that was paused behind the question.
    EXPECT_FALSE(game->Gameplay().IsLoaded());
}

TEST_F(GameTutorialTest, ALessonShowsItsFirstStepAgainOnRestartAndClosesItOnLeaving)
{
    ASSERT_TRUE(game->StartLevel("tutorial01.001"));
    Frames(10);
    EXPECT_TRUE(IsOpen("Tutorial_001_01"));
    EXPECT_FALSE(IsOpen("GP_Tutorial_Question"));
    // In a step window, button 4 moves to the next step and button 6 skips the lessons.
    Click("Tutorial_001_01", 4);
    EXPECT_TRUE(IsOpen("Tutorial_001_02"));
    EXPECT_FALSE(IsOpen("Tutorial_001_01"));

    game->ExecuteCommand("gameplay::restart");
    Frames(10);
    EXPECT_TRUE(IsOpen("Tutorial_001_01"));
    EXPECT_FALSE(IsOpen("Tutorial_001_02"));

    game->ExecuteCommand("gameplay::tutorial::next_step");
    Frames(10);
    EXPECT_TRUE(IsOpen("Tutorial_001_02"));

    game->ExecuteCommand("gameplay::close");
    Frames(10);
    EXPECT_FALSE(IsOpen("Tutorial_001_02"));
    // The tutorial manager is a single shared instance, so a step or lesson left set here would
    // carry over into whatever is played next.
    EXPECT_EQ(gcTutorialManager::Instance().CurrentStepWindow(), nullptr);
    EXPECT_EQ(gcTutorialManager::Instance().CurrentTutorial(), "");
}

TEST_F(GameTutorialTest, SkippingTheLessonsStartsTheFirstLevelBehindTheFade)
{
    ASSERT_TRUE(game->StartLevel("tutorial01.001"));
    Frames(10);
    Click("Tutorial_001_01", 6);
    // Two more seconds on top of the one inside Click, enough for the fade to cover the change of
    // level and close again.
    Frames(40);
    EXPECT_FALSE(IsOpen("Tutorial_001_01"));
    EXPECT_FALSE(IsOpen("Fade_Transition"));
    EXPECT_EQ(game->Gameplay().Board().GetProgress(), 0.0f);
    EXPECT_EQ(services().packManager.currentPack->currentLevel->GetText("name"), "pack01.001");
    // The skip has answered the question: the level starts, now and next time.
    EXPECT_FALSE(IsOpen("GP_Tutorial_Question"));
    EXPECT_FALSE(game->ShouldOfferTutorial());
    ASSERT_TRUE(game->StartLevel("pack01.001"));
    Frames(20);
    EXPECT_FALSE(IsOpen("GP_Tutorial_Question"));
    EXPECT_TRUE(IsOpen("GP_Start"));
}

TEST_F(GameTutorialTest, PlayingOnAnswersTheQuestionForGoodButTheLessonsLeaveItOpen)
{
    ASSERT_TRUE(game->StartLevel("pack01.001"));
    Frames(20);
    Click("GP_Tutorial_Question", 3);
    // Yes, and back from the lessons without one played: the offer stands.
    ASSERT_TRUE(game->StartLevel("pack01.001"));
    Frames(20);
    EXPECT_TRUE(IsOpen("GP_Tutorial_Question"));
    // Declining settles the question, unlike the Yes above, so the next start of the level goes
    // without it.
    Click("GP_Tutorial_Question", 4);
    EXPECT_FALSE(IsOpen("GP_Tutorial_Question"));
    ASSERT_TRUE(game->StartLevel("pack01.001"));
    Frames(20);
    EXPECT_FALSE(IsOpen("GP_Tutorial_Question"));
}

} // namespace
} // namespace KAV
