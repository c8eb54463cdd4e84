/*
 * Checks how the configuration is put together: settings from game.xml, the edition chosen by
 * them, and the gameplay file that the edition names. Small files are written to a temporary data
 * folder and mounted before they are read, since the configuration finds them through the resource
 * repository. A second group of tests covers the user's own game.xml, which is saved whole, read
 * back for one setting, and protected when it is damaged or unreadable. The last test applies the
 * full-screen setting to desktops of several sizes and checks the shape flags.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <pugixml.hpp>

#include "engine/app/KCEngine.h"
#include "engine/scene/KS_TRANSFORM3_AUTO.h"
#include "game/shell/ScreenMode.h"
#include "game/shell/gcConfig.h"
#include "tests/shell/ShellFixture.h"

namespace KAV {
namespace {

using testing::Params;

// The path on disk. In a resource name a space, not a slash, stands between group and file:
// "data/share/main/other editions.xml".
constexpr const char* kEditions = "data/share/main/other/editions.xml";

class ConfigTest : public testing::ShellFixture {
protected:
    // Takes the ready-made param elements, so a test states just the settings it needs. Must run
    // before the groups are mounted.
    void WriteGameXml(const std::string& params) const
    {
        data.Write("game.xml", "<game>" + params + "</game>");
    }
    // Editions are given as their params, one text per edition.
    void WriteEditions(std::initializer_list<std::string> editions) const
    {
        std::string text = "<editions>";
        for (const std::string& edition : editions)
            text += "<edition>" + edition + "</edition>";
        data.Write(kEditions, text + "</editions>");
    }
    // Writes a gameplay file with a fixed "numbers" entry; the "settings" value is free, so a test
    // can tell which file was read.
    void WriteGameplay(const std::string& file, const std::string& settingsValue) const
    {
        data.Write("data/share/main/other/" + file,
                   "<gameplay>" +
                       Params({{"settings", settingsValue.c_str()}, {"numbers", "g numbers.xml"}}) +
                       "</gameplay>");
    }

    // The two folder names are the company and product used when the settings name none.
    std::string UserFile() const { return user.Path() + "share/KavGames/Nonograms/game.xml"; }
    void WriteUserFile(const std::string& text) const
    {
        user.Write("share/KavGames/Nonograms/game.xml", text);
    }

    // A fresh object for each test, not the program's shared instance, so no setting carries over.
    gcConfig config;
};

TEST_F(ConfigTest, GameXmlIsTakenFromTheRootBeforeAnyGroup)
{
    WriteGameXml(Params({{"lang", "en"}, {"fullscreen", "false"}, {"unread", "kept"}}));
    // A rival of the same file name inside a group; "xx" as the language would show that the wrong
    // one was read.
    data.Write("data/share/main/other/game.xml", "<game>" + Params({{"lang", "xx"}}) + "</game>");
    MountConfigGroups();

    config.LoadSettings();
    EXPECT_EQ(TextOf(config.settings, "lang"), "en");
    // Boolean words are turned into numbers on reading: "false" is held as "0".
    EXPECT_EQ(TextOf(config.settings, "fullscreen"), "0");
    EXPECT_EQ(TextOf(config.settings, "unread"), "kept");
    // A missing key reads as empty text or 0 and is no error.
    EXPECT_EQ(TextOf(config.settings, "absent"), "");
    EXPECT_EQ(IntOf(config.settings, "absent"), 0);
    // The reference taken for reading is given back.
    EXPECT_EQ(g_resources->Find("game.xml")->referenceCount, 0);
}

TEST_F(ConfigTest, TheChosenEditionBorrowsEveryKeyOfTheEditionsBeforeIt)
{
    WriteGameXml(Params({{"edition", "chosen"}}));
    // The chosen edition stands in the middle: what comes before it lends its keys, what follows
    // must leave no trace.
    WriteEditions({Params({{"type", "first"},
                           {"heart", "true"},
                           {"platform", "Other"},
                           {"gameplay", "data/share/main/other first_gameplay.xml"}}),
                   Params({{"type", "chosen"}, {"platform", "desktop"}}),
                   Params({{"type", "later"}, {"free", "true"}})});
    WriteGameplay("first_gameplay.xml", "g first_settings.xml");
    MountConfigGroups();

    config.LoadSettings();
    ASSERT_TRUE(config.LoadEdition());
    EXPECT_EQ(TextOf(config.edition, "type"), "chosen");
    EXPECT_EQ(IntOf(config.edition, "heart"), 1); // lent by the first edition
    // Both editions set the platform, and the chosen one, read later, wins over "Other".
    EXPECT_EQ(TextOf(config.edition, "platform"), "desktop");
    EXPECT_EQ(config.edition.Find("free"), nullptr); // the search stopped before it
    // The gameplay file's keys are bare names.
    EXPECT_EQ(TextOf(config.gameplay, "settings"), "g first_settings.xml");
    EXPECT_EQ(TextOf(config.gameplay, "numbers"), "g numbers.xml");
    // Both files are released once their values have been copied into the maps.
    EXPECT_EQ(g_resources->Find(gcConfig::kEditionsName)->referenceCount, 0);
    EXPECT_EQ(g_resources->Find("data/share/main/other first_gameplay.xml")->referenceCount, 0);
}

TEST_F(ConfigTest, AFailedSearchHoldsEveryEditionAndStillReadsTheLastGameplayFile)
{
    // The comparison is exact: "Chosen" is not "chosen".
    WriteGameXml(Params({{"edition", "Chosen"}}));
    WriteEditions({Params({{"type", "chosen"},
                           {"heart", "true"},
                           {"gameplay", "data/share/main/other first.xml"}}),
                   Params({{"type", "later"},
                           {"free", "true"},
                           {"gameplay", "data/share/main/other later.xml"}})});
    WriteGameplay("first.xml", "first");
    WriteGameplay("later.xml", "later");
    MountConfigGroups();

    config.LoadSettings();
    // Without a match the search runs through to the end. The keys of both editions pile up, with
    // the later value winning: "type" is "later", while "heart" remains from the first. The
    // gameplay file is then the one the last edition named.
    EXPECT_FALSE(config.LoadEdition());
    EXPECT_EQ(TextOf(config.edition, "type"), "later");
    EXPECT_EQ(IntOf(config.edition, "heart"), 1);
    EXPECT_EQ(IntOf(config.edition, "free"), 1);
    EXPECT_EQ(TextOf(config.gameplay, "settings"), "later");
}

TEST_F(ConfigTest, ThePlatformNumberComesFromTheFirstLetter)
{
    // The edition's text is set directly, so no file is needed. "OSX" gives 1, "iOS" 2 and
    // "Android" 3; other letters and an empty text give 0. Mobile means 2 or 3.
    const struct {
        const char* platform;
        int number;
        bool mobile;
    } cases[] = {{"OSX", 1, false},
                 {"iOS", 2, true},
                 {"Android", 3, true},
                 {"desktop", 0, false},
                 {"", 0, false}};
    for (const auto& c : cases) {
        config.edition.SetText("platform", c.platform);
        EXPECT_EQ(config.PlatformNumber(), c.number) << c.platform;
        EXPECT_EQ(config.IsMobilePlatform(), c.mobile) << c.platform;
    }
}

using ConfigDeathTest = ConfigTest;

// The alias gives the suite a name ending in DeathTest, which GoogleTest runs ahead of the other
// suites. The body of EXPECT_EXIT runs in a child process, so neither the exit nor the changed
// environment variable reaches this one.
TEST_F(ConfigDeathTest, AMissingOrBrokenConfigurationFileEndsTheProgramNamingIt)
{
    const std::string game = "<game>" + Params({{"edition", "desktop"}}) + "</game>";
    const std::string editions =
        "<editions><edition>" +
        Params({{"type", "desktop"}, {"gameplay", "data/share/main/other gameplay.xml"}}) +
        "</edition></editions>";
    // The cases go one file further at a time, first missing and then cut off in the middle. The
    // captions are regular expressions, hence the escaped dots. For the gameplay file the box
    // names the setting that points to it, not the file.
    const struct {
        const char* gameXml;     // null: no file
        const char* editionsXml; // null: no file
        const char* gameplayXml; // null: no file
        const char* expectedCaption;
    } cases[] = {
        {nullptr, nullptr, nullptr, "game\\.xml"},
        {"<game>", nullptr, nullptr, "game\\.xml"},
        {game.c_str(), nullptr, nullptr, "data/share/main/other editions\\.xml"},
        {game.c_str(), "<editions><edition>", nullptr, "data/share/main/other editions\\.xml"},
        {game.c_str(), editions.c_str(), nullptr, "edition\\.gameplay"},
        {game.c_str(), editions.c_str(), "<gameplay><param", "edition\\.gameplay"},
    };
    for (const auto& c : cases) {
        // Leftovers of the previous case would hide a missing file; removing a path that does not
        // exist is no error here.
        std::filesystem::remove_all(data.Path() + "data");
        std::filesystem::remove(data.Path() + "game.xml");
        if (c.gameXml)
            data.Write("game.xml", c.gameXml);
        if (c.editionsXml)
            data.Write(kEditions, c.editionsXml);
        if (c.gameplayXml)
            data.Write("data/share/main/other/gameplay.xml", c.gameplayXml);
        // The group's folder has to exist for mounting, even in the cases that put no file in it.
        data.MakeFolder("data/share/main/other");
        MountConfigGroups();
        // The box is the line "CAPTION: TEXT" on standard error; -1 is seen as 255.
        EXPECT_EXIT(
            {
                setenv("KAV_MESSAGEBOX", "stderr", 1);
                gcConfig fresh;
                fresh.LoadSettings();
                (void)fresh.LoadEdition();
            },
            ::testing::ExitedWithCode(255), std::string("(^|\n)") + c.expectedCaption + ": ")
            << c.expectedCaption;
        // The same repository serves all the cases, so the groups and their cached files are
        // dropped before the next files are mounted.
        g_resources->UnloadMain();
        g_resources->UnloadGroup("data/share/main/other");
        g_resources->PurgeUnused();
    }
}

// --- the user's game.xml -------------------------------------------------------------------

TEST_F(ConfigTest, EverySettingIsSavedButOnlyFullscreenIsReadBack)
{
    WriteGameXml(Params({{"lang", "en"},
                         {"company", "KavGames"},
                         {"product", "Nonograms"},
                         {"fullscreen", "false"},
                         {"music", "true"}}));
    MountConfigGroups();
    config.LoadSettings();
    config.SetFullscreenSetting(true);
    config.SaveGameSettings();

    pugi::xml_document saved;
    // Read from disk with pugixml itself, so the check does not depend on the code that loads
    // settings.
    ASSERT_TRUE(saved.load_file(UserFile().c_str()));
    EXPECT_STREQ(saved.document_element().name(), "game");
    KCPropertyMap written;
    written.LoadXml(saved.document_element());
    // The whole map is written, not just the setting that changed: five were read and five come
    // back.
    EXPECT_EQ(written.GetEntries().size(), 5u);
    EXPECT_EQ(TextOf(written, "lang"), "en");
    std::string text = user.Read("share/KavGames/Nonograms/game.xml");
    // Each param stands on its own line behind a tab, and a boolean is written as a number, so
    // "true" from game.xml appears as 1.
    EXPECT_NE(text.find("\n\t<param key=\"fullscreen\" value=\"1\""), std::string::npos) << text;
    EXPECT_NE(text.find("<param key=\"music\" value=\"1\""), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(UserFile() + ".tmp"));

    // Next start: game.xml says window and English; the user file says full screen and German.
    WriteUserFile("<game>" + Params({{"fullscreen", "1"}, {"lang", "de"}}) + "</game>");
    gcConfig next;
    next.LoadSettings();
    // The result says that a user file is there, which makes this a later start and not the first.
    EXPECT_TRUE(next.ReadUserFullscreen());
    EXPECT_EQ(IntOf(next.settings, "fullscreen"), 1);
    // The language of the user file is ignored; the value of game.xml holds.
    EXPECT_EQ(TextOf(next.settings, "lang"), "en");
}

TEST_F(ConfigTest, AUserFileThatSaysNothingUsableLeavesTheSettingAlone)
{
    WriteGameXml(Params({{"fullscreen", "true"}}));
    MountConfigGroups();
    config.LoadSettings();

    EXPECT_FALSE(config.ReadUserFullscreen()); // no file: the first run
    EXPECT_EQ(IntOf(config.settings, "fullscreen"), 1);

    const std::string unreadable = "<game><param key=";
    const std::string withoutFullscreen = "<game>" + Params({{"lang", "de"}}) + "</game>";
    // One file is cut off and the other is sound but lacks the key. Both count as an existing
    // file, so the result is true, and the setting keeps the 1 from game.xml.
    for (const std::string& text : {unreadable, withoutFullscreen}) {
        WriteUserFile(text);
        EXPECT_TRUE(config.ReadUserFullscreen()) << text;
        EXPECT_EQ(IntOf(config.settings, "fullscreen"), 1) << text;
    }
}

TEST_F(ConfigTest, SavingOverAnUnreadableUserFileKeepsItAside)
{
    WriteGameXml(Params({{"fullscreen", "false"}}));
    MountConfigGroups();
    config.LoadSettings();
    WriteUserFile("<game><param key=");

    // The user file was not read before in this test, so the save itself has to notice the damage.
    config.SaveGameSettings();
    EXPECT_EQ(user.Read("share/KavGames/Nonograms/game.xml.bad"), "<game><param key=");
    pugi::xml_document saved;
    EXPECT_TRUE(saved.load_file(UserFile().c_str()));

    // A readable file is simply replaced; the kept one stays as it was.
    config.SetFullscreenSetting(true);
    config.SaveGameSettings();
    // The second save found a readable file and made no new copy, so the kept one still holds the
    // damaged text.
    EXPECT_EQ(user.Read("share/KavGames/Nonograms/game.xml.bad"), "<game><param key=");
    EXPECT_NE(user.Read("share/KavGames/Nonograms/game.xml").find("value=\"1\""),
              std::string::npos);
}

TEST_F(ConfigTest, ASecondDamagedUserFileGoesToTheNextFreeName)
{
    WriteGameXml(Params({{"fullscreen", "false"}}));
    MountConfigGroups();
    config.LoadSettings();
    // Two different texts, so that it can be told which copy went where. Each round puts a damaged
    // file over the good one saved in the round before.
    for (const std::string damaged : {"<game><param key=", "<game"}) {
        WriteUserFile(damaged);
        EXPECT_TRUE(config.ReadUserFullscreen());
        config.SaveGameSettings();
    }
    EXPECT_EQ(user.Read("share/KavGames/Nonograms/game.xml.bad"), "<game><param key=");
    // The first name was taken, so the second copy gets a number; the older one is not
    // overwritten.
    EXPECT_EQ(user.Read("share/KavGames/Nonograms/game.xml.bad.1"), "<game");
    pugi::xml_document saved;
    EXPECT_TRUE(saved.load_file(UserFile().c_str()));
}

TEST_F(ConfigTest, AUserFileThatCannotBeReadIsLeftAloneForTheRun)
{
    WriteGameXml(Params({{"fullscreen", "false"}}));
    MountConfigGroups();
    config.LoadSettings();
    // A folder under the file's name fails to be read without being absent or damaged.
    std::filesystem::create_directories(UserFile()); // there, but no read gets its bytes
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(config.ReadUserFullscreen()); // not a first run
    // The failed read has switched saving off for this object. The content is unknown, so the save
    // neither replaces it nor moves it aside, and one message tells the user.
    config.SaveGameSettings();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("will not be saved this run"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::is_directory(UserFile()));
    EXPECT_FALSE(std::filesystem::exists(UserFile() + ".bad"));
    EXPECT_FALSE(std::filesystem::exists(UserFile() + ".tmp"));
}

TEST_F(ConfigTest, CompanyAndProductMustEachBeOneFolderName)
{
    const std::string base = user.Path() + "share/";
    // Company and product are judged separately: "../elsewhere" falls back to the default company
    // while "Puzzles" is kept. A slash, a backslash, "." and ".." are refused, as they would lead
    // out of the folder or into a deeper one.
    const struct {
        const char* company; // null: no such setting
        const char* product;
        std::string folder;
    } cases[] = {
        {"Acme", "Puzzles", base + "Acme/Puzzles/"},
        {"../elsewhere", "Puzzles", base + "KavGames/Puzzles/"},
        {"Acme", "..", base + "Acme/Nonograms/"},
        {"a/b", "c\\d", base + "KavGames/Nonograms/"},
        {"", ".", base + "KavGames/Nonograms/"},
        {nullptr, nullptr, base + "KavGames/Nonograms/"},
    };
    for (const auto& c : cases) {
        // A new object for each case, so a null really means a setting that was never made.
        gcConfig fresh;
        if (c.company)
            fresh.settings.SetText("company", c.company);
        if (c.product)
            fresh.settings.SetText("product", c.product);
        EXPECT_EQ(fresh.GetUserFolder(), c.folder);
    }
    // The refusal is also reported in the status text, which names the setting.
    EXPECT_NE(g_statusText.find("\"company\""), std::string::npos) << g_statusText;
}

// --- full screen and the shape of the desktop ----------------------------------------------

TEST_F(ConfigTest, ApplyFullscreenSetsTheModeAndClassifiesTheDesktop)
{
    // The window needs 1024 by 768. A desktop with less in either direction gets full screen
    // whatever the setting says: 1023x768 lacks one column and 1280x720 lacks 48 rows. Tall means
    // narrower than 4:3: 1023/768 is 1.332, below 1.333, while 1280/720 is 1.78 and counts as
    // wide.
    const struct {
        int width, height;
        bool fullscreenSetting;
        bool fullscreen; // the mode set, and the setting afterwards
        bool tall;
    } cases[] = {
        {1280, 1024, false, false, true}, // 1024/768 = 1.333 > 1280/1024 = 1.25
        {1920, 1080, false, false, false},
        {1024, 768, false, false, false}, // exactly 4:3 counts as wide
        {1024, 768, true, true, false},
        {800, 600, false, true, false}, // too small for the window
        {1023, 768, false, true, true},
        {1280, 720, false, true, false},
    };
    for (const auto& c : cases) {
        // Size and letterbox are cleared each time, or the values of the case before could pass
        // for a result.
        KS_TRANSFORM3_AUTO::SetScreenSize(0.0f, 0.0f);
        g_engine->desktopWidth = c.width;
        g_engine->desktopHeight = c.height;
        g_engine->letterbox = false;
        config.SetFullscreenSetting(c.fullscreenSetting);
        ApplyFullscreen(config);
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(g_engine->fullscreen, c.fullscreen) << label;
        // The setting follows the mode really used, so a window that was refused is also saved as
        // full screen.
        EXPECT_EQ(IntOf(config.settings, "fullscreen") != 0, c.fullscreen) << label;
        EXPECT_TRUE(g_engine->letterbox) << label;
        // The engine's size stays 1024 by 768 in both modes; the desktop's size affects the mode
        // and the shape flags.
        EXPECT_EQ(g_engine->width, 1024) << label;
        EXPECT_EQ(g_engine->height, 768) << label;
        EXPECT_EQ(KS_TRANSFORM3_AUTO::ScreenWidth(), 1024.0f) << label;
        EXPECT_EQ(KS_TRANSFORM3_AUTO::ScreenHeight(), 768.0f) << label;
        EXPECT_EQ(ScreenIsTall, c.tall) << label;
        EXPECT_EQ(ScreenIsWide, !c.tall) << label;
    }

    // A desktop without a size cannot be classified: the flags stay.
    g_engine->desktopWidth = 0;
    g_engine->desktopHeight = 0;
    ApplyFullscreen(config);
    // The three values are those of the last case, 1280x720: its forced full screen was written
    // back to the setting, and its shape was wide.
    EXPECT_TRUE(g_engine->fullscreen);
    EXPECT_FALSE(ScreenIsTall);
    EXPECT_TRUE(ScreenIsWide);
}

} // namespace
} // namespace KAV
