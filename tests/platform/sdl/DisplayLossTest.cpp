#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include "engine/core/EngineConstants.h"
#include "engine/platform/sdl/KCDisplayLoss.h"
#include "engine/platform/sdl/KCQuitSignals.h"
#include "engine/platform/sdl/KCSdlPlatform.h"
#include "tests/platform/sdl/ScopedEnvironment.h"

// The end of a program whose display is gone. Each case runs in a child process of its own,
// which the end (or the case) finishes with a status.
namespace KAV {
namespace {

class DisplayLossTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

void PrintSaved()
{
    const char line[] = "saved\n";
    (void)!write(STDERR_FILENO, line, sizeof line - 1);
}

// The main thread stays in a marked call for good; what ends the process is another thread.
[[noreturn]] void WaitInside(const char* call)
{
    const KCDisplayLoss::Call waiting(call);
    for (;;)
        pause();
}

// Another thread ends the process while the main thread is in a marked call, or out of one.
void EndFromAnotherThreadWhile(bool mainWaits)
{
    KCDisplayLoss::SetMainThread(std::this_thread::get_id());
    KCDisplayLoss::SetHandler(PrintSaved);
    std::optional<KCDisplayLoss::Call> waiting;
    if (mainWaits)
        waiting.emplace("the case's call");
    std::thread ender([] { KCDisplayLoss::End("the case ends it"); });
    ender.join(); // never returns: the process ends on the other thread
}

TEST_F(DisplayLossTest, TheMainThreadSavesOnceAndEndsWithTheStatusAtOnce)
{
    EXPECT_EXIT(
        {
            KCDisplayLoss::SetMainThread(std::this_thread::get_id());
            KCDisplayLoss::SetHandler(PrintSaved);
            const KCDisplayLoss::Call waiting("the buffer swap");
            // Exit handlers would run here after exit(); the end must not reach them.
            std::atexit([] { _exit(1); });
            KCDisplayLoss::End("the connection broke");
        },
        ::testing::ExitedWithCode(kExitDisplayLost),
        "^saved\ndisplay lost: the connection broke \\(in the buffer swap\\)\n$");
}

TEST_F(DisplayLossTest, AnotherThreadSavesOnlyWhileTheMainThreadWaitsOnTheDisplay)
{
    EXPECT_EXIT(EndFromAnotherThreadWhile(true), ::testing::ExitedWithCode(kExitDisplayLost),
                "^saved\ndisplay lost: the case ends it \\(in the case's call\\)\n$");
    // The main thread may be changing the game: no save, but the end all the same.
    EXPECT_EXIT(EndFromAnotherThreadWhile(false), ::testing::ExitedWithCode(kExitDisplayLost),
                "^display lost: the case ends it \\(in no waiting call\\)\n$");
}

// The game's platform on SDL's dummy driver takes SIGTERM: the event pump hands it on once as
// a close request; when the game then never gets to its end, the watcher ends it.
void QuitWhileTheMainThreadWaits()
{
    testing::ScopedEnvironment environment;
    environment.Set("SDL_VIDEODRIVER", "dummy");
    KCSdlPlatform platform;
    KCDisplayLoss::SetHandler(PrintSaved);
    int width = 0;
    int height = 0;
    platform.GetDesktopSize(width, height); // starts video, and with it takes the signals
    KS_PLATFORM_EVENT event;
    if (platform.PollEvent(event))
        _exit(2);
    raise(SIGTERM);
    if (!platform.PollEvent(event) || event.kind != KS_PLATFORM_EVENT::CloseRequest)
        _exit(3);
    raise(SIGTERM); // the second is no second request
    if (platform.PollEvent(event))
        _exit(4);
    WaitInside("the buffer swap");
}

TEST_F(DisplayLossTest, AQuitSignalIsACloseRequestAndUnansweredEndsTheProcess)
{
    EXPECT_EXIT(
        QuitWhileTheMainThreadWaits(), ::testing::ExitedWithCode(kExitDisplayLost),
        "^saved\ndisplay lost: a request to end went unanswered \\(in the buffer swap\\)\n$");
}

} // namespace
} // namespace KAV
