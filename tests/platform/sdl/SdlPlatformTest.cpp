/*
 * Exercises the parts of the platform that work from environment variables, the file system and
 * plain state. The folder rules are tested first as free functions with their inputs passed in,
 * then through a platform object that reads the real variables. The fixture sets those variables
 * through a guard that restores them, so a test can change them freely. The remaining tests call
 * one platform method each and check its return value or what it prints.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/sdl/KCSdlPlatform.h"
#include "engine/platform/sdl/UserDataFolder.h"
#include "tests/platform/sdl/ScopedEnvironment.h"

// What the SDL platform does without a display: the user folder rules, stderr message boxes
// and the US fallback of key translation. No window is opened.
namespace KAV {
namespace {

// XDG is taken when it is an absolute path other than the root, with trailing slashes cut:
// "/x/data//" gives "/x/data". Otherwise the home folder has to pass the same test and gets
// "/.local/share" added, so "/home/u/" gives "/home/u/.local/share". A null stands for an unset
// variable and is treated like an empty one.
TEST(UserDataFolder, ChoosesXdgThenHomeThenFallback)
{
    struct KS_CASE {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const KS_CASE cases[] = {
        {"/x/data", "/home/u", "/x/data"},
        {"/x/data//", "/home/u", "/x/data"},
        {"", "/home/u", "/home/u/.local/share"},
        {"relative/data", "/home/u", "/home/u/.local/share"},
        {"/", "/home/u", "/home/u/.local/share"},
        {nullptr, "/home/u", "/home/u/.local/share"},
        {nullptr, "/home/u/", "/home/u/.local/share"},
        {nullptr, "/", "/fallback"},
        {nullptr, "//", "/fallback"},
        {nullptr, "", "/fallback"},
        {nullptr, "home", "/fallback"},
        {nullptr, nullptr, "/fallback"},
    };
    for (const KS_CASE& c : cases) {
        EXPECT_EQ(ChooseUserDataFolder(c.xdg, c.home, "/fallback"), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

// The exact path is left open. It must not be the root itself, and it has no trailing slash, so a
// caller can append "/name".
TEST(UserDataFolder, TempFallbackIsAnAbsoluteFolderOfItsOwn)
{
    const std::string folder = TempUserDataFolder();
    ASSERT_GT(folder.size(), 1u);
    EXPECT_EQ(folder.front(), '/');
    EXPECT_NE(folder.back(), '/');
}

// Each test gets a platform of its own and puts the environment back.
class SdlPlatformTest : public ::testing::Test {
protected:
    void SetVariable(const char* name, const char* value) { m_environment.Set(name, value); }

    // Declared before the platform so that it is destroyed after it: the old variables come back
    // once the platform is gone.
    testing::ScopedEnvironment m_environment;
    KCSdlPlatform m_platform;
};

// One platform object gives three answers as the variables change, so the folder has to be worked
// out on each call and not remembered from the first.
TEST_F(SdlPlatformTest, UserDataFolderReadsTheEnvironment)
{
    SetVariable("XDG_DATA_HOME", "/srv/data/");
    SetVariable("HOME", "/home/player");
    EXPECT_EQ(m_platform.UserDataFolder(), "/srv/data");
    SetVariable("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(m_platform.UserDataFolder(), "/home/player/.local/share");
    SetVariable("HOME", "/");
    EXPECT_EQ(m_platform.UserDataFolder(), TempUserDataFolder());
}

TEST_F(SdlPlatformTest, MessageBoxGoesToStderrAsOneLine)
{
    // Sends the box to stderr, where the test can capture it, instead of to a dialog that would
    // wait for a user.
    SetVariable("KAV_MESSAGEBOX", "stderr");
    ::testing::internal::CaptureStderr();
    m_platform.MessageBox("first\nsecond", "error", KAV_MB_ICONERROR);
    // The title comes first, then a colon and the text, with a newline at the end. The line break
    // inside the text passes through unchanged.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "error: first\nsecond\n");
}

TEST_F(SdlPlatformTest, TranslateKeyWithoutDisplayUsesTheUsLayout)
{
    uint8_t state[256] = {};
    // The high bit of entry 16 holds shift down, which turns '1' into '!' on the US layout.
    state[16] = 0x80;
    // Filled with question marks so that the terminator checked below must have been written by
    // the call.
    wchar_t out[6] = {L'?', L'?', L'?', L'?', L'?', L'?'};
    EXPECT_EQ(m_platform.TranslateKey('1', state, out), 1);
    EXPECT_EQ(out[0], L'!');
    EXPECT_EQ(out[1], L'\0');
    // Return types nothing, so the count is 0, and the '!' left from the first call must be
    // overwritten by a terminator.
    EXPECT_EQ(m_platform.TranslateKey(13, state, out), 0);
    EXPECT_EQ(out[0], L'\0');
}

// A missing path and an empty one are both refused with false.
TEST_F(SdlPlatformTest, OpeningAMissingFileStartsNothing)
{
    EXPECT_FALSE(m_platform.OpenWithDefaultProgram("/nonexistent/kav/file.txt"));
    EXPECT_FALSE(m_platform.OpenWithDefaultProgram(""));
}

// Each call moves the counter by one and returns the new value, as the Windows function does. Two
// hides reach -2, so it takes two shows to return to 0.
TEST_F(SdlPlatformTest, CursorCounterStartsAtZero)
{
    EXPECT_EQ(m_platform.ShowCursor(false), -1);
    EXPECT_EQ(m_platform.ShowCursor(false), -2);
    EXPECT_EQ(m_platform.ShowCursor(true), -1);
    EXPECT_EQ(m_platform.ShowCursor(true), 0);
}

} // namespace
} // namespace KAV
