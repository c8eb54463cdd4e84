// Which SDL video drivers the game accepts: none that shows nothing, unless asked for.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "engine/platform/KIRenderDevice.h"
#include "engine/platform/sdl/KCSdlPlatform.h"
#include "engine/platform/sdl/VideoDriverChoice.h"
#include "tests/platform/sdl/ScopedEnvironment.h"
#include "tests/support/TempRoot.h"

namespace KAV {
namespace {

TEST(VideoDriverChoice, InvisibleDriversOnlyWhenAskedFor)
{
    struct KS_CASE {
        const char* driver;
        const char* requested;
        bool accepted;
    };
    const KS_CASE cases[] = {
        {"x11", nullptr, true},           {"wayland", nullptr, true},
        {"x11", "wayland", true}, // SDL's own choice among the visible ones stands
        {"offscreen", nullptr, false},    {"dummy", nullptr, false},
        {"offscreen", "", false},         {"dummy", "offscreen", false},
        {"offscreen", "x11", false},      {"offscreen", "offscreen", true},
        {"dummy", "dummy", true},         {"dummy", "DUMMY", true},
        {"Offscreen", "offscreen", true}, {"dummy", "x11,dummy", true},
        {"dummy", "x11, dummy ", true},   {"dummy", "dummyx", false},
        {"dummy", "dumm", false},         {"", nullptr, false},
        {nullptr, "dummy", false},
    };
    for (const KS_CASE& c : cases) {
        EXPECT_EQ(IsVideoDriverAccepted(c.driver, c.requested), c.accepted)
            << (c.driver ? c.driver : "(none)") << " / " << (c.requested ? c.requested : "(unset)");
    }
}

// No display anywhere: no X server, no Wayland socket (an empty runtime folder), no request.
class NoDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_environment.Set("DISPLAY", nullptr);
        m_environment.Set("WAYLAND_DISPLAY", nullptr);
        m_environment.Set("SDL_VIDEODRIVER", nullptr);
        m_environment.Set("XDG_RUNTIME_DIR", m_runtime.Path().c_str());
    }

    testing::ScopedEnvironment m_environment;
    testing::TempRoot m_runtime;
};

TEST_F(NoDisplayTest, NoWindowAndAMessageOnStderr)
{
    KCSdlPlatform platform;
    ::testing::internal::CaptureStderr();
    const bool created = platform.CreateMainWindow("no display", 64, 64);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        // A machine whose console can be drawn on without a display server (kmsdrm) shows
        // the window there: only an invisible driver is wrong.
        EXPECT_FALSE(IsInvisibleVideoDriver(SDL_GetCurrentVideoDriver()));
        return;
    }
    EXPECT_FALSE(created);
    EXPECT_FALSE(platform.HasMainWindow());
    EXPECT_NE(printed.find("error: No display to open the game's window on"), std::string::npos)
        << printed;
    EXPECT_EQ(platform.CreateRenderDevice(), nullptr);
    platform.CloseDisplay();
}

TEST_F(NoDisplayTest, InvisibleDriverStartsWhenAskedFor)
{
    for (const char* requested : {"dummy", "offscreen"}) {
        m_environment.Set("SDL_VIDEODRIVER", requested);
        KCSdlPlatform platform;
        int width = 0;
        int height = 0;
        platform.GetDesktopSize(width, height);
        ASSERT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << requested;
        EXPECT_TRUE(IsInvisibleVideoDriver(SDL_GetCurrentVideoDriver())) << requested;
        EXPECT_GT(width, 0) << requested;
        EXPECT_GT(height, 0) << requested;
        platform.CloseDisplay();
    }
}

} // namespace
} // namespace KAV
