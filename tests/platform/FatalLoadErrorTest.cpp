/*
 * Pins down the message for a resource that cannot be loaded and the way the program then ends:
 * the text goes out through the platform's message box, or straight to standard error when no
 * platform is set, and the process exits.
 */
#include "engine/platform/FatalLoadError.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/KIPlatform.h"
#include "engine/platform/null/KCNullPlatform.h"

namespace KAV {
namespace {

TEST(FatalLoadErrorTest, TextNamesTheResourceInQuotes)
{
    EXPECT_EQ(FatalLoadErrorText("gameplay.settings"),
              "Ошибка загрузки \"gameplay.settings\".\n"
              "Файл не найден или ошибка синтаксиса. Например: не закрыт какой-либо узел");
}

// The box is one "CAPTION: TEXT" line on standard error, the caption being the
// resource name; -1 reaches Linux as exit code 255.
constexpr const char* kExpectedLine =
    "levels/a\\.xml: Ошибка загрузки \"levels/a\\.xml\"\\.\n"
    "Файл не найден или ошибка синтаксиса\\. Например: не закрыт какой-либо узел";

TEST(FatalLoadErrorDeathTest, ShowsTheBoxThroughThePlatformAndExits)
{
    // The statement runs in a child process, so neither the variable nor the platform set here
    // reaches other tests. FatalLoadError exits inside the block, while the local platform is
    // still alive.
    EXPECT_EXIT(
        {
            setenv("KAV_MESSAGEBOX", "stderr", 1);
            KCNullPlatform platform;
            SetPlatform(&platform);
            FatalLoadError("levels/a.xml");
        },
        ::testing::ExitedWithCode(255), kExpectedLine);
}

TEST(FatalLoadErrorDeathTest, WithoutAPlatformWritesToStandardError)
{
    EXPECT_EXIT(
        {
            SetPlatform(nullptr);
            FatalLoadError("levels/a.xml");
        },
        ::testing::ExitedWithCode(255), kExpectedLine);
}

} // namespace
} // namespace KAV
