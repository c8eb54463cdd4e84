/*
 * Saves and loads player profiles in a temporary folder and checks the selected player, the
 * delegate calls and the text on disk. Loading comes first: it fills the manager, reports through
 * the delegate and decides whether saving is allowed at all. Several tests damage or block the
 * profile file to show that existing bytes are kept aside or left in place. The last tests cover
 * value limits, the merging of progress records and the binary form of a player.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/KCPlayerManager.h"
#include "engine/services/KIPlayerManagerDelegate.h"
#include "tests/support/TempRoot.h"

namespace KAV {
namespace {

using testing::TempRoot;

// Writes down every delegate call, in order.
class RecordingDelegate : public KIPlayerManagerDelegate {
public:
    void OnCurrentPlayerChanged(KCPlayerManager*, KCPlayer* player) override
    {
        calls.push_back("changed:" + player->GetNameUtf8());
    }
    void OnPlayersLoaded(KCPlayerManager*) override { calls.push_back("loaded"); }

    std::vector<std::string> calls;
};

class PlayerManagerTest : public ::testing::Test {
protected:
    // Sets the delegate before loading, because the calls made during the load are part of what
    // the tests compare.
    void LoadFile(const std::string& text)
    {
        folder.Write("players.xml", text);
        manager.SetDelegate(&delegate);
        manager.Load(folder.Path());
    }

    TempRoot folder;
    KCPlayerManager manager;
    RecordingDelegate delegate;
};

TEST_F(PlayerManagerTest, CurrentNamedInTheFileIsSelectedAfterTheLoadIsReported)
{
    LoadFile(
        R"(<Players current="C"><player name="A"/><player name="B"/><player name="C"/></Players>)");
    // The first player becomes current while the file is read, then the load is reported, and only
    // then is the player named in the file selected. A listener therefore sees two changes around
    // one "loaded".
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"changed:A", "loaded", "changed:C"}));
    EXPECT_EQ(manager.GetCurrentPlayer()->name, L"C");
    EXPECT_EQ(manager.GetPlayerNames(), (std::list<std::wstring>{L"A", L"B", L"C"}));
}

TEST_F(PlayerManagerTest, UnknownCurrentLeavesTheFirstPlayerAndRepeatedNamesAreDropped)
{
    LoadFile(
        R"(<Players current="Z"><player name="A" sound_volume="0.5"/><player name="A" sound_volume="0.1"/></Players>)");
    ASSERT_EQ(manager.GetPlayers().size(), 1u);
    // The first entry of a repeated name wins: the volume stays 0.5 and the later 0.1 is dropped.
    // As "Z" matches nobody, no second change is reported.
    EXPECT_FLOAT_EQ(manager.GetCurrentPlayer()->sound_volume, 0.5f);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"changed:A", "loaded"}));
}

TEST_F(PlayerManagerTest, MissingFileOnlyReportsTheLoadAndMaySaveAfterwards)
{
    manager.SetDelegate(&delegate);
    // The subfolder does not exist yet. A missing file counts as a finished load with no players,
    // so saving is allowed and creates the folder too.
    manager.Load(folder.Path() + "new/");
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(manager.IsLoaded());
    // Save returns an error text; an empty one means success.
    EXPECT_EQ(manager.Save(folder.Path() + "new/"), "");
    EXPECT_TRUE(folder.Exists("new/players.xml"));
}

TEST_F(PlayerManagerTest, NothingIsSavedBeforeTheProfilesWereRead)
{
    folder.Write("players.xml", "<Players current=\"A\"><player name=\"A\"/></Players>");
    // No load has run on this manager, so it holds no players, and writing now would replace the
    // profiles on disk with an empty list.
    EXPECT_NE(manager.Save(folder.Path()), "");
    EXPECT_EQ(folder.Read("players.xml"), "<Players current=\"A\"><player name=\"A\"/></Players>");
}

TEST_F(PlayerManagerTest, UnreadableFilesAreKeptAsideBeforeAnythingIsWritten)
{
    // Three kinds of damage: an element that is never closed, bytes that are not XML, and an empty
    // file.
    for (const std::string broken : {"<Players><player name=\"A\">", "\x01\x02garbage", ""}) {
        TempRoot here;
        here.Write("players.xml", broken);
        KCPlayerManager fresh;
        RecordingDelegate heard;
        fresh.SetDelegate(&heard);
        fresh.Load(here.Path());
        EXPECT_EQ(heard.calls, (std::vector<std::string>{"loaded"}));
        EXPECT_EQ(here.Read("players.xml.bad"), broken);
        EXPECT_EQ(fresh.Save(here.Path()), "");
        // Saving writes a new profile file and must leave the copy as it was.
        EXPECT_EQ(here.Read("players.xml.bad"), broken);
    }
}

TEST_F(PlayerManagerTest, ASecondDamagedFileNeverReplacesTheCopyKeptTheFirstTime)
{
    const std::string real = "<Players><player name=\"Real profiles\">";
    folder.Write("players.xml", real);
    // Each pass loads the damaged file, which sets it aside, saves a good one, then damages it for
    // the next load. The first text goes to ".bad", the second to ".bad.1", and the load after the
    // loop puts the third in ".bad.2".
    for (const std::string later : {"damaged again", "and again"}) {
        KCPlayerManager fresh;
        fresh.Load(folder.Path());
        ASSERT_EQ(fresh.Save(folder.Path()), "");
        folder.Write("players.xml", later);
    }
    KCPlayerManager last;
    last.Load(folder.Path());
    EXPECT_EQ(folder.Read("players.xml.bad"), real);
    EXPECT_EQ(folder.Read("players.xml.bad.1"), "damaged again");
    EXPECT_EQ(folder.Read("players.xml.bad.2"), "and again");
}

TEST_F(PlayerManagerTest, AFileThatCannotBeReadIsLeftAloneAndNothingIsSavedOverIt)
{
    // A folder in the file's place: there, but no read gets its bytes (as with missing
    // rights or no free file handle).
    folder.MakeFolder("players.xml");
    manager.SetDelegate(&delegate);
    ::testing::internal::CaptureStderr();
    manager.Load(folder.Path());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"loaded"}));
    // Unlike a missing file, one that exists but cannot be read leaves the manager unloaded, and
    // that state makes the later save fail.
    EXPECT_FALSE(manager.IsLoaded());
    EXPECT_NE(said.find("will not be saved this run"), std::string::npos) << said;
    EXPECT_FALSE(folder.Exists("players.xml.bad"));
    ::testing::internal::CaptureStderr();
    EXPECT_NE(manager.Save(folder.Path()), "");
    (void)::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "players.xml"));
}

TEST_F(PlayerManagerTest, RemovingTheCurrentPlayerLeavesNoneAndTellsNobody)
{
    LoadFile(R"(<Players current="B"><player name="A"/><player name="B"/></Players>)");
    // Drops the calls made by the load, so that only calls from the removal would show.
    delegate.calls.clear();
    EXPECT_TRUE(manager.RemovePlayer(L"B"));
    EXPECT_FALSE(manager.RemovePlayer(L"B"));
    EXPECT_EQ(manager.GetCurrentPlayer(), nullptr);
    EXPECT_TRUE(delegate.calls.empty());
    ASSERT_EQ(manager.Save(folder.Path()), "");
    // With nobody selected the attribute is still written, but empty.
    EXPECT_NE(folder.Read("players.xml").find("<Players current=\"\">"), std::string::npos);
}

TEST_F(PlayerManagerTest, PlayerWithoutProgressIsWrittenWithItsItemsOnly)
{
    // The folder has no profile file; the load is needed all the same, since saving is refused
    // without it.
    manager.Load(folder.Path());
    auto player = std::make_unique<KCPlayer>();
    player->name = L"Zoë ✓";
    // The manager takes ownership of the player, so the returned pointer is used from here on.
    manager.SelectPlayer(*manager.AddPlayer(std::move(player)));
    ASSERT_EQ(manager.Save(folder.Path()), "");
    const std::string text = folder.Read("players.xml");
    // Compares exact text, including attribute order, tabs and line breaks, so a change to the
    // writer's layout fails here.
    EXPECT_NE(text.find("\t<player name=\"Zoë ✓\" sound_volume=\"1\" music_volume=\"1\" "
                        "passed_tutorial=\"false\" game_cursor=\"true\">\n\t\t<playeritems />"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("<levels"), std::string::npos);
    EXPECT_EQ(text.find("<packs"), std::string::npos);

    // A second manager reads the file back, proving that the non-ASCII name survives the way to
    // UTF-8 and back.
    KCPlayerManager again;
    again.Load(folder.Path());
    ASSERT_NE(again.GetCurrentPlayer(), nullptr);
    EXPECT_EQ(again.GetCurrentPlayer()->name, L"Zoë ✓");
}

TEST_F(PlayerManagerTest, ReadValuesAreKeptInSaneRanges)
{
    // Volumes are held between 0 and 1, so 50 becomes 1 and -3 becomes 0. The "life" count does
    // not fit in 32 bits and ends at the item maximum. The negative "hint" does not block the
    // valid entry after it, which gives 2.
    LoadFile(R"(<Players><player name="A" sound_volume="50" music_volume="-3" passed_tutorial="yes">
        <playeritems><item name="life" count="99999999999"/><item name="hint" count="-4"/>
        <item name="hint" count="2"/></playeritems></player></Players>)");
    const KCPlayer& player = *manager.GetCurrentPlayer();
    EXPECT_FLOAT_EQ(player.sound_volume, 1.0f);
    EXPECT_FLOAT_EQ(player.music_volume, 0.0f);
    EXPECT_TRUE(player.passed_tutorial);
    EXPECT_FALSE(player.game_cursor); // absent reads as false
    EXPECT_EQ(player.GetItemCount("life"), KCPlayer::kMaxItemCount);
    EXPECT_EQ(player.GetItemCount("hint"), 2);
}

TEST_F(PlayerManagerTest, ProgressRecordsMergeByKeyAndKeepTheFirstOnLoad)
{
    LoadFile(R"(<Players><player name="A"><levels>
        <level name="pack01.001"><param key="stars" value="2"/></level>
        <level name="pack01.001"><param key="stars" value="3"/></level>
        </levels></player></Players>)");
    // On load the first record of a repeated key stays, so stars are 2 and not 3.
    KCPlayer& player = *manager.GetCurrentPlayer();
    EXPECT_EQ(player.FindLevelRecord("pack01.001")->Find("stars")->GetInt(), 2);
    KCPropertyMap update;
    update.SetInt("score", 40);
    // Updating at run time merges instead: score is added, and stars, which the update does not
    // mention, keep their value.
    player.SetLevelProperties("pack01.001", update);
    EXPECT_EQ(player.FindLevelRecord("pack01.001")->Find("stars")->GetInt(), 2);
    EXPECT_EQ(player.FindLevelRecord("pack01.001")->Find("score")->GetInt(), 40);
}

TEST(PlayerBinaryRecord, RoundTripsAndRefusesATruncatedRecord)
{
    KCPlayer player;
    player.name = L"Anna";
    player.sound_volume = 0.25f;
    player.items = {{"error", 3}, {"life", 5}};
    std::stringstream bytes;
    player.WriteBinary(bytes);
    KCPlayer back;
    ASSERT_TRUE(back.ReadBinary(bytes));
    EXPECT_EQ(back.name, L"Anna");
    EXPECT_FLOAT_EQ(back.sound_volume, 0.25f);
    EXPECT_EQ(back.items, player.items);

    // str() returns the whole buffer even though it has been read already; the first 10 bytes end
    // inside the record, and reading must report failure.
    std::stringstream cut(bytes.str().substr(0, 10));
    KCPlayer partial;
    EXPECT_FALSE(partial.ReadBinary(cut));
}

} // namespace
} // namespace KAV
