/*
 * Loads single resource entries from plain folders and from zip archives below a temporary root,
 * then checks the result code together with what the entry holds. The base fixture supplies the
 * paths and builds entries by path, name and password; the zip fixture adds an archive mixing
 * plain and password-protected content. A load that gives nothing must leave the entry as empty as
 * before, so the failure tests check the code first and then the three data fields. The last test
 * covers giving the loaded bytes back.
 */
#include "engine/resources/LoadResourceData.h"

#include "engine/resources/KCResource.h"
#include "engine/resources/ResourcePaths.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace KAV {
namespace {

using test::Bytes;
using test::BytesOf;

class LoadData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder strings end in "/", while the path in an entry, such as "data/group", starts
        // without one.
        paths.startFolder = temp.Path() + "/";
        paths.resourceRoot = temp.Path() + "/";
        paths.currentFolder = paths.resourceRoot;
        std::filesystem::create_directories(temp / "data/group");
    }

    // Makes an entry that only says where its data is. Nothing is read until LoadResourceData() is
    // called with it.
    static KCResource Entry(const std::string& path, const std::string& name,
                            const std::string& password = "")
    {
        KCResource entry;
        entry.path = path;
        entry.name = name;
        entry.password = password;
        return entry;
    }

    // The bytes the entry holds, its counted size taken as is.
    static Bytes Held(const KCResource& entry)
    {
        // Needs an entry with loaded bytes: the range runs from the start of the buffer for the
        // counted size, so a counted terminating zero shows up in the result.
        return Bytes(entry.bytes.get(), entry.bytes.get() + entry.size);
    }

    // Pointer, size and kind must agree. A size or kind left over from a failed load would make
    // the entry look filled while its pointer is null.
    static void ExpectNoData(const KCResource& entry)
    {
        EXPECT_EQ(entry.bytes, nullptr);
        EXPECT_EQ(entry.size, 0);
        EXPECT_EQ(entry.kind, KCResourceKind::None);
    }

    test::TempFolder temp;
    KS_RESOURCE_PATHS paths;
};

// --- folders ---------------------------------------------------------------------

TEST_F(LoadData, FolderFileCountsItsTerminatingZero)
{
    test::WriteFile(temp / "data/group/a.xml", "<a/>");
    KCResource entry = Entry("data/group", "a.xml");
    ASSERT_EQ(LoadResourceData(paths, entry), kLoadOk);
    EXPECT_EQ(entry.kind, KCResourceKind::RawBytes);
    // The length 5 takes in the literal's own terminating zero after the four characters of
    // "<a/>", which matches the counted size of a folder file.
    EXPECT_EQ(Held(entry), BytesOf(std::string("<a/>", 5)));
}

TEST_F(LoadData, EmptyFileGivesOneZeroByte)
{
    test::WriteFile(temp / "empty", Bytes{});
    KCResource entry = Entry("", "empty"); // a file at the top of the resource root
    ASSERT_EQ(LoadResourceData(paths, entry), kLoadOk);
    // No file bytes plus the terminating zero give a size of 1, so an empty file still differs
    // from an entry without data.
    EXPECT_EQ(Held(entry), Bytes{0});
}

TEST_F(LoadData, PackedFileIsUnpacked)
{
    const Bytes original = BytesOf(std::string(2000, 'q') + "<end/>");
    test::WriteFile(temp / "data/group/p.xml", test::PackedFile(original));
    KCResource entry = Entry("data/group", "p.xml");
    ASSERT_EQ(LoadResourceData(paths, entry), kLoadOk);
    // The zero is added after unpacking: 2000 + 6 bytes of text give an entry of 2007 bytes,
    // whatever the packed file's length.
    Bytes expected = original;
    expected.push_back(0);
    EXPECT_EQ(Held(entry), expected);
}

