/*
 * Steps G_ANIMATION by hand: a test sets the global g_frameDelta, calls Update, and reads the
 * visible frame back from the texture coordinates of the sprite's corners. This checks what is
 * drawn and not just the stored index. The cases cover the end rules of the play modes, step
 * timing, the start delay, grids read from XML, refused values, and what copying and assignment
 * carry over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <pugixml.hpp>

#include "engine/platform/KCFrameTimer.h"
#include "engine/scene/G_ANIMATION.h"
#include "tests/scene/SpriteFixture.h"

namespace KAV {
namespace {

class AnimationTest : public testing::SpriteFixture {
protected:
    // The frame delta is global, so a value left behind would reach the tests that run afterwards.
    void TearDown() override
    {
        g_frameDelta = 0.0f;
        SpriteFixture::TearDown();
    }

    // A strip of four frames on a 256 by 128 texture.
    void MakeStrip(G_ANIMATION& animation)
    {
        // The grid is set before the texture is bound so that binding can size the sprite by it:
        // 256 / 4 = 64 wide and 128 / 1 = 128 high.
        animation.SetTextureName(Name("grid.ppm"));
        animation.SetGrid(4, 1);
        animation.SetFrameCount(4);
        animation.BindTexture();
    }

    // Recovers the frame number from the corners. Taking the smaller u makes a mirrored frame read
    // the same, and rounding absorbs float error. On a 4 by 2 grid, u 0.25 and v 0.5 give 1 + 1 *
    // 4 = 5.
    static int Shown(const G_ANIMATION& animation)
    {
        const float left = std::fmin(animation.vertices[0].u, animation.vertices[1].u);
        return static_cast<int>(std::lround(left * static_cast<float>(animation.Columns()))) +
               static_cast<int>(
                   std::lround(animation.vertices[0].v * static_cast<float>(animation.Rows()))) *
                   animation.Columns();
    }

    // The node points into the document, so the document has to outlive every use of it. EXPECT is
    // used because ASSERT cannot return from a function that yields a value.
    static pugi::xml_node Parse(pugi::xml_document& document, const char* text)
    {
        EXPECT_TRUE(document.load_string(text));
        return document.first_child();
    }
};

// Every update steps one frame (fps times dt is above 1); the picture lags the index.
TEST_F(AnimationTest, EndRulesOfEveryMode)
{
    // A looping ping-pong row shows the frame at each turn once: 0, 1, 2, 3, 2, 1, 0, 1, with no
    // doubled 3 or 0.
    const struct {
        bool loop, pingPong, reverese;
        std::vector<int> shown; // the frame on screen after each stepping update
        bool stopsAtTheEnd;     // playing cleared by the last of those updates
    } cases[] = {
        {false, false, true, {0, 1, 2, 3}, true},
        {true, true, true, {0, 1, 2, 3, 2, 1, 0, 1, 2}, false},
        {false, true, true, {0, 1, 2, 3, 2, 1, 0}, true},
        {true, false, true, {0, 1, 2, 3, 0, 1}, false},
        {true, false, false, {3, 0, 1, 2, 3, 0}, false},
        {true, true, false, {3, 2, 1, 0, 1, 2, 3, 2}, false},
        {false, true, false, {3}, true},
        {false, false, false, {3, 0, 1, 2, 3, 0}, false},
    };
    g_frameDelta = 1.5f;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loop " << c.loop << " ping_pong " << c.pingPong
                                          << " reverese " << c.reverese);
        // A new object per row keeps the frame, direction and playing state of one mode out of the
        // next.
        G_ANIMATION animation;
        MakeStrip(animation);
        animation.loop = c.loop;
        animation.pingPong = c.pingPong;
        animation.reverese = c.reverese;
        animation.Play();
        for (size_t i = 0; i < c.shown.size(); ++i) {
            // Checked before the update, so a mode that stops too early is reported with the
            // update at which it happened.
            ASSERT_TRUE(animation.playing) << "update " << i;
            EXPECT_EQ(animation.Update(), G_ANIMATION::kStepped);
            EXPECT_EQ(Shown(animation), c.shown[i]) << "update " << i;
        }
        EXPECT_EQ(animation.playing, !c.stopsAtTheEnd);
        if (c.stopsAtTheEnd) {
            EXPECT_EQ(animation.Update(), G_ANIMATION::kNoStep);
            EXPECT_EQ(Shown(animation), c.shown.back()); // the last frame stays on screen
        }
    }
}

TEST_F(AnimationTest, TenFramesASecondStepOnEverySeventhUpdateAtSixty)
{
    G_ANIMATION animation;
    MakeStrip(animation);
    animation.SetFps(10.0f);
    animation.Play();
    // An update adds 10 / 60 of a frame. Six add up to about 1 and do not step yet; the seventh
    // does. The excess is dropped at a step, for carrying it over would give 13 and 19 instead of
    // 14 and 21.
    g_frameDelta = 1.0f / 60.0f;
    std::vector<int> stepping;
    for (int update = 1; update <= 21; ++update)
        if (animation.Update() == G_ANIMATION::kStepped)
            stepping.push_back(update);
    EXPECT_EQ(stepping, (std::vector<int>{7, 14, 21}));

    g_frameDelta = 0.0f;
    EXPECT_EQ(animation.Update(), G_ANIMATION::kNoStep);
}

TEST_F(AnimationTest, StartDelayCountsDownFirst)
{
    G_ANIMATION animation;
    MakeStrip(animation);
    animation.Play();
    // Half a second lasts two updates of 0.25, both exact in a float, so no rounding error shifts
    // the end of the delay.
    animation.SetStartDelay(0.5f);
    g_frameDelta = 0.25f;
    EXPECT_EQ(animation.Update(), G_ANIMATION::kNoStep);
    animation.SetFps(5.0f); // 5 x 0.25: the update that ends the delay steps
    EXPECT_EQ(animation.Update(), G_ANIMATION::kStepped);
}

TEST_F(AnimationTest, GridSizesTheSpriteAndFlipMirrorsOnlyU)
{
    pugi::xml_document document;
    // The switches are spelled in different ways on purpose: "no" and "0" read as false, "Yes" and
    // "true" as true.
    G_ANIMATION animation(Parse(document, R"(<A><FILE>img grid.ppm</FILE><HOT_SPOT>HS_UL</HOT_SPOT>
        <ANIMATION grid="4 2" frames="8" fps="12" loop="no" ping_pong="Yes" reverese="0" flip="true"/></A>)"));
    EXPECT_FALSE(animation.loop);
    EXPECT_TRUE(animation.pingPong);
    EXPECT_FALSE(animation.reverese);
    animation.BindTexture();
    // 256 / 4 and 128 / 2 both give 64.
    EXPECT_FLOAT_EQ(animation.Width(), 64);
    EXPECT_FLOAT_EQ(animation.Height(), 64);

    // 5 % 4 = 1 and 5 / 4 = 1, so u spans 0.25 to 0.5 and v spans 0.5 to 1. The flip swaps the two
    // u values and leaves v alone.
    animation.SetFrame(5); // column 1 of row 1, mirrored
    EXPECT_FLOAT_EQ(animation.vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(animation.vertices[1].u, 0.25f);
    EXPECT_FLOAT_EQ(animation.vertices[3].u, 0.5f);
    EXPECT_FLOAT_EQ(animation.vertices[0].v, 0.5f);
    EXPECT_FLOAT_EQ(animation.vertices[2].v, 1.0f);

    // With 8 frames, -9 % 8 is -1 in C++, where a modulo that wraps upwards would give 7.
    animation.SetFrame(-9); // the remainder keeps the sign
    EXPECT_EQ(animation.Frame(), -1);
}

TEST_F(AnimationTest, ZeroGridsAndFrameCountsAreRefused)
{
    pugi::xml_document document;
    G_ANIMATION animation(Parse(document, R"(<A><FILE>img grid.ppm</FILE>
        <ANIMATION grid="4 2"/></A>)"));
    // A zero column count, a missing row count, text and negative numbers: each must leave the 4
    // by 2 grid loaded above in place, and frames="0" must leave the count at 1.
    for (const char* grid : {"0 2", "4", "a b", "-1 -1"}) {
        pugi::xml_document other;
        std::string text = std::string("<A><ANIMATION grid=\"") + grid + "\" frames=\"0\"/></A>";
        EXPECT_TRUE(animation.Load(Parse(other, text.c_str())));
        EXPECT_EQ(animation.Columns(), 4) << grid;
        EXPECT_EQ(animation.Rows(), 2) << grid;
        EXPECT_EQ(animation.FrameCount(), 1) << grid;
    }
    animation.SetGrid(0, 0);
    animation.SetFrameCount(0);
    animation.SetFrameCount(-3);
    EXPECT_EQ(animation.Columns(), 4);
    EXPECT_EQ(animation.FrameCount(), 1);

    animation.Play();
    g_frameDelta = 2.0f;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(animation.Update(), G_ANIMATION::kStepped); // one frame: no modulo by zero
    EXPECT_EQ(Shown(animation), 0);

    // Without an ANIMATION element Load reports failure, although it has already taken the file
    // name.
    pugi::xml_document bare;
    EXPECT_FALSE(animation.Load(Parse(bare, "<A><FILE>img wide.ppm</FILE></A>")));
    EXPECT_EQ(animation.TextureName(), "img wide.ppm"); // the sprite part stays read
}

TEST_F(AnimationTest, CopiesShowTheWholeTextureAndKeepTheirReference)
{
    G_ANIMATION source;
    MakeStrip(source);
    source.SetStartDelay(2.0f);
    source.SetFrame(2);

    // The copy takes grid and frame but not the delay, and it adds its own reference to the
    // texture, raising the count from 1 to 2.
    G_ANIMATION copy(source);
    EXPECT_EQ(References("grid.ppm"), 2);
    EXPECT_EQ(copy.Columns(), 4);
    EXPECT_EQ(copy.Frame(), 2);
    EXPECT_FLOAT_EQ(copy.StartDelay(), 0.0f);
    EXPECT_FLOAT_EQ(copy.vertices[1].u, 1.0f); // the whole texture until a frame is shown
    EXPECT_FLOAT_EQ(copy.Width(), 64);

    G_ANIMATION assigned;
    // The three possible outcomes stay distinct: 1 means kept, 2 copied from the source, 0 reset.
    assigned.SetStartDelay(1.0f);
    assigned = source;
    EXPECT_FLOAT_EQ(assigned.StartDelay(), 1.0f); // assignment keeps its own delay
    EXPECT_FLOAT_EQ(assigned.Width(), 64);        // the copied grid sized the re-bound texture
    EXPECT_FLOAT_EQ(assigned.Height(), 128);
    // source, copy and assigned are all still alive, and each holds one reference.
    EXPECT_EQ(References("grid.ppm"), 3);
}

} // namespace
} // namespace KAV
