/*
 * Runs application start-up and shutdown on the null platform and checks what they leave in the
 * config, the resource repository, the edge sprites and the engine state. One fixture uses the
 * game's built resources; the other writes a handful of small XML files, so that a test can take
 * one away and see where AppInit stops. The last tests call the edition file functions directly,
 * without AppInit. AppShutdown has to run while the repository is still g_resources, which is why
 * it comes before the scope is reset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/KCRenderer.h"
#include "game/shell/AppStartup.h"
#include "game/shell/ApplicationId.h"
#include "game/shell/EditionFiles.h"
#include "game/shell/ScreenEars.h"
#include "game/shell/ScreenMode.h"
#include "game/shell/gcConfig.h"
#include "game/shell/gcServices.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/NullEngine.h"

namespace KAV {
namespace {

using testing::Params;

// A one-row table: the first cell is the key, the second its text. The placeholder is filled by
// StringsSaying, not by printf.
constexpr const char* kStrings =
    "<Workbook><Worksheet><Table><Row><Cell><Data>greeting</Data></Cell>"
    "<Cell><Data>%s</Data></Cell></Row></Table></Worksheet></Workbook>";

// The text goes in as it is, so it must not contain XML markup characters.
std::string StringsSaying(const std::string& text)
{
    std::string strings = kStrings;
    return strings.replace(strings.find("%s"), 2, text);
}

// --- the game's own data ---------------------------------------------------------------------

class ShellDefaultDataTest : public ::testing::Test {
protected:
    // The user folder is set before any test calls AppInit, which builds the config's own folder
    // beneath it. The password goes to g_resources and so has to wait for the scope on the line
    // before.
    void SetUp() override
    {
        ASSERT_EQ(engine.Start(), -108);
        engine.platform.SetUserDataFolder(user.Path() + "share");
        resources = std::make_unique<testing::RepositoryScope>(root);
        g_resources->SetArchivePassword(std::string(kApplicationId));
    }
    // Also runs after a test that has already shut down, so a second AppShutdown on the same
    // config must be harmless.
    void TearDown() override
    {
        AppShutdown(config);
        resources.reset();
    }

    const std::string root = KAV_BUILD_RESOURCES_DIR "/";
    testing::NullEngine engine;
    testing::TempRoot user;
    std::unique_ptr<testing::RepositoryScope> resources;
    gcConfig config;
};

TEST_F(ShellDefaultDataTest, StartsWithoutAFatalErrorAndReadsEveryPiece)
{
    ASSERT_TRUE(AppInit(config, root));

    // The temporary user folder is empty, so these are the shipped settings, and firstRun further
    // down is true for the same reason.
    EXPECT_EQ(TextOf(config.settings, "lang"), "en");
    EXPECT_EQ(IntOf(config.settings, "fullscreen"), 0);
    EXPECT_EQ(config.GetUserFolder(), user.Path() + "share/KavGames/Nonograms/");

    // The edition in use is the one whose type the settings ask for.
    EXPECT_EQ(TextOf(config.edition, "type"), TextOf(config.settings, "edition"));
    EXPECT_EQ(config.PlatformNumber(), 0);
    // Tests only that each key is present; its value may be empty, as the next loop demands for
    // five of them.
    for (const char* key : {"type",
                            "gameplay",
                            "platform",
                            "player",
                            "pack_item",
                            "trophies",
                            "inapp",
                            "ad",
                            "tutorial_postfix",
                            "store",
                            "leaderboard",
                            "scenes",
                            "heart",
                            "free",
                            "gameplay_ad",
                            "default_player",
                            "url_file",
                            "exe_file",
                            "run_if_url_lost",
                            "run_if_exe_lost",
                            "pack_logic_stars",
                            "unlock_pack_immediately"})
        EXPECT_NE(config.edition.Find(key), nullptr) << key;
    for (const char* key : {"inapp", "ad", "leaderboard", "url_file", "exe_file"})
        EXPECT_EQ(TextOf(config.edition, key), "") << key;
    EXPECT_EQ(IntOf(config.edition, "run_if_url_lost"), 1);
    EXPECT_EQ(IntOf(config.edition, "run_if_exe_lost"), 1);
    // Both flags waive their check, so this passes although neither file is named.
    EXPECT_TRUE(CheckEditionFiles(config.edition, root));

    for (const char* key : {"settings", "effects", "ambient", "numbers", "check_mode",
                            "hint_button", "pause_button", "reset_selection", "store_button"})
        EXPECT_NE(TextOf(config.gameplay, key), "") << key;

    const gcServices& services = *config.services;
    EXPECT_EQ(services.languageManager.CurrentLanguage(), "en");
    EXPECT_EQ(services.languageManager.ApplicationName(), kApplicationId);
    EXPECT_EQ(services.stringTable.Lookup("windowname_txt_premium"), "Nonograms");
    EXPECT_TRUE(services.firstRun);

    // The pictures were rendered from the art and decode.
    ASSERT_NE(EarTileSprite, nullptr);
    EXPECT_TRUE(EarTileSprite->IsBound());
    EXPECT_TRUE(EarLineSprite->IsBound());

    // The null desktop is 1280 by 1024: a window, on a tall screen.
    EXPECT_TRUE(g_engine->letterbox);
    EXPECT_FALSE(g_engine->fullscreen);
    // 1280 / 1024 = 1.25 is below 4 / 3, which makes the screen tall.
    EXPECT_TRUE(ScreenIsTall);
}

TEST_F(ShellDefaultDataTest, ShutdownGivesBackEveryGroupAndTheServices)
{
    ASSERT_TRUE(AppInit(config, root));
    AppShutdown(config);
    EXPECT_EQ(config.services, nullptr);
    EXPECT_EQ(EarTileSprite, nullptr);
    EXPECT_EQ(EarLineSprite, nullptr);
    // Each group that start-up mounted must have been unloaded again, the root's own entries
    // included.
    EXPECT_EQ(g_resources->GroupCount(), 0);
    EXPECT_EQ(g_resources->MainEntryCount(), 0u);
}

// --- start-up on small data -------------------------------------------------------------------

class ShellStartupTest : public testing::ShellFixture {
protected:
    // The editions file holds only the type "desktop", so any other wanted edition cannot be
    // found. The ear entries name no picture, and start-up still succeeds with them.
    void WriteData(const char* wantedEdition, const char* platform) const
    {
        data.Write("game.xml",
                   "<game>" + Params({{"lang", "en"}, {"edition", wantedEdition}}) + "</game>");
        data.Write("data/share/main/other/editions.xml",
                   "<editions><edition>" +
                       Params({{"type", "desktop"},
                               {"platform", platform},
                               {"gameplay", "data/share/main/other gameplay.xml"}}) +
                       "</edition></editions>");
        data.Write("data/share/main/other/gameplay.xml", "<gameplay/>");
        data.Write("data/en/strings.xml", StringsSaying("hello"));
        data.Write("data/data.xml", "<data><ear><ear_tile/><ear_line/></ear></data>");
    }

    gcConfig config;
};

TEST_F(ShellStartupTest, AnEditionThatIsNotInTheFileFailsStartUp)
{
    WriteData("other", "desktop");
    EXPECT_FALSE(AppInit(config, data.Path()));
    EXPECT_EQ(EarTileSprite, nullptr); // it stopped before the edges
    // Shutdown follows a failed start too, so it has to accept a config that was only partly
    // filled.
    AppShutdown(config);
}

TEST_F(ShellStartupTest, WithoutTheEdgeSpritesStartUpFails)
{
    WriteData("desktop", "desktop");
    std::filesystem::remove(data.Path() + "data/data.xml");
    EXPECT_FALSE(AppInit(config, data.Path()));
    EXPECT_EQ(config.services->stringTable.Lookup("greeting"), "hello"); // it got that far
    AppShutdown(config);
}

TEST_F(ShellStartupTest, AStoreEditionReadsTheNoLocaleLanguage)
{
    WriteData("desktop", "OSX");
    // The settings still ask for "en". Removing that folder shows that the platform replaces the
    // language before any strings are read.
    std::filesystem::remove_all(data.Path() + "data/en");
    data.Write("data/no locale/strings.xml", StringsSaying("from the platform"));
    ASSERT_TRUE(AppInit(config, data.Path()));
    EXPECT_EQ(TextOf(config.settings, "lang"), "no locale");
    EXPECT_EQ(config.services->stringTable.Lookup("greeting"), "from the platform");
    AppShutdown(config);
}

TEST_F(ShellStartupTest, AUserFileMeansThisIsNotTheFirstRun)
{
    WriteData("desktop", "desktop");
    // Holds one setting only: language and edition still have to come from the game's own file, or
    // AppInit would fail.
    user.Write("share/KavGames/Nonograms/game.xml",
               "<game>" + Params({{"fullscreen", "1"}}) + "</game>");
    ASSERT_TRUE(AppInit(config, data.Path()));
    EXPECT_FALSE(config.services->firstRun);
    EXPECT_TRUE(g_engine->fullscreen);
    AppShutdown(config);
}

using ShellStartupDeathTest = ShellStartupTest;

TEST_F(ShellStartupDeathTest, MissingStringsEndTheProgramNamingThem)
{
    WriteData("desktop", "desktop");
    std::filesystem::remove_all(data.Path() + "data/en");
    // The statement runs in a child process, so neither the variable nor the exit reaches this
    // one, and no AppShutdown is needed. The message box is sent to stderr because that is where
    // the pattern is matched.
    EXPECT_EXIT(
        {
            setenv("KAV_MESSAGEBOX", "stderr", 1);
            (void)AppInit(config, data.Path());
        },
        ::testing::ExitedWithCode(255), "(^|\n)strings\\.xml: ");
}

// --- the edition's files ----------------------------------------------------------------------

TEST_F(ShellStartupTest, AMissingEditionFileStopsStartUpUnlessItsFlagWaivesTheCheck)
{
    data.Write("here.url", "x");
    // Each file passes if its flag is true or the file exists, and both have to pass. In the
    // fourth case the missing url is waived, but gone.exe is missing with its flag false, so the
    // check fails.
    const struct {
        const char* urlFlag;
        const char* urlFile;
        const char* exeFlag;
        const char* exeFile;
        bool passes;
    } cases[] = {
        {"false", "", "false", "", true}, // an empty name tests the root itself
        {"false", "here.url", "true", "gone.exe", true},
        {"false", "gone.url", "false", "", false},
        {"true", "gone.url", "false", "gone.exe", false},
        {"true", "gone.url", "true", "gone.exe", true},
    };
    for (const auto& c : cases) {
        KCPropertyMap edition;
        edition.SetBool("run_if_url_lost", std::string(c.urlFlag) == "true");
        edition.SetText("url_file", c.urlFile);
        edition.SetBool("run_if_exe_lost", std::string(c.exeFlag) == "true");
        edition.SetText("exe_file", c.exeFile);
        // The platform keeps the boxes of all cases, so each case is measured against the count
        // before it: one more on failure, none on success.
        const size_t boxes = platform.Boxes().size();
        EXPECT_EQ(CheckEditionFiles(edition, data.Path()), c.passes)
            << c.urlFile << " " << c.exeFile;
        EXPECT_EQ(platform.Boxes().size(), boxes + (c.passes ? 0 : 1));
    }
    ASSERT_FALSE(platform.Boxes().empty());
    EXPECT_EQ(platform.Boxes().back().caption, "Error");
    EXPECT_EQ(platform.Boxes().back().text,
              "Some files are corrupt. The game may not run. Please reinstall the game");
}

TEST_F(ShellStartupTest, OnlyTheDocumentInsideTheResourceRootIsOpenedAtExit)
{
    // The root is a subfolder here, so that "../outside.txt" names a file that really exists but
    // lies outside it.
    const std::string root = data.Path() + "Resources/";
    data.Write("Resources/here.url", "x");
    data.Write("Resources/run.sh", "#!/bin/sh");
    data.Write("outside.txt", "beside the root");
    // In turn: a file in the root, one reached by climbing out, an absolute path, an empty name
    // that would give the root folder itself, and a file that does not exist.
    for (const char* name : {"here.url", "../outside.txt", "/etc/hostname", "", "missing.url"}) {
        KCPropertyMap edition;
        edition.SetText("url_file", name);
        // A program named by the data is never started, inside the root or not.
        edition.SetText("exe_file", "run.sh");
        OpenEditionFiles(edition, root);
    }
    // The list covers all five rounds, so one entry means the other four opened nothing.
    const std::vector<std::string> expected{root + "here.url"};
    EXPECT_EQ(platform.OpenedFiles(), expected);
}

} // namespace
} // namespace KAV
