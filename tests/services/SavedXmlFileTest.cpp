// Replacing a user file: kept-aside copies, unreadable files and the syncs that make the
// new file survive a power cut.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/null/KCNullPlatform.h"
#include "engine/services/SavedXmlFile.h"
#include "tests/support/TempRoot.h"

namespace KAV {
namespace {

using testing::TempRoot;

// Each test saves or reads below a temporary folder, with a null platform that records the paths
// it is asked to sync and can be told to refuse.
class SavedXmlFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPlatform(&platform);
        document.append_child("Players").append_attribute("current").set_value("A");
    }
    // Runs before the fixture's members are destroyed, so the global never points at a dead
    // platform.
    void TearDown() override { SetPlatform(nullptr); }
    std::string Path() const { return folder.Path() + "players.xml"; }

    KCNullPlatform platform;
    TempRoot folder;
    pugi::xml_document document;
};

TEST_F(SavedXmlFileTest, TheTemporaryFileIsSyncedBeforeTheRenameAndTheFolderAfterIt)
{
    folder.Write("players.xml", "<Players/>");
    ASSERT_TRUE(SaveXmlReplacing(document, Path(), "\t"));
    // The temporary file still existed when it was synced: the rename came after.
    std::string folderPath = folder.Path();
    // The folder's path ends in a separator, while the recorded sync names the folder without one.
    folderPath.pop_back();
    // The order matters: the new content must be on the disk before the rename makes it the real
    // file, and the folder's sync then makes the rename itself last.
    EXPECT_EQ(platform.SyncedPaths(), (std::vector<std::string>{Path() + ".tmp", folderPath}));
    EXPECT_NE(folder.Read("players.xml").find("current=\"A\""), std::string::npos);
    EXPECT_FALSE(folder.Exists("players.xml.tmp"));
}

TEST_F(SavedXmlFileTest, ARefusedSyncKeepsTheOldFile)
{
    folder.Write("players.xml", "<Players current=\"old\"/>");
    platform.SetRefuseSync(true);
    ::testing::internal::CaptureStderr();
    // With the sync refused the save stops before the rename, reports the file on standard error
    // and removes its temporary copy.
    EXPECT_FALSE(SaveXmlReplacing(document, Path(), "\t"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("players.xml"), std::string::npos) << said;
    EXPECT_EQ(folder.Read("players.xml"), "<Players current=\"old\"/>");
    EXPECT_FALSE(folder.Exists("players.xml.tmp"));
}

TEST_F(SavedXmlFileTest, EachFileReadsAsItsState)
{
    folder.Write("good.xml", "<a/>");
    folder.Write("damaged.xml", "<a>");
    // A folder under the file's name exists but yields no bytes, which tells Unreadable apart from
    // Absent.
    folder.MakeFolder("unreadable.xml");
    struct Case {
        const char* name;
        SavedFileState state;
    };
    for (const Case& c : {Case{"absent.xml", SavedFileState::Absent},
                          Case{"good.xml", SavedFileState::Parsed},
                          Case{"damaged.xml", SavedFileState::Damaged},
                          Case{"unreadable.xml", SavedFileState::Unreadable}}) {
        pugi::xml_document read;
        EXPECT_EQ(ReadSavedXml(folder.Path() + c.name, read), c.state) << c.name;
    }
}

TEST_F(SavedXmlFileTest, AnUnreadableFileIsNeitherKeptAsideNorReplaced)
{
    folder.MakeFolder("players.xml");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveXmlReplacing(document, Path(), "\t"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("left as it is"), std::string::npos) << said;
    // The content is unknown, so the save neither moves it aside as damaged nor starts a temporary
    // file.
    EXPECT_FALSE(folder.Exists("players.xml.bad"));
    EXPECT_FALSE(folder.Exists("players.xml.tmp"));
}

} // namespace
} // namespace KAV
