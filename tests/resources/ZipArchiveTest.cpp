/*
 * Checks the listing of zip entries and the reading of encrypted ones against archives written
 * into a temporary folder per test. Reading follows a fixed order: Open, LocateEntry, OpenEntry
 * with the password, then EntrySize and ReadEntry. A wrong password can be turned away at
 * OpenEntry or, if it slips through, at ReadEntry.
 */
#include "engine/resources/ZipArchive.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace KAV {
namespace {

using test::Bytes;
using test::BytesOf;
using test::TempFolder;
using Names = std::vector<std::string>;

TEST(ListZipEntries, ArchiveOrderAppended)
{
    TempFolder temp;
    // The names are in no sorted order, so a listing that sorted them would show; "kept" proves
    // that names already in the vector survive.
    ASSERT_TRUE(test::WriteZip(temp / "group.zip", {{"zeta.xml", BytesOf("z")},
                                                    {"alpha.png", BytesOf("a")},
                                                    {"sub/inner.txt", BytesOf("i")},
                                                    {"Beta", BytesOf("")}}));
    Names names{"kept"};
    ListZipEntries(temp / "group.zip", names);
    EXPECT_EQ(names, (Names{"kept", "zeta.xml", "alpha.png", "sub/inner.txt", "Beta"}));
}

TEST(ListZipEntries, NothingFromWhatIsNoArchive)
{
    TempFolder temp;
    // Starts with the zip signature but has no directory behind it.
    test::WriteFile(temp / "fake.zip", test::Bytes{0x50, 0x4B, 0x03, 0x04, 0, 0, 0});
    Names names;
    ListZipEntries(temp / "fake.zip", names);
    ListZipEntries(temp / "missing.zip", names);
    ListZipEntries(temp.Path(), names);
    EXPECT_TRUE(names.empty());
}

// A failed read gives two marker bytes instead of an empty vector, so it cannot pass for an empty
// entry.
Bytes ReadWhole(ZipArchive& archive)
{
    Bytes data(archive.EntrySize());
    return archive.ReadEntry(data.data(), data.size()) ? data : Bytes{0xBA, 0xD0};
}

TEST(ZipArchive, DecryptsWhatInfoZipEncrypted)
{
    TempFolder temp;
    test::WriteFile(temp / "ext.zip", test::kInfoZipArchive);
    ZipArchive archive;
    ASSERT_TRUE(archive.Open(temp / "ext.zip"));

    ASSERT_TRUE(archive.LocateEntry("level.xml"));
    EXPECT_FALSE(archive.OpenEntry("")) << "an encrypted entry needs the password";
    EXPECT_FALSE(archive.OpenEntry("kav-secreT"));
    ASSERT_TRUE(archive.OpenEntry(test::kInfoZipPassword));
    std::string level = "<level>";
    // 7 + 40 * 2 + 8 gives the 95 bytes of level.xml.
    for (int i = 0; i < 40; ++i) {
        level += "ab";
    }
    EXPECT_EQ(ReadWhole(archive), BytesOf(level + "</level>"));

    ASSERT_TRUE(archive.LocateEntry("note.txt"));
    ASSERT_TRUE(archive.OpenEntry(test::kInfoZipPassword));
    EXPECT_EQ(ReadWhole(archive), BytesOf("plain bytes"));
}

TEST(ZipArchive, PasswordPassingTheCheckByteIsCaughtByTheCrc)
{
    // One wrong password in 256 passes the check byte; the crc must stop it.
    TempFolder temp;
    // Wrongly decrypted deflate data may already break the inflater; stored data has just the crc
    // to expose it.
    for (bool stored : {true, false}) {
        ASSERT_TRUE(test::WriteZip(temp / "s.zip",
                                   {{"s.xml", BytesOf(std::string(300, 's')), "right", stored}}));
        ZipArchive archive;
        ASSERT_TRUE(archive.Open(temp / "s.zip"));
        ASSERT_TRUE(archive.LocateEntry("s.xml"));
        int tried = 0;
        // About 20 passes are expected in 5000 tries, and since header and passwords are fixed,
        // the outcome repeats from run to run.
        while (tried < 5000 && !archive.OpenEntry("wrong" + std::to_string(tried))) {
            ++tried;
        }
        ASSERT_LT(tried, 5000);
        Bytes data(archive.EntrySize());
        EXPECT_FALSE(archive.ReadEntry(data.data(), data.size())) << "stored " << stored;
    }
}

} // namespace
} // namespace KAV
