/*
 * Checks how queued platform events turn into key states, typed characters, mouse positions and
 * hook calls, and how the window is placed on the desktop. The input tests push events into the
 * null platform, run one or more passes, then compare the global input state and the list of hook
 * calls recorded by the fixture. The window test starts its own engine twice, because the desktop
 * size has to be set before each start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/window/KCInputState.h"
#include "engine/window/KCMainWindow.h"
#include "tests/support/NullEngine.h"

using namespace KAV;
using KAV::testing::NullEngine;

namespace {

// The hook lambdas capture nothing, so they reach the running test's list through this pointer;
// SetUp must set it before a hook can fire.
std::vector<std::pair<char, int>>* g_seen = nullptr;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_seen = &seen;
        // Each hook appends a letter for its kind and, for buttons, the code, so one list shows
        // both which hooks ran and in what order.
        engine.Hook(g_hooks.hookButtonDown, [](intptr_t code) {
            g_seen->push_back({'d', int(code)});
            return 0;
        });
        engine.Hook(g_hooks.hookButtonUp, [](intptr_t code) {
            g_seen->push_back({'u', int(code)});
            return 0;
        });
        engine.Hook(g_hooks.hookMouseMove, [](intptr_t) {
            g_seen->push_back({'m', 0});
            return 0;
        });
        engine.Hook(g_hooks.hookFocusLost, [](intptr_t) {
            g_seen->push_back({'l', 0});
            return 0;
        });
        engine.Hook(g_hooks.hookFocusGained, [](intptr_t) {
            g_seen->push_back({'g', 0});
            return 0;
        });
        engine.Hook(g_hooks.hookClose, [](intptr_t) {
            g_seen->push_back({'c', 0});
            return 0;
        });
        ASSERT_EQ(engine.Start(), -108);
    }
    void TearDown() override { g_seen = nullptr; }

    // One update pass as the engine runs it: age, then pump.
    void Pass()
    {
        // Ageing comes first so that a state set by this pass's events is still fresh when the
        // test looks: a new press reads 1, not 2, and a release reads KEY_RELEASED, not KEY_UP.
        g_input->AgeKeys();
        PumpMessages();
    }

    NullEngine engine;
    std::vector<std::pair<char, int>> seen;
};

// Both events arrive in one pass, yet the click is not lost: both hooks run, and the released
// state stays visible for exactly one pass.
TEST_F(InputTest, ClickWithinOnePassLeavesReleasedThenUp)
{
    engine.platform.PushEvent(KS_PLATFORM_EVENT::ButtonDown, MOUSE_LEFT);
    engine.platform.PushEvent(KS_PLATFORM_EVENT::ButtonUp, MOUSE_LEFT);
    Pass();
    EXPECT_EQ(g_input->keys[MOUSE_LEFT], KEY_RELEASED);
    EXPECT_EQ(seen, (std::vector<std::pair<char, int>>{{'d', 1}, {'u', 1}}));
    Pass();
    EXPECT_EQ(g_input->keys[MOUSE_LEFT], KEY_UP);
}

TEST_F(InputTest, HeldButtonCountsAndWrapsIntoTheHeldRange)
{
    engine.platform.PushEvent(KS_PLATFORM_EVENT::ButtonDown, MOUSE_RIGHT);
    Pass();
    // counts[i] is the state after pass i + 1, the press itself being counts[0].
    std::vector<int> counts{g_input->keys[MOUSE_RIGHT]};
    for (int i = 1; i < 130; ++i) {
        Pass();
        counts.push_back(g_input->keys[MOUSE_RIGHT]);
    }
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[124], 125);
    // After 125 the count goes back to 2, not 1, so a long hold is never mistaken for a new press.
    EXPECT_EQ(counts[125], 2);
    EXPECT_EQ(counts[126], 3);
}

TEST_F(InputTest, CapsLockEntryIsAToggleThatNeverAges)
{
    engine.platform.SetCapsLock(true);
    engine.platform.PushEvent(KS_PLATFORM_EVENT::KeyDown, 20);
    engine.platform.PushEvent(KS_PLATFORM_EVENT::KeyUp, 20);
    Pass();
    // An ordinary key would read as released after this down and up; entry 20 shows the lock state
    // instead, while the hook still gets the key event.
    EXPECT_EQ(g_input->keys[20], 1);
    EXPECT_EQ(seen.front(), (std::pair<char, int>{'d', 20}));
    Pass();
    Pass();
    EXPECT_EQ(g_input->keys[20], 1);

    // Shift held together with caps lock cancels it out.
    engine.platform.SetKeyHeld(16, true);
    engine.platform.PushEvent(KS_PLATFORM_EVENT::KeyDown, 'A');
    Pass();
    EXPECT_EQ(g_input->keys[20], 0);
}

TEST_F(InputTest, TypedCharacters)
{
    struct Case {
        bool shiftHeld;
        bool capsLock;
        int key;
        wchar_t typed;
    };
    // The key table is the keyboard state: a shift key counting 1..125 has no high bit, so
    // it counts as not held; only entry 20 changes the case.
    const Case cases[] = {
        {false, false, 'A', L'a'}, {true, false, 'A', L'A'}, {false, true, 'A', L'A'},
        {true, true, 'A', L'a'},   {true, false, '1', L'1'}, {false, false, 0xBD, L'-'},
    };
    // Shift acts on letters only through entry 20: shift alone gives 'A', shift with caps lock
    // gives 'a', and shift with '1' still gives '1'.
    for (const Case& c : cases) {
        engine.platform.SetKeyHeld(16, c.shiftHeld);
        engine.platform.SetCapsLock(c.capsLock);
        // Shift is queued before the key, so the key is the last one handled and lastCode holds
        // it.
        if (c.shiftHeld)
            engine.platform.PushEvent(KS_PLATFORM_EVENT::KeyDown, 16);
        engine.platform.PushEvent(KS_PLATFORM_EVENT::KeyDown, c.key);
        Pass();
        EXPECT_EQ(g_input->typed[0], c.typed) << "key " << c.key;
        EXPECT_EQ(g_input->lastCode, c.key);
        if (c.shiftHeld)
            engine.platform.PushEvent(KS_PLATFORM_EVENT::KeyUp, 16);
        // The first pass handles the releases and the second ages them to KEY_UP, so the next case
        // starts with these keys up.
        engine.platform.PushEvent(KS_PLATFORM_EVENT::KeyUp, c.key);
        Pass();
        Pass();
    }
    // Control keys type nothing.
    engine.platform.PushEvent(KS_PLATFORM_EVENT::KeyDown, 37);
    Pass();
    EXPECT_EQ(g_input->typed[0], 0);
}

// PushKeyDown carries the system's text with the key, unlike the plain events above. An empty text
// differs from no pairing: 'A' with L"" types nothing, while 'A' as a plain event types a letter.
TEST_F(InputTest, TextPairedWithTheKeyIsTakenAsItStands)
{
    // What the system typed wins over the engine's own translation (shift with 5 is "%").
    engine.platform.PushKeyDown('5', L"%");
    Pass();
    EXPECT_EQ(g_input->typed[0], L'%');
    EXPECT_EQ(g_input->lastCode, '5');
    // A key the system paired with no text typed nothing, whatever the key.
    engine.platform.PushKeyDown('A', L"");
    Pass();
    EXPECT_EQ(g_input->typed[0], 0);
}

TEST_F(InputTest, WindowMessagesBecomeHooks)
{
    engine.platform.PushEvent(KS_PLATFORM_EVENT::Activate, 0);
    engine.platform.PushEvent(KS_PLATFORM_EVENT::Activate, 2);
    engine.platform.PushEvent(KS_PLATFORM_EVENT::Activate, 3); // minimised: nothing
    engine.platform.PushEvent(KS_PLATFORM_EVENT::FocusLost);
    engine.platform.PushEvent(KS_PLATFORM_EVENT::FocusGained);
    engine.platform.PushEvent(KS_PLATFORM_EVENT::CloseRequest);
    Pass();
    // Six events give five entries: Activate 0 reports focus lost, Activate 2 focus gained, and
    // Activate 3 leaves no trace.
    EXPECT_EQ(seen, (std::vector<std::pair<char, int>>{
                        {'l', 0}, {'g', 0}, {'l', 0}, {'g', 0}, {'c', 0}}));
}

// Each move gets its own pass, since two moves queued together would both read the final position
// and the previous one would not be 10, 20.
TEST_F(InputTest, MouseMoveKeepsThePreviousPosition)
{
    // The position is read when the message is handled, not when it was queued.
    engine.platform.MoveCursor(10, 20);
    Pass();
    engine.platform.MoveCursor(30, 40);
    Pass();
    EXPECT_EQ(g_mousePos[0], 30);
    EXPECT_EQ(g_mousePos[1], 40);
    EXPECT_EQ(g_input->previousMouseX, 10);
    EXPECT_EQ(g_input->previousMouseY, 20);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(MainWindow, WindowedIsCentredAndFullScreenLetterboxes)
{
    NullEngine engine;
    engine.platform.SetDesktopSize(1280, 1024);
    ASSERT_EQ(engine.Start(), -108);
    const KS_WINDOW_PLACEMENT& windowed = engine.platform.Placement();
    EXPECT_FALSE(windowed.fullscreen);
    EXPECT_EQ(windowed.clientWidth, 1024);
    EXPECT_EQ(windowed.clientHeight, 768);
    // Centred: (1280 - 1024) / 2 = 128 across and (1024 - 768) / 2 = 128 down.
    EXPECT_EQ(windowed.x, 128);
    EXPECT_EQ(windowed.y, 128);
    KCEngine::Shutdown();

    engine.platform.SetDesktopSize(1920, 1080);
    ASSERT_EQ(engine.Start(), -108);
    KCEngine::SetVideoMode1024x768(true);
    EXPECT_TRUE(engine.platform.Placement().fullscreen);
    // The height limits the scale: 1080 / 768 = 1.40625. The picture is then 1024 * 1.40625 = 1440
    // wide, leaving (1920 - 1440) / 2 = 240 on each side.
    EXPECT_FLOAT_EQ(g_mainWindow->letterboxScale, 1.40625f);
    EXPECT_FLOAT_EQ(g_mainWindow->letterboxOffsetX, 240.0f);
    EXPECT_FLOAT_EQ(g_mainWindow->letterboxOffsetY, 0.0f);

    engine.platform.MoveCursor(240, 0);
    PumpMessages();
    EXPECT_EQ(g_input->mouseX, 0);
    EXPECT_EQ(g_input->mouseY, 0);
    // The far corner maps back by offset and scale: (1680 - 240) / 1.40625 = 1024 and 1080 /
    // 1.40625 = 768. The result is the full size, not the last pixel's index.
    engine.platform.MoveCursor(1680, 1080);
    PumpMessages();
    EXPECT_EQ(g_input->mouseX, 1024);
    EXPECT_EQ(g_input->mouseY, 768);
}

} // namespace