TEST_F(LoadData, FolderFailures)
{
    // This block unpacks to 300 bytes, and the cases below announce 200, 300 or 400 for it, or
    // sizes over the limit.
    const Bytes block = test::LzoBlock(BytesOf(std::string(300, 'x')));
    Bytes truncated = block;
    truncated.resize(block.size() / 2);
    // A header that cannot be read in full is an open failure; a complete header with a wrong size
    // or block is a read failure. "\x2c\x01" would be 300 in little-endian order, but it is just
    // the first half of the size field.
    const struct {
        const char* what;
        Bytes content;
        int32_t expected;
    } cases[] = {
        {"magic only", BytesOf("kavlzo"), kLoadOpenFailed},
        {"half a size", BytesOf("kavlzo\x2c\x01"), kLoadOpenFailed},
        {"unpacks to more", test::PackedFile(200, block), kLoadReadFailed},
        {"unpacks to fewer", test::PackedFile(400, block), kLoadReadFailed},
        {"truncated block", test::PackedFile(300, truncated), kLoadReadFailed},
        {"size just above the limit", test::PackedFile(kMaxResourceDataSize + 1, block),
         kLoadReadFailed},
        {"size far above the limit", test::PackedFile(0xFFFFFFFFu, block), kLoadReadFailed},
    };
    // Each round overwrites the same file and starts with a new entry, so no data is carried over
    // from one case to the next.
    for (const auto& c : cases) {
        test::WriteFile(temp / "data/group/bad", c.content);
        KCResource entry = Entry("data/group", "bad");
        EXPECT_EQ(LoadResourceData(paths, entry), c.expected) << c.what;
        ExpectNoData(entry);
    }

    // An existing folder without the file gives kLoadOpenFailed, while a folder that does not
    // exist gives kLoadNotFound. A folder named as the file counts as one that cannot be opened.
    KCResource missingFile = Entry("data/group", "missing");
    EXPECT_EQ(LoadResourceData(paths, missingFile), kLoadOpenFailed);
    KCResource missingGroup = Entry("data/nothing", "a.xml");
    EXPECT_EQ(LoadResourceData(paths, missingGroup), kLoadNotFound);
    KCResource folderAsFile = Entry("data", "group");
    EXPECT_EQ(LoadResourceData(paths, folderAsFile), kLoadOpenFailed);
}

// --- zip archives ----------------------------------------------------------------

class LoadZip : public LoadData {
protected:
    void SetUp() override
    {
        // Has to come first: it creates the "data" folder into which the archive is written.
        LoadData::SetUp();
        // Protected and plain entries share one archive, so the password has to be applied entry
        // by entry and not to the archive as a whole.
        ASSERT_TRUE(test::WriteZip(temp / "data/pack.zip",
                                   {{"plain.xml", BytesOf("<plain/>")},
                                    {"sub/stored.txt", BytesOf("stored"), "", true},
                                    {"secret.xml", BytesOf(kSecretXml), kPassword},
                                    {"secret.raw", BytesOf("stored secret"), kPassword, true}}));
    }

    static constexpr const char* kPassword = "application-id-123";
    static constexpr const char* kSecretXml = "<secret>sssssssssssssssssssssssssssssssss</secret>";
};

// Archive entries count their own bytes alone, unlike folder files: "stored" has size 6 here,
// where a folder file with the same text would have size 7.
TEST_F(LoadZip, EntryIsReadWithoutCountingTheSpareByte)
{
    const struct {
        const char* name;
        const char* password;
        const char* content;
    } cases[] = {
        {"plain.xml", "", "<plain/>"},
        // A plain entry reads correctly while the repository holds a password.
        {"plain.xml", kPassword, "<plain/>"},
        {"sub/stored.txt", kPassword, "stored"},
        {"secret.xml", kPassword, kSecretXml},
        {"secret.raw", kPassword, "stored secret"},
    };
    for (const auto& c : cases) {
        KCResource entry = Entry("data/pack.zip", c.name, c.password);
        ASSERT_EQ(LoadResourceData(paths, entry), kLoadOk) << c.name;
        EXPECT_EQ(entry.kind, KCResourceKind::RawBytes);
        EXPECT_EQ(Held(entry), BytesOf(c.content)) << c.name;
        // Reads one element past the counted size. This is valid because the buffer has a zero
        // byte there, which lets text be used as a C string.
        EXPECT_EQ(entry.bytes[entry.size], 0) << "the spare byte after the data";
    }
}

