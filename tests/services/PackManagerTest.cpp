/*
 * Builds small pack folders in a temporary root, scans them with the pack manager and checks the
 * lists, level records and progress that result. Helpers write the two XML descriptions and the
 * numbered level files; a test calls them first and scans afterwards, since the scan reads what is
 * on disk at that moment. Progress then flows from a player into the packs and back, and the later
 * tests cover unlocking, selection and star counts. List 0 holds normal packs and list 1
 * tutorials.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/services/KCPackManager.h"
#include "engine/services/KCPlayer.h"
#include "tests/services/ServicesFixture.h"

namespace KAV {
namespace {

// The given text is placed inside the property element, so a test can add param entries or pass an
// empty string for none.
std::string Description(const char* properties)
{
    return std::string("<pack size=\"200 150\"><GUI><image id=\"1\"/></GUI><property>") +
           properties + "</property></pack>";
}

// Makes a 5 by 4 grid description with the requested number of identical 90 by 90 level cells,
// independent of how many level files exist.
std::string Pages(int levels)
{
    std::string text = "<pages cols=\"5\" rows=\"4\">";
    for (int i = 0; i < levels; ++i)
        text += "<level size=\"90 90\"><property><param key=\"gui_open\" "
                "value=\"1\"/></property></level>";
    return text + "</pages>";
}

class PackManagerTest : public testing::ServicesFixture {
protected:
    // Files and levels are separate counts so that a test can leave a grid cell without a file.
    // The pack description and the pages go into the main subfolder, apart from the level files.
    void WritePack(const std::string& folder, int files, int levels, const char* properties = "")
    {
        root.Write(folder + "/main/pack.xml", Description(properties));
        root.Write(folder + "/main/pages.xml", Pages(levels));
        root.MakeFolder(folder + "/image");
        for (int i = 1; i <= files; ++i) {
            char name[16];
            // Three digits with leading zeros keep name order equal to number order: 2 gives
            // "002.xml", which sorts before "010.xml".
            std::snprintf(name, sizeof name, "%03d.xml", i);
            root.Write(folder + "/" + name, "<level/>");
        }
    }
    void Scan()
    {
        packs.SetResourceRoot(root.Path());
        ASSERT_TRUE(packs.Scan(nullptr, "pack.xml"));
    }
    KCLevel& Level(const char* pack, size_t index)
    {
        // A first letter of 't' picks the tutorial list, anything else the normal one. The pack
        // must exist, as the pointer is not checked; a bad index throws from at().
        return *packs.FindPack(pack, pack[0] == 't' ? 1 : 0)->GetLevels().at(index);
    }

    KCPackManager packs;
};

TEST_F(PackManagerTest, FoldersAreSortedIntoListsByTheirNames)
{
    WritePack("pack02", 1, 1);
    WritePack("pack01", 1, 1);
    // Lands in the normal list as well, because the name begins with "pack" even though no number
    // follows.
    WritePack("packshots", 1, 1);
    WritePack("tutorial1", 1, 1);
    root.MakeFolder("music");
    Scan();
    const auto& list = packs.GetPackList(0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->GetText("name"), "pack01");
    EXPECT_EQ(list[1]->GetText("name"), "pack02");
    EXPECT_EQ(list[2]->GetText("name"), "packshots");
    // The number is the position in the sorted list, counted from 1, and not taken from the name:
    // "packshots" is third and gets 3.
    EXPECT_EQ(list[2]->GetInt("number"), 3);
    ASSERT_EQ(packs.GetPackList(1).size(), 1u);
    EXPECT_EQ(packs.GetPackList(1)[0]->levelsOpen, 1);
    EXPECT_TRUE(packs.GetPackList(7).empty());
    // A second scan on the same manager is refused.
    EXPECT_FALSE(packs.Scan(nullptr, "pack.xml"));
}

TEST_F(PackManagerTest, LevelsAreBoundToTheFilesInOrder)
{
    // Three files for four cells leave the last cell unbound, which is checked at the end.
    WritePack("pack02", 3, 4);
    root.Write("pack02/tutorial/003/step1.xml", "<window/>");
    root.Write("pack02/tutorial/003/step2.xml", "<window/>");
    Scan();
    const KCLevel& third = Level("pack02", 2);
    EXPECT_EQ(third.GetText("name"), "pack02.003");
    EXPECT_EQ(third.GetText("path"), "pack02 003.xml");
    EXPECT_EQ(third.GetInt("number"), 3);
    EXPECT_EQ(third.tutorialFolder, "pack02/tutorial/003");
    EXPECT_EQ(third.tutorialResources, (std::deque<std::string>{"pack02/tutorial/003 step1.xml",
                                                                "pack02/tutorial/003 step2.xml"}));
    // Scanning also registers the tutorial steps with the global resource manager, so they can be
    // found by resource name.
    EXPECT_NE(g_resources->Find("pack02/tutorial/003 step2.xml"), nullptr);
    // A level without a file keeps its defaults.
    const KCLevel& extra = Level("pack02", 3);
    EXPECT_EQ(extra.GetText("name"), "empty");
    EXPECT_EQ(extra.GetInt("number"), 0);
    EXPECT_EQ(extra.width, 90);
    EXPECT_EQ(packs.FindPack("pack02", 0)->width, 200);
    EXPECT_TRUE(packs.FindPack("pack02", 0)->GetGuiNode());
    EXPECT_EQ(std::string(packs.FindPack("pack02", 0)->GetGridConfig().attribute("cols").value()),
              "5");
}

TEST_F(PackManagerTest, NewPlayerStartsWithNormalLevelsClosedAndTutorialsOpen)
{
    WritePack("pack01", 2, 2);
    WritePack("tutorial1", 2, 2);
    Scan();
    packs.ApplyProgress(nullptr);
    EXPECT_FALSE(Level("pack01", 0).GetBool("is_open"));
    EXPECT_FALSE(packs.FindPack("pack01", 0)->GetBool("is_open"));
    EXPECT_TRUE(Level("tutorial1", 1).GetBool("is_open"));
    EXPECT_TRUE(packs.FindPack("tutorial1", 1)->GetBool("is_open"));
}

TEST_F(PackManagerTest, SwitchingPlayersCarriesNothingOver)
{
    // The pack's own description locks it. This is the default that must return once a player
    // without a record is applied.
    WritePack("pack01", 2, 2, "<param key=\"is_lock\" value=\"true\"/>");
    Scan();
    KCPlayer first;
    KCPropertyMap level;
    level.SetText("is_open", "1");
    level.SetText("stars", "3");
    level.SetText("time", "75.5");
    first.SetLevelProperties("pack01.001", level);
    KCPropertyMap pack;
    pack.SetText("is_lock", "0");
    first.SetPackProperties("pack01", pack);

    // The record overrides the description: is_lock goes from true to false, and the time becomes
    // 75.5.
    packs.ApplyProgress(&first);
    EXPECT_FLOAT_EQ(Level("pack01", 0).properties.Find("time")->GetFloat(), 75.5f);
    EXPECT_FALSE(packs.FindPack("pack01", 0)->GetBool("is_lock"));
    EXPECT_TRUE(packs.FindPack("pack01", 0)->GetBool("is_open"));

    KCPlayer second;
    packs.ApplyProgress(&second);
    // The second player has no records, so values left by the first would show here. Applying
    // progress has to reset every property before it reads a record.
    EXPECT_FLOAT_EQ(Level("pack01", 0).properties.Find("time")->GetFloat(), KCLevel::kNoTime);
    EXPECT_EQ(Level("pack01", 0).GetInt("stars"), 0);
    EXPECT_TRUE(packs.FindPack("pack01", 0)->GetBool("is_lock"));

    packs.SaveProgress(&second);
    const KCPropertyMap* saved = second.FindLevelRecord("pack01.001");
    ASSERT_NE(saved, nullptr);
    // Defaults are written out too, with booleans as "0" or "1" and the missing time as "9999".
    EXPECT_EQ(saved->Find("is_open")->GetText(), "0");
    EXPECT_EQ(saved->Find("stars")->GetText(), "0");
    EXPECT_EQ(saved->Find("time")->GetText(), "9999");
    EXPECT_EQ(second.FindPackRecord("pack01")->Find("is_lock")->GetText(), "1");
}

TEST_F(PackManagerTest, SavedStarsOutsideZeroToThreeAreClamped)
{
    WritePack("pack01", 1, 1);
    Scan();
    KCPlayer player;
    KCPropertyMap level;
    // Out-of-range values move to the nearest bound: 40 stars become 3 and a score of -5 becomes
    // 0.
    level.SetText("stars", "40");
    level.SetText("score", "-5");
    player.SetLevelProperties("pack01.001", level);
    packs.ApplyProgress(&player);
    EXPECT_EQ(Level("pack01", 0).GetInt("stars"), 3);
    EXPECT_EQ(Level("pack01", 0).GetInt("score"), 0);
}

TEST_F(PackManagerTest, UnlockNeedsTheStarsOfTheCondition)
{
    WritePack("pack02", 2, 2, "<param key=\"condition_to_pass\" value=\"12\"/>");
    Scan();
    KCPack& pack = *packs.FindPack("pack02", 0);
    packs.ApplyProgress(nullptr);
    // The limit is inclusive: 11 stars against a condition of 12 change nothing, while 12 open the
    // pack and its first level only.
    EXPECT_FALSE(pack.TryUnlock(11));
    EXPECT_FALSE(pack.GetBool("is_open"));
    EXPECT_FALSE(Level("pack02", 0).GetBool("is_open"));
    EXPECT_TRUE(pack.TryUnlock(12));
    EXPECT_TRUE(pack.GetBool("is_open"));
    EXPECT_TRUE(Level("pack02", 0).GetBool("is_open"));
    EXPECT_FALSE(Level("pack02", 1).GetBool("is_open"));
}

TEST_F(PackManagerTest, SelectionAndNextLevelAndPackStayInBounds)
{
    WritePack("pack01", 2, 2);
    WritePack("pack02", 1, 1);
    WritePack("tutorial1", 2, 2);
    Scan();
    packs.SelectLevel("tutorial1.002");
    ASSERT_NE(packs.currentPack, nullptr);
    EXPECT_EQ(packs.currentPack->GetText("name"), "tutorial1");
    EXPECT_FALSE(packs.currentPack->HasNextLevel());
    // The end of a pack is answered with the shared default level, compared here by address, so
    // callers get a reference and never null.
    EXPECT_EQ(&packs.currentPack->GetNextLevel(), &DefaultLevel());
    // The next pack is sought within the same list; the only tutorial has none although normal
    // packs exist.
    EXPECT_FALSE(packs.HasNextPack());
    EXPECT_EQ(&packs.GetNextPack(), &DefaultPack());

    packs.SelectLevel("pack01.001");
    EXPECT_EQ(packs.currentPack->GetNextLevel().GetText("name"), "pack01.002");
    EXPECT_TRUE(packs.HasNextPack());
    EXPECT_EQ(packs.GetNextPack().GetText("name"), "pack02");

    // An unknown name clears the selection instead of keeping the earlier pack.
    packs.SelectLevel("nowhere.001");
    EXPECT_EQ(packs.currentPack, nullptr);
    EXPECT_FALSE(packs.HasNextPack());
    EXPECT_EQ(&packs.GetNextPack(), &DefaultPack());
    EXPECT_EQ(packs.FindPack("nowhere", 0), nullptr);
    EXPECT_EQ(packs.GetPack("nowhere", 5), nullptr);
}

TEST_F(PackManagerTest, CountsAndPropertiesOfLevelsThroughThePack)
{
    WritePack("pack01", 3, 3);
    WritePack("tutorial1", 1, 1);
    Scan();
    // Tutorial stars are set as well to show that the totals below leave them out.
    Level("pack01", 0).properties.SetInt("stars", 3);
    Level("pack01", 1).properties.SetInt("stars", 1);
    Level("tutorial1", 0).properties.SetInt("stars", 3);
    const KCPack& pack = *packs.FindPack("pack01", 0);
    // Two of the three levels have stars, so completion is 2/3 regardless of how many stars each
    // has. The star total is 3 + 1 = 4, and only the level with 3 counts as perfect.
    EXPECT_FLOAT_EQ(pack.GetCompletion(), 2.0f / 3.0f);
    EXPECT_EQ(packs.GetStarCount(), 4);
    EXPECT_EQ(packs.GetPerfectLevelCount(), 1);
    // A dotted path names pack, level and property; a plain name such as "name" reads the pack
    // itself. A path that starts with another pack gives null.
    ASSERT_NE(pack.GetProperty("pack01.002.stars"), nullptr);
    EXPECT_EQ(pack.GetProperty("pack01.002.stars")->GetInt(), 1);
    EXPECT_EQ(pack.GetProperty("name")->GetText(), "pack01");
    EXPECT_EQ(pack.GetProperty("pack09.001.stars"), nullptr);
}

TEST(PackWithoutLevels, HasNoCompletionAndNoFirstLevel)
{
    KCPack pack;
    // With no levels the ratio would be 0/0, so zero has to be returned explicitly.
    EXPECT_EQ(pack.GetCompletion(), 0.0f);
    EXPECT_FALSE(std::isnan(pack.GetCompletion()));
    EXPECT_EQ(&pack.GetFirstLevel(), &DefaultLevel());
    EXPECT_TRUE(pack.TryUnlock(0));
    KCPackManager empty;
    EXPECT_EQ(empty.GetStarCount(), 0);
    empty.SelectPack("pack01");
    EXPECT_EQ(empty.currentPack, nullptr);
}

} // namespace
} // namespace KAV
