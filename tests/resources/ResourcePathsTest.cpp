#include "engine/resources/ResourcePaths.h"

#include "engine/app/KCEngine.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace KAV {
namespace {

std::vector<std::string>& Reports()
{
    static std::vector<std::string> reports;
    return reports;
}

// The status hook records the status text it finds.
int RecordReport(intptr_t)
{
    Reports().push_back(g_statusText);
    return 0;
}

// Each test starts in a fresh temporary folder as its current directory, with
// the status reports recorded; the old directory and sink come back afterwards.
class ResourcePaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(temp.Path());
        Reports().clear();
        g_statusText.clear();
        statusHook.function = RecordReport;
        g_hooks.hookStatus = &statusHook;
    }
    void TearDown() override
    {
        g_hooks.hookStatus = nullptr;
        std::filesystem::current_path(previous);
    }

    test::TempFolder temp;
    std::filesystem::path previous;
    KS_CALLBACK statusHook;
};

TEST_F(ResourcePaths, CurrentDirectoryHasNoTrailingSlash)
{
    EXPECT_EQ(GetCurrentDirectoryPath(), temp.Path());
}

TEST_F(ResourcePaths, MissingRootIsCreatedAndEntered)
{
    const KS_RESOURCE_PATHS paths = InitResourcePaths();
    EXPECT_EQ(paths.startFolder, temp.Path() + "/");
    EXPECT_EQ(paths.resourceRoot, temp.Path() + "/Resources/");
    EXPECT_EQ(paths.currentFolder, paths.resourceRoot);
    EXPECT_TRUE(std::filesystem::is_directory(temp / "Resources"));
    EXPECT_EQ(GetCurrentDirectoryPath() + "/", paths.resourceRoot);
    // Creating the root is announced to the status hook without a new status text.
    EXPECT_EQ(Reports(), std::vector<std::string>{""});
}

TEST_F(ResourcePaths, ExistingRootIsEnteredSilently)
{
    std::filesystem::create_directory(temp / "Resources");
    const KS_RESOURCE_PATHS paths = InitResourcePaths();
    EXPECT_EQ(GetCurrentDirectoryPath() + "/", paths.resourceRoot);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ResourcePaths, RootThatCannotBeMadeIsReported)
{
    test::WriteFile(temp / "Resources", "in the way");
    const KS_RESOURCE_PATHS paths = InitResourcePaths();
    EXPECT_EQ(paths.resourceRoot, temp.Path() + "/Resources/");
    EXPECT_EQ(Reports(), std::vector<std::string>{"Cant create \"Resources\"directory"});
}

// The paths are built once per process, so this holds for the first run of the
// test in a process (as CTest and a plain run give it), not under --gtest_repeat.
TEST_F(ResourcePaths, BuiltOnceOnFirstUse)
{
    const KS_RESOURCE_PATHS& first = GetResourcePaths();
    const KS_RESOURCE_PATHS& second = GetResourcePaths();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.resourceRoot, temp.Path() + "/Resources/");
    EXPECT_EQ(GetCurrentDirectoryPath() + "/", first.resourceRoot);
}

} // namespace
} // namespace KAV
