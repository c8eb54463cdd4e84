/*
 * Builds a small data/share tree in a temporary folder and checks the two start-up steps that read
 * it. ScanDataFolders fills the list behind DataFolderList(), and MountDataFolders turns entries
 * of that list into groups of g_resources. The list is shared between tests, so the fixture
 * empties it before and after each one. The order of the list matters because it becomes the
 * search order for names given without a group.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/shell/DataFolders.h"
#include "tests/shell/ShellFixture.h"
#include "tools/datamaker/ZipWriter.h"

namespace KAV {
namespace {

class ShellDataFoldersTest : public testing::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        DataFolderList().clear();
        // data/share: a plain file, a folder holding an archive and a folder, an empty folder.
        data.Write("data/share/readme.txt", "not a group");
        // same.xml exists here and in the archive with different texts, so the text that comes
        // back tells which group answered.
        data.Write("data/share/main/other/same.xml", "<from>folder</from>");
        data.Write("data/share/main/other/only_here.xml", "<from>folder</from>");
        ASSERT_TRUE(
            datamaker::WriteZip(data.Path() + "data/share/main/pictures.zip",
                                {{"same.xml", datamaker::BytesOf("<from>archive</from>")}}));
        data.MakeFolder("data/share/zz_empty");
    }
    void TearDown() override
    {
        DataFolderList().clear();
        ShellFixture::TearDown();
    }

    std::string FromOf(const std::string& name) const
    {
        pugi::xml_document* document = g_resources->GetXmlByName(name);
        if (!document)
            return "(none)";
        // The text is copied into a string before the release, because as_string() points into the
        // document's own memory.
        std::string from = document->child("from").text().as_string();
        g_resources->ReleaseXml(document);
        return from;
    }
};

TEST_F(ShellDataFoldersTest, AFoldersContentsComeBeforeTheFolderAndFilesBeforeFolders)
{
    ScanDataFolders(kSharedDataFolder, data.Path());
    // At each level come the contents of the subfolders, then the plain files, then the subfolders
    // themselves. For main that gives the two files of other, then pictures.zip, then other. The
    // scanned root is not listed.
    const std::vector<std::string> expected = {
        "data/share/main/other/only_here.xml",
        "data/share/main/other/same.xml",
        "data/share/main/pictures.zip",
        "data/share/main/other",
        "data/share/readme.txt",
        "data/share/main",
        "data/share/zz_empty",
    };
    EXPECT_EQ(DataFolderList(), expected);
}

TEST_F(ShellDataFoldersTest, AFolderLinkBackUpTheTreeIsListedButNotEntered)
{
    // The link sits inside data/share and points back at it, so entering it would never end. The
    // eight entries are the seven of the plain tree plus the link.
    std::filesystem::create_directory_symlink(data.Path() + "data/share",
                                              data.Path() + "data/share/zz_empty/loop");
    ScanDataFolders(kSharedDataFolder, data.Path());
    const std::vector<std::string>& list = DataFolderList();
    EXPECT_EQ(list.size(), 8u);
    EXPECT_EQ(std::count(list.begin(), list.end(), "data/share/zz_empty/loop"), 1);
}

TEST_F(ShellDataFoldersTest, MountingMakesAGroupOfEveryArchiveAndFolderInListOrder)
{
    MountDataFolders(data.Path());
    EXPECT_NE(g_resources->FindGroup("data/share/main/pictures.zip"), nullptr);
    EXPECT_NE(g_resources->FindGroup("data/share/main/other"), nullptr);
    EXPECT_EQ(g_resources->FindGroup("data/share"), nullptr);
    EXPECT_EQ(g_resources->FindGroup("data/share/readme.txt"), nullptr);
    EXPECT_NE(g_resources->FindGroup("data/share/main"), nullptr); // it holds the archive
    EXPECT_EQ(g_resources->GroupCount(), 3); // the empty folder makes no group

    // The archive was mounted before the folder that holds it, so a bare name finds it first.
    EXPECT_EQ(FromOf("same.xml"), "archive");
    // A folder and a file name with a space between them pick the group directly, so mount order
    // plays no part.
    EXPECT_EQ(FromOf("data/share/main/other same.xml"), "folder");

    // A second start-up mounts the same list, not the list twice.
    const size_t listed = DataFolderList().size();
    MountDataFolders(data.Path());
    EXPECT_EQ(DataFolderList().size(), listed);

    g_resources->PurgeUnused();
    UnmountDataFolders();
    EXPECT_EQ(g_resources->GroupCount(), 0);
    EXPECT_EQ(DataFolderList().size(), listed); // kept for the end
}

} // namespace
} // namespace KAV
