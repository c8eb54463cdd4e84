/*
 * Loads the built game data through the engine's own classes and checks that packs, trophies, the
 * store, the player template and the screens agree with each other. Most tests run on a fixture
 * that points the global resource manager at the build's resource folder and puts the old one back
 * afterwards. Expected values come partly from the puzzle sources and partly from a player read
 * from the template, so a change to the data on one side only makes a test fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/resources/FileSystem.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/services/KCPackManager.h"
#include "engine/services/KCPlayer.h"
#include "engine/services/KCStoreCatalogue.h"
#include "engine/core/StringUtils.h"
#include "engine/services/KCTrophyManager.h"

namespace KAV {
namespace {

const std::string kResources = std::string(KAV_BUILD_RESOURCES_DIR) + "/";
const std::string kPuzzles = std::string(KAV_SOURCE_DIR) + "/content/puzzles/";

// Gives each test a resource manager over the built data. The trophies and the store are loaded by
// resource name alone, with no manager passed in, so the global has to be set before a test body
// runs.
class ShippedData : public ::testing::Test {
protected:
    void SetUp() override
    {
        KS_RESOURCE_PATHS paths;
        paths.startFolder = paths.resourceRoot = paths.currentFolder = kResources;
        repository = std::make_unique<KCResourceManager>(paths);
        m_previous = g_resources;
        g_resources = repository.get();
        repository->LoadMain();
        // The second group is loaded on top of the main one; the trophy and store files that tests
        // ask for by name lie in this folder.
        repository->LoadGroup("data/share/main/other");
    }
    void TearDown() override
    {
        // The global is restored before the manager is destroyed, so it never points at a dead
        // object.
        g_resources = m_previous;
        repository.reset();
    }

    std::unique_ptr<KCResourceManager> repository;

private:
    KCResourceManager* m_previous = nullptr;
};

// Puzzle sources whose names begin with their number become the level files.
size_t PuzzleCount(const std::string& pack)
{
    size_t count = 0;
    for (const std::string& file : ListDirectory(kPuzzles + pack)) {
        // Only a leading digit counts, so "001.xml" is a level while a file starting with a letter
        // is passed over.
        if (!file.empty() && file[0] >= '0' && file[0] <= '9')
            ++count;
    }
    return count;
}

TEST_F(ShippedData, EveryPackHasOneGridItemPerLevelFile)
{
    KCPackManager packs;
    packs.SetResourceRoot(kResources);
    ASSERT_TRUE(packs.Scan(nullptr, "pack.xml"));
    EXPECT_EQ(packs.GetPackList(0).size(), 6u);
    EXPECT_EQ(packs.GetPackList(1).size(), 1u);
    for (const int32_t list : {0, 1}) {
        for (const auto& pack : packs.GetPackList(list)) {
            const std::string name = pack->GetText("name");
            SCOPED_TRACE(name);
            EXPECT_EQ(pack->GetLevels().size(), PuzzleCount(name));
            // Compares the built folder too: a level file without a grid item, or a grid item
            // without its file, breaks the equality even when the puzzle sources match.
            EXPECT_EQ(ListDirectory(kResources + name).size(), pack->GetLevels().size());
            for (const auto& level : pack->GetLevels())
                EXPECT_NE(level->GetText("name"), "empty");
            EXPECT_TRUE(IsRegularFile(kResources + name + "/image/background.png"));
            // Resource names join folder and file with a space, whereas the check on disk above
            // uses a slash.
            EXPECT_EQ(pack->GetText("background"), name + "/image background.png");
        }
    }
    packs.ApplyProgress(nullptr);
    // The first pack and the tutorial open for a new player; later ones need stars.
    int32_t previousCondition = -1;
    // Conditions must rise strictly from pack to pass order. Starting at -1 lets the first pack
    // ask for 0 stars, and two packs with the same condition would fail.
    for (const auto& pack : packs.GetPackList(0)) {
        EXPECT_FALSE(pack->GetBool("is_lock"));
        EXPECT_GT(pack->GetInt("condition_to_pass"), previousCondition);
        previousCondition = pack->GetInt("condition_to_pass");
    }
    // With no stars the first pack opens and the second refuses, so a new player has exactly one
    // normal pack to begin with.
    EXPECT_TRUE(packs.GetPackList(0).front()->TryUnlock(0));
    EXPECT_FALSE(packs.GetPackList(0)[1]->TryUnlock(0));
    EXPECT_TRUE(packs.GetPackList(1).front()->GetBool("is_open"));
    packs.UnloadAll();
}

TEST_F(ShippedData, TrophiesHaveOneConditionAndTheirPictures)
{
    KCTrophyManager trophies;
    ASSERT_TRUE(trophies.Load("data/share/main/other trophies.xml"));
    EXPECT_GE(trophies.GetTrophies().size(), 10u);
    for (const auto& trophy : trophies.GetTrophies()) {
        SCOPED_TRACE(trophy->name);
        EXPECT_EQ(trophy->conditions.size(), 1u);
        EXPECT_TRUE(trophy->conditions.front().name.empty()); // the game reports unnamed values
        for (const std::string& texture :
             {trophy->imageOpen.TextureName(), trophy->imageClose.TextureName()}) {
            std::string path = texture;
            // Turns a resource name into a disk path by replacing its first space: "folder
            // picture.png" becomes "folder/picture.png".
            path[path.find(' ')] = '/';
            EXPECT_TRUE(IsRegularFile(kResources + path)) << path;
        }
    }
    G_TROPHY& pack01 = *trophies.Find("achievements_txt_pack01_name");
    // The trophy needs the full value: 0.5 is refused and 1.0 is accepted. The empty name matches
    // the unnamed condition checked in the loop above.
    EXPECT_FALSE(pack01.Check(KS_TROPHY_VALUE::Float("", 0.5f)));
    EXPECT_TRUE(pack01.Check(KS_TROPHY_VALUE::Float("", 1.0f)));
}

TEST_F(ShippedData, StoreSellsHintsHeartsAndErrorsThatRaiseWhatThePlayerHas)
{
    KCStoreCatalogue store;
    ASSERT_TRUE(store.LoadFromResource("data/share/main/other store.xml"));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((kResources + "data/share/main/other/player.xml").c_str()));
    KCPlayer player;
    player.LoadXml(document.document_element());
    // Buying an entry sets the player's count of its name to the entry's value, so an entry
    // that is not endless must offer more than a new player holds ("life" is the number
    // of heart slots: an entry without a value would take them all away).
    for (const char* item : {"refill_hint", "life", "life_refill", "error"}) {
        SCOPED_TRACE(item);
        const int32_t owned = player.GetItemCount(item);
        // The offer depends on how many the player already owns, so the starting count is looked
        // up first and passed in.
        const KCStoreItem* offer = store.Find(item, owned);
        ASSERT_NE(offer, nullptr);
        EXPECT_GT(StringToInt(offer->GetText("price")), 0);
        if (offer->GetText("endless") != "1")
            EXPECT_GT(offer->GetValue(), owned);
    }
    // Each purchase of a slot leads to the next offer: the template's count finds the entry worth
    // 6, and owning 6 finds the one worth 7.
    EXPECT_EQ(store.Find("life", player.GetItemCount("life"))->GetValue(), 6);
    EXPECT_EQ(store.Find("life", 6)->GetValue(), 7);
    // One hint refill per level: the shop sets the count back to 0 when it closes.
    EXPECT_EQ(store.Find("refill_hint", 1), nullptr);
}

TEST_F(ShippedData, PlayerTemplateStartsWithHeartsHintsAndAudibleVolumes)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((kResources + "data/share/main/other/player.xml").c_str()));
    KCPlayer player;
    player.LoadXml(document.document_element());
    EXPECT_FLOAT_EQ(player.sound_volume, 0.8f);
    EXPECT_FLOAT_EQ(player.music_volume, 0.8f);
    EXPECT_GE(player.GetItemCount("error"), 1);
    EXPECT_GE(player.GetItemCount("hint_start"), 1);
    EXPECT_GE(player.GetItemCount("life"), 1);
    const pugi::xml_node health = document.document_element().child("health");
    // The heart count is stored twice in the template, as a health attribute and as the "life"
    // item, and both must give the same number.
    EXPECT_EQ(health.attribute("count").as_int(), player.GetItemCount("life"));
    EXPECT_GT(health.attribute("time_refill_heart").as_int(), 0);
}

// The backdrop is a strip of its gradient: a screen that draws it without the screen's size
// would show a sliver at the middle.
TEST(ShippedBackdrop, EveryScreenThatDrawsItStretchesItToTheScreen)
{
    int uses = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(kResources)) {
        if (file.path().extension() != ".xml")
            continue;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(file.path().c_str())) << file.path();
        // The search goes by text content in any element, so it finds the backdrop whatever the
        // tag that names it.
        for (const pugi::xpath_node& found : document.select_nodes(
                 "//*[contains(text(), 'screen_background.png')]")) {
            const pugi::xml_node holder = found.node();
            // A window's background takes the size as an attribute; a sprite as its sibling.
            const pugi::xml_node sprite = holder.parent();
            // The attribute wins when present; otherwise the size is read from the sibling
            // element. If neither exists the text is empty and the comparison fails, naming the
            // file.
            const std::string size = holder.attribute("SIZE")
                                         ? holder.attribute("SIZE").as_string()
                                         : sprite.child("SIZE").text().as_string();
            EXPECT_EQ(size, "1024 768") << file.path();
            ++uses;
        }
    }
    // Without a minimum the test would pass when the search matches nothing, for instance after
    // the picture is renamed.
    EXPECT_GE(uses, 3) << "the loading screen, the title and the list screens draw it";
}

TEST_F(ShippedData, OptionalEditionFilesAreEmptyButReadable)
{
    for (const char* file : {"leaderboard.xml", "inapp.xml", "ad.xml"}) {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_file((kResources + "data/share/main/other/" + file).c_str()))
            << file;
        // A root element must exist for the file to parse, but it may hold no children.
        EXPECT_FALSE(document.document_element().first_child()) << file;
    }
}

} // namespace
} // namespace KAV
