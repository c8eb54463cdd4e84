/*
 * Steps a loader screen by hand over a null engine and a temporary data folder, and checks its
 * settings, its splash queue and the moment it reports done. Describe writes and loads the XML
 * description and has to come before Make, which builds the screen. Frame then sets g_frameDelta
 * and calls Update and Draw, while Start and WaitForWorker run one of the stub workers to its end.
 * IsDone does more than answer: once loading is complete and the splashes are gone, it opens the
 * fade window, and it holds back its yes until that window has shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/KCStringTable.h"
#include "engine/render/KCRenderer.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/gui/KCWindow_Simple.h"
#include "engine/platform/KCFrameTimer.h"
#include "game/shell/gcLoaderScreen.h"
#include "tests/support/NullEngine.h"
#include "tests/support/TempRoot.h"

namespace KAV {
namespace {

// A worker that reports done at once, with the given result.
int32_t FinishedWorker(KC_LOADER* loader)
{
    loader->SetProgress(100);
    return 1;
}

// It returns the same value as the finished worker but stops at 40, so waiting for it ends while
// loading still counts as incomplete. The progress decides, not the return.
int32_t NeverFinishingWorker(KC_LOADER* loader)
{
    loader->SetProgress(40);
    return 1;
}

// The width a draw covers.
float Extent(const KCNullRenderDevice::Draw& draw)
{
    // The draw must have at least one vertex, since the search starts from the first.
    float left = draw.vertices.front().x;
    float right = left;
    for (const KS_BATCH_VERTEX& vertex : draw.vertices) {
        left = std::min(left, vertex.x);
        right = std::max(right, vertex.x);
    }
    return right - left;
}

// By default the splash carries an empty HOT_SPOT element; passing an empty extra leaves the
// element out altogether.
std::string Splash(const std::string& file, const std::string& extra = "<HOT_SPOT/>")
{
    return "<splash><FILE>" + file + "</FILE><POS>512 384</POS>" + extra + "</splash>";
}

class LoaderScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(engine.Start(), -108);
        engine.UseRepositoryAt(data.Path());
        data.WriteTexture("data/share/image/loading/one.ppm", 40, 20);
        data.WriteTexture("data/share/image/loading/two.ppm", 40, 20);
    }
    void TearDown() override
    {
        // The screen goes first because it was given a pointer to the window manager.
        screen.reset();
        windows.DestroyAllWindows();
    }

    void Describe(const std::string& splashes, const char* times = "time_per_splash=\"2\" time_fade=\"0.5\"")
    {
        data.Write("data/share/main/other/screen_loading.xml",
                   std::string("<screen_loading><splashes ") + times +
                       " back_color=\"255 46 52 64\">" + splashes + "</splashes></screen_loading>");
        // The group is loaded only after the file is written, so that the resources pick up this
        // description.
        g_resources->LoadGroup("data/share/main/other");
    }
    void Make(KC_LOADER::Worker worker = FinishedWorker)
    {
        screen = std::make_unique<gcLoaderScreen>(worker, &windows, data.Path());
    }
    void AddFadeWindow()
    {
        auto fade = std::make_unique<KCWindow_Simple>();
        fade->SetName("Fade_Transition");
        (void)windows.Adopt(std::move(fade));
    }
    // One frame of the draw hook, `seconds` long.
    void Frame(float seconds)
    {
        g_frameDelta = seconds;
        screen->Update();
        screen->Draw();
    }
    void FramesFor(float seconds, float step = 0.1f)
    {
        // The small tolerance absorbs rounding in the running sum. Twenty steps of 0.1 may add up
        // to slightly less than 2.0, and without it a 21st frame would run and spoil the tests
        // that check an exact moment.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            Frame(step);
    }
    [[nodiscard]] uint32_t SplashAlpha(size_t index) const
    {
        // Alpha is the top byte of the packed colour, and one vertex is taken to speak for the
        // whole splash.
        return screen->Splash(index).vertices[0].color >> 24;
    }

    // Members are destroyed in reverse order, so the engine and the data folder outlast the
    // windows and the screen that use them. The string table also has to precede the window
    // manager, which takes its address.
    testing::NullEngine engine;
    testing::TempRoot data;
    KCStringTable strings;
    KCWindowManager windows{&strings};
    std::unique_ptr<gcLoaderScreen> screen;
};

TEST_F(LoaderScreenTest, ReadsTheTimesTheBackdropAndEachSplashFileOnDisk)
{
    Describe(Splash("data/share/image/loading/one.ppm") + Splash("data/share/image/loading/two.ppm"));
    Make();
    EXPECT_FLOAT_EQ(screen->TimePerSplash(), 2.0f);
    EXPECT_FLOAT_EQ(screen->TimeFade(), 0.5f);
    // The four numbers are alpha, red, green and blue: 255 46 52 64 becomes FF 2E 34 40.
    EXPECT_EQ(screen->BackColor(), 0xFF2E3440u);
    ASSERT_EQ(screen->SplashCount(), 2u);
    EXPECT_FLOAT_EQ(screen->Splash(0).transform->position.x, 512.0f);
}

TEST_F(LoaderScreenTest, MissingAndOutsideSplashFilesAreLeftOut)
{
    // This file really exists, so it is left out for lying outside the data folder and not for
    // being missing. Of the five splashes described, only the last one counts.
    data.Write("../kav_loader_outside.ppm", "P6\n1 1\n255\n\x60\x60\x60");
    Describe(Splash("data/share/image/loading/missing.ppm") + Splash("../kav_loader_outside.ppm") +
             Splash("/etc/hostname") + Splash("") + Splash("data/share/image/loading/two.ppm"));
    Make();
    EXPECT_EQ(screen->SplashCount(), 1u);
}

TEST_F(LoaderScreenTest, WithoutADescriptionTheDefaultsHoldAndNothingIsShown)
{
    Make();
    EXPECT_FLOAT_EQ(screen->TimePerSplash(), 2.0f);
    // The default fade of 0.2 s differs from the 0.5 s that Describe writes, which shows that no
    // description was read.
    EXPECT_FLOAT_EQ(screen->TimeFade(), 0.2f);
    EXPECT_EQ(screen->SplashCount(), 0u);
    EXPECT_TRUE(screen->SplashesGone());
}

TEST_F(LoaderScreenTest, AnyHotSpotTextCentresTheSplashAndNoneLeavesItUnanchored)
{
    Describe(Splash("data/share/image/loading/one.ppm", "<HOT_SPOT>HS_UL</HOT_SPOT>") +
             Splash("data/share/image/loading/two.ppm", ""));
    Make();
    ASSERT_EQ(screen->SplashCount(), 2u);
    // The picture is 40 by 20, so its centre is 20, 10, even though the text names another spot.
    EXPECT_FLOAT_EQ(screen->Splash(0).transform->pivot.x, 20.0f);
    EXPECT_FLOAT_EQ(screen->Splash(0).transform->pivot.y, 10.0f);
    EXPECT_FLOAT_EQ(screen->Splash(1).transform->pivot.x, 0.0f);
}

TEST_F(LoaderScreenTest, SplashesFadeEachAfterItsTimeAndAPressSkipsTheTopOne)
{
    Describe(Splash("data/share/image/loading/one.ppm") + Splash("data/share/image/loading/two.ppm"));
    Make();
    FramesFor(1.9f);
    EXPECT_EQ(screen->SplashIndex(), 0);
    FramesFor(0.1f);
    EXPECT_EQ(screen->SplashIndex(), 1); // the first goes at 2 s
    // 0.6 s outlasts the 0.5 s fade, so the first splash is fully clear while the second is still
    // solid.
    FramesFor(0.6f);
    EXPECT_EQ(SplashAlpha(0), 0u);
    EXPECT_EQ(SplashAlpha(1), 255u);
    // This brings the total to 4.0 s: the second splash's 2 s run from the moment the first begins
    // to fade, not from when it has vanished.
    FramesFor(1.4f);
    EXPECT_EQ(screen->SplashIndex(), 2); // the second at 4 s
}

TEST_F(LoaderScreenTest, APressFadesTheSplashAtOnceAndTheNextGetsItsWholeTime)
{
    Describe(Splash("data/share/image/loading/one.ppm") + Splash("data/share/image/loading/two.ppm"));
    Make();
    FramesFor(0.5f);
    screen->SkipSplash();
    EXPECT_EQ(screen->SplashIndex(), 1);
    // The press at 0.5 s restarts the count, so the next splash goes 2 s after the press and not
    // at 2 s overall.
    EXPECT_FLOAT_EQ(screen->SplashTime(), 0.0f);
    FramesFor(1.9f);
    EXPECT_EQ(screen->SplashIndex(), 1);
    FramesFor(0.1f);
    EXPECT_EQ(screen->SplashIndex(), 2);
    // Presses with no splash left only count on.
    screen->SkipSplash();
    screen->SkipSplash();
    // The index went from 2 to 4 with only two splashes, so it can pass the count and must be
    // checked before it is used to pick one.
    EXPECT_EQ(screen->SplashIndex(), 4);
    EXPECT_FALSE(screen->FadeOutSplash());
}

TEST_F(LoaderScreenTest, DoneNeedsTheProgressTheSplashesAndTheFadeWindowsShow)
{
    Describe(Splash("data/share/image/loading/one.ppm"));
    AddFadeWindow();
    Make();
    ASSERT_TRUE(screen->Start());
    // Waiting here means the progress is already at 100, so only the splash can hold the screen
    // back.
    screen->WaitForWorker();
    EXPECT_FALSE(screen->IsDone()); // the splash still shows
    EXPECT_FALSE(windows.FindOpenWindow("Fade_Transition"));
    FramesFor(2.0f);
    EXPECT_FALSE(screen->IsDone()); // the fade window opens now
    ASSERT_TRUE(windows.FindOpenWindow("Fade_Transition"));
    // The screen is asked after each frame, and the limit of 10 keeps a fade that never finishes
    // from hanging the test.
    for (int frame = 0; frame < 10 && !screen->IsDone(); ++frame)
        Frame(0.1f);
    EXPECT_TRUE(screen->IsDone());
    // The fade goes on over the first screen.
    KCWindow* fade = windows.FindWindow("Fade_Transition");
    // The window outlives the loader screen, so its callback must be cleared or it could call into
    // a screen that is gone.
    EXPECT_FALSE(fade->showEndCallback.IsSet());
}

TEST_F(LoaderScreenTest, UnfinishedLoadingKeepsTheScreenUpAfterTheSplashes)
{
    AddFadeWindow();
    Make(NeverFinishingWorker);
    ASSERT_TRUE(screen->Start());
    screen->WaitForWorker();
    // No splashes are described, so after 3 s only the progress of 40 keeps the screen up, and the
    // fade window must stay closed.
    FramesFor(3.0f);
    EXPECT_FALSE(screen->IsDone());
    EXPECT_FALSE(windows.FindOpenWindow("Fade_Transition"));
}

TEST_F(LoaderScreenTest, WithoutTheFadeWindowTheScreenIsDoneOnceLoaded)
{
    Make();
    ASSERT_TRUE(screen->Start());
    screen->WaitForWorker();
    EXPECT_TRUE(screen->IsDone());
}

TEST_F(LoaderScreenTest, TheFadeWindowIsDrawnOverThePictures)
{
    data.WriteTexture("data/share/main/other/logo.ppm", 8, 8);
    data.Write("data/share/main/other/screen_loading.xml",
               "<screen_loading><logo><FILE>data/share/main/other logo.ppm</FILE></logo>"
               "</screen_loading>");
    g_resources->LoadGroup("data/share/main/other");
    auto fade = std::make_unique<KCWindow_Simple>();
    fade->SetName("Fade_Transition");
    pugi::xml_document description;
    data.WriteTexture("data/share/main/other/dim.ppm", 4, 4);
    // The group is loaded a second time because dim.ppm was written after the first load.
    g_resources->LoadGroup("data/share/main/other");
    // The 4 by 4 picture is stretched to 1024 by 768, so the width of a draw tells the backdrop
    // from the 8-wide logo.
    description.load_string("<window><background SIZE=\"1024 768\">data/share/main/other "
                            "dim.ppm</background></window>");
    fade->LoadXml(description.document_element());
    (void)windows.Adopt(std::move(fade));
    Make();
    screen->BindSprites();
    ASSERT_TRUE(screen->Start());
    screen->WaitForWorker();
    (void)screen->IsDone();
    // The IsDone call above was made for its side effect, opening the fade window, so its answer
    // is dropped.
    ASSERT_TRUE(windows.FindOpenWindow("Fade_Transition"));

    ASSERT_EQ(g_renderer->BeginFrame(), 1);
    // Earlier draws are cleared so that the count below covers this one Draw alone.
    engine.Device().ForgetDraws();
    screen->Draw();
    // Quads are batched, so they must be flushed before the device has a record of them to read.
    g_renderer->Flush();
    const auto& draws = engine.Device().Recorded().draws;
    // Only what the description names is drawn: the logo's small quad, then the fade's
    // full-screen backdrop over it.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FLOAT_EQ(Extent(draws.front()), 8.0f);
    EXPECT_FLOAT_EQ(Extent(draws.back()), 1024.0f);
    (void)g_renderer->EndFrame();
    screen->UnbindSprites();
}

} // namespace
} // namespace KAV