TEST_F(LoadZip, Failures)
{
    test::WriteFile(temp / "data/notzip.zip", "just text");
    const Bytes five = BytesOf("12345");
    // The real content is five bytes. The three archives announce a size over the limit, then 9
    // and then 3, so too much and too little are both covered.
    ASSERT_TRUE(
        test::WriteZipWithLyingSize(temp / "data/huge.zip", "a", five, kMaxResourceDataSize + 1));
    ASSERT_TRUE(test::WriteZipWithLyingSize(temp / "data/long.zip", "a", five, 9));
    ASSERT_TRUE(test::WriteZipWithLyingSize(temp / "data/short.zip", "a", five, 3));
    // The code tells how far the load came: kLoadNotFound when the archive or the name in it is
    // missing, kLoadOpenFailed when a protected entry gets no password, and kLoadReadFailed when
    // the announced size does not fit. "stored.txt" is not found because the name must include its
    // "sub/" part.
    const struct {
        const char* path;
        const char* name;
        const char* password;
        int32_t expected;
    } cases[] = {
        {"data/pack.zip", "missing.xml", "", kLoadNotFound},
        {"data/pack.zip", "PLAIN.XML", "", kLoadNotFound}, // names match exactly
        {"data/pack.zip", "stored.txt", "", kLoadNotFound},
        {"data/notzip.zip", "plain.xml", "", kLoadNotFound},
        {"data/missing.zip", "plain.xml", "", kLoadNotFound},
        {"data/pack.zip", "secret.xml", "", kLoadOpenFailed},
        {"data/pack.zip", "secret.raw", "", kLoadOpenFailed},
        {"data/huge.zip", "a", "", kLoadReadFailed},
        {"data/long.zip", "a", "", kLoadReadFailed},
        {"data/short.zip", "a", "", kLoadReadFailed},
    };
    for (const auto& c : cases) {
        KCResource entry = Entry(c.path, c.name, c.password);
        EXPECT_EQ(LoadResourceData(paths, entry), c.expected)
            << c.path << " " << c.name << " " << c.password;
        ExpectNoData(entry);
    }
}

TEST_F(LoadZip, WrongPasswordLoadsNothing)
{
    // Most wrong passwords fail the check byte (-108); the rare one that passes it
    // fails the crc (-109). Either way nothing is held.
    for (const char* name : {"secret.xml", "secret.raw"}) {
        // Near misses are included: one is the right password without its last character, another
        // differs just in the case of the first letter.
        for (const char* password : {"wrong", "application-id-12", "Application-id-123", "x"}) {
            KCResource entry = Entry("data/pack.zip", name, password);
            const int32_t result = LoadResourceData(paths, entry);
            EXPECT_TRUE(result == kLoadOpenFailed || result == kLoadReadFailed)
                << name << " " << password;
            ExpectNoData(entry);
        }
    }
}

// An empty name is a success that loads nothing, so kLoadOk alone does not prove that the entry
// has bytes.
TEST_F(LoadZip, EmptyNameLoadsNothing)
{
    KCResource entry = Entry("data/pack.zip", "");
    EXPECT_EQ(LoadResourceData(paths, entry), kLoadOk);
    ExpectNoData(entry);
}

// --- freeing ---------------------------------------------------------------------

TEST_F(LoadData, FreeResourceBufferOnlyFreesRawBytes)
{
    test::WriteFile(temp / "data/group/a.xml", "<a/>");
    KCResource entry = Entry("data/group", "a.xml");
    ASSERT_EQ(LoadResourceData(paths, entry), kLoadOk);
    FreeResourceBuffer(entry);
    ExpectNoData(entry);

    // The entry has no bytes but a kind and a size, so a free that reset the fields regardless of
    // kind would be noticed.
    KCResource texture;
    texture.kind = KCResourceKind::Texture;
    texture.size = 7;
    FreeResourceBuffer(texture);
    EXPECT_EQ(texture.kind, KCResourceKind::Texture);
    EXPECT_EQ(texture.size, 7);
}

} // namespace
} // namespace KAV
