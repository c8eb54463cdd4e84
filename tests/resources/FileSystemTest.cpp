/*
 * Runs directory creation, directory listing and file-type sniffing against real files in a
 * temporary folder that is new for each test. The listing tests share a fixture that fills its
 * folder with files and subfolders differing in case, first character and extension, while the
 * other tests build what they need in place. Expected lists are written in the exact order the
 * calls must return, so sorting is checked along with filtering.
 */
#include "engine/resources/FileSystem.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace KAV {
namespace {

using test::TempFolder;
using test::WriteFile;
using Names = std::vector<std::string>;

TEST(CreateDirectoryTree, CreatesEveryMissingLevel)
{
    TempFolder temp;
    EXPECT_TRUE(CreateDirectoryTree(temp / "a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(temp / "a"));
    EXPECT_TRUE(std::filesystem::is_directory(temp / "a/b"));
    EXPECT_TRUE(std::filesystem::is_directory(temp / "a/b/c"));

    // Existing levels are walked through; a trailing "/" and "\" separators work too.
    EXPECT_TRUE(CreateDirectoryTree(temp / "a/b/c"));
    EXPECT_TRUE(CreateDirectoryTree(temp / "a/d/"));
    EXPECT_TRUE(CreateDirectoryTree(temp.Path() + "\\e\\f"));
    EXPECT_TRUE(std::filesystem::is_directory(temp / "e/f"));
}

TEST(CreateDirectoryTree, FailsWhereAFileBlocksThePath)
{
    TempFolder temp;
    WriteFile(temp / "file", "x");
    // A file at the last level is a failure even though the name exists, and a file higher up
    // cannot hold the level below it.
    EXPECT_FALSE(CreateDirectoryTree(temp / "file"));
    EXPECT_FALSE(CreateDirectoryTree(temp / "file/below"));
}

class Listing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The names are created out of order, so a listing in creation order would fail. Byte
        // order puts 'C' (0x43) before '_' (0x5F) before 'a' (0x61).
        for (const char* name : {"b.xml", "a.txt", "C.XML", "noext", "a.xml.bak", "_x.xml"}) {
            WriteFile(temp / name, "x");
        }
        for (const char* name : {"pack2", "pack10", "Pack1"}) {
            std::filesystem::create_directory(temp / name);
        }
    }
    TempFolder temp;
};

TEST_F(Listing, PlainFilesSortedByteWise)
{
    EXPECT_EQ(ListDirectory(temp.Path()),
              (Names{"C.XML", "_x.xml", "a.txt", "a.xml.bak", "b.xml", "noext"}));
}

TEST_F(Listing, ModesAndExtensions)
{
    // Mode 0 lists files, mode 1 lists folders, and 2 and -1 list nothing. "a.xml.bak" matches
    // "bak" but not "xml", so the text after the last dot decides.
    const struct {
        int32_t mode;
        const char* extension;
        Names expected;
    } cases[] = {
        {0, "*", {"C.XML", "_x.xml", "a.txt", "a.xml.bak", "b.xml", "noext"}},
        {0, "xml", {"C.XML", "_x.xml", "b.xml"}}, // the extension ignores ASCII case
        {0, "bak", {"a.xml.bak"}},
        {0, "png", {}},
        {1, "*", {"Pack1", "pack10", "pack2"}},
        {2, "*", {}},
        {-1, "*", {}},
    };
    for (const auto& c : cases) {
        // Starting with one name shows that the call appends and leaves earlier names in place.
        Names names{"kept"};
        ListDirectoryEx(temp.Path(), names, c.mode, c.extension);
        Names expected{"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(names, expected) << "mode " << c.mode << " extension " << c.extension;
    }
}

TEST(ListDirectory, MissingFolderListsNothing)
{
    TempFolder temp;
    EXPECT_TRUE(ListDirectory(temp / "missing").empty());
    WriteFile(temp / "file", "x");
    EXPECT_TRUE(ListDirectory(temp / "file").empty());
}

TEST(SniffFileType, RecognisesZipByItsFirstThreeBytes)
{
    TempFolder temp;
    const struct {
        const char* name;
        test::Bytes content;
        int32_t expected;
    } cases[] = {
        {"zip", {0x50, 0x4B, 0x03, 0x04, 0x14, 0x00}, kZipFileType},
        {"three", {0x50, 0x4B, 0x03}, kZipFileType},
        {"png", {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}, 0},
        {"empty-zip-end", {0x50, 0x4B, 0x05, 0x06}, 0},
        {"short", {0x50, 0x4B}, 0},
        {"linefeed", {0x50, 0x0A, 0x03}, 0},
        {"empty", {}, 0},
    };
    for (const auto& c : cases) {
        WriteFile(temp / c.name, c.content);
        EXPECT_EQ(SniffFileType(temp / c.name), c.expected) << c.name;
    }
    // Unreadable paths, a folder among them, give -1, while a readable file of another type or
    // with fewer than three bytes gives 0.
    EXPECT_EQ(SniffFileType(temp / "missing"), -1);
    EXPECT_EQ(SniffFileType(temp.Path()), -1);
}

} // namespace
} // namespace KAV
