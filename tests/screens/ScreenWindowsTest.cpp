// The helpers the game's windows share: edition switches, typed lookups and the fade.

#include "tests/screens/LevelWindowsFixture.h"

#include "engine/gui/KCWindow_Confirm.h"
#include "game/screens/ScreenWindows.h"

namespace KAV::testing {
namespace {

// Counts how often the covered-screen callback runs, which tells a delayed change from an
// immediate one and from a repeated one.
class ScreenWindowsTest : public LevelWindowsFixture {
protected:
    // The callback receives only an integer, so the counter's address travels in it and is turned
    // back into a pointer here.
    static void Covered(intptr_t count) { ++*reinterpret_cast<int*>(count); }
    void BehindFade() { ScreenWindows::BehindFade(reinterpret_cast<intptr_t>(&covered), &Covered); }

    int covered = 0;
};

TEST_F(ScreenWindowsTest, EditionFlagsReadNumbersAndWords)
{
    struct Case {
        const char* text;
        bool flag;
    };
    // Text is read as a number or a word: any of the non-zero numbers tried counts as set, and an
    // empty text does not.
    for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"true", true},
                          Case{"false", false}, Case{"", false}, Case{"2", true}}) {
        edition.SetText("switch", c.text);
        EXPECT_EQ(ScreenWindows::EditionFlag("switch"), c.flag) << '"' << c.text << '"';
    }
    edition.SetInt("number", 1);
    EXPECT_TRUE(ScreenWindows::EditionFlag("number"));
    EXPECT_FALSE(ScreenWindows::EditionFlag("absent"));
}

TEST_F(ScreenWindowsTest, TypedLookupsRefuseAnotherClass)
{
    ASSERT_NE(MakeSimple("Plain"), nullptr);
    EXPECT_NE(ScreenWindows::FindAs<KCWindow>("Plain"), nullptr);
    EXPECT_EQ(ScreenWindows::FindAs<KCWindow_Confirm>("Plain"), nullptr);
    // The class is checked before opening, so a mismatch leaves the window closed and not open
    // without a usable pointer.
    EXPECT_EQ(ScreenWindows::OpenAs<KCWindow_Confirm>("Plain"), nullptr);
    EXPECT_FALSE(IsOpen("Plain"));
    EXPECT_EQ(ScreenWindows::AskConfirm("Plain", 0, nullptr), nullptr);
    EXPECT_FALSE(IsOpen("Plain"));
}

TEST_F(ScreenWindowsTest, WithoutAFadeTheChangeHappensAtOnce)
{
    BehindFade();
    EXPECT_EQ(covered, 1);
}

TEST_F(ScreenWindowsTest, TheChangeWaitsUntilTheFadeCoversTheScreen)
{
    ASSERT_NE(MakeSimple(ScreenWindows::kFadeWindow), nullptr);
    BehindFade();
    EXPECT_TRUE(IsOpen(ScreenWindows::kFadeWindow));
    EXPECT_EQ(covered, 0);
    Settle();
    EXPECT_EQ(covered, 1);
    // Lifting the fade does not run the change again, so the count stays at 1.
    ScreenWindows::LiftFade();
    Settle();
    EXPECT_FALSE(IsOpen(ScreenWindows::kFadeWindow));
    EXPECT_EQ(covered, 1);
}

TEST_F(ScreenWindowsTest, AFadeThatStandsAlreadyChangesAtOnce)
{
    KCWindow* fade = MakeSimple(ScreenWindows::kFadeWindow);
    ASSERT_NE(fade, nullptr);
    OpenAndSettle(ScreenWindows::kFadeWindow);
    BehindFade();
    EXPECT_EQ(covered, 1);
    // A fade already standing has no show left to end. A callback left set would fire at its next
    // showing.
    EXPECT_FALSE(fade->showEndCallback.IsSet());
}

} // namespace
} // namespace KAV::testing
