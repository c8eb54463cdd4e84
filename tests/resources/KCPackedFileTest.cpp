/*
 * Writes plain, packed and damaged files to a temporary folder and reads them back through
 * KCPackedFile. Most reads go through one helper, which opens the file, sizes a buffer from what
 * the file announces and looks for writes past that size. The remaining tests use the object
 * directly to cover headers that are cut short, repeated opening and closing, and reads refused
 * for a bad buffer or a closed file.
 */
#include "engine/resources/KCPackedFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace KAV {
namespace {

using test::Bytes;
using test::BytesOf;
using test::TempFolder;

// Fills the buffer with the letters 'a' to 'm' in a cycle of 13: index 0 gives 'a', index 1 gives
// 'h' (7), index 2 gives 'b' (14 % 13 = 1). The result is the same on each call, so tests can
// compare against it.
Bytes Pattern(size_t size)
{
    Bytes data(size);
    for (size_t i = 0; i < size; ++i) {
        data[i] = static_cast<uint8_t>((i * 7) % 13 + 'a');
    }
    return data;
}

class PackedFile : public ::testing::Test {
protected:
    // Reads the file into a buffer of DataSize() bytes followed by guard bytes and
    // checks that the guard survived, whatever the outcome.
    bool ReadGuarded(const Bytes& content, Bytes& data)
    {
        test::WriteFile(temp / "f", content);
        KCPackedFile file;
        if (!file.Open(temp / "f")) {
            ADD_FAILURE() << "open failed";
            return false;
        }
        constexpr size_t kGuard = 64;
        // The read is told the announced size without the guard. 0xEE is none of the letters
        // Pattern() produces, so an overrun with such data changes the guard.
        Bytes buffer(file.DataSize() + kGuard, 0xEE);
        const bool ok = file.Read(buffer.data(), file.DataSize());
        EXPECT_TRUE(std::all_of(buffer.end() - kGuard, buffer.end(), [](uint8_t b) {
            return b == 0xEE;
        })) << "written past the announced size";
        // Copied on failure too, so the caller may then receive filler or partly written bytes;
        // the return value tells whether they count.
        data.assign(buffer.begin(), buffer.end() - kGuard);
        return ok;
    }

    TempFolder temp;
};

TEST_F(PackedFile, PlainFileReadUnchanged)
{
    // "kav" stops short of the packed mark "kavlzo" and "kavlzx1234567" differs from it in the
    // sixth letter, so both are plain data, as is an empty file.
    for (const Bytes& content :
         {BytesOf("<a/>"), BytesOf("kav"), BytesOf("kavlzx1234567"), Bytes{}}) {
        Bytes data;
        EXPECT_TRUE(ReadGuarded(content, data));
        EXPECT_EQ(data, content);
    }
}

TEST_F(PackedFile, PackedFileUnpacks)
{
    for (size_t size : {size_t{0}, size_t{1}, size_t{5000}}) {
        const Bytes original = Pattern(size);
        Bytes data;
        EXPECT_TRUE(ReadGuarded(test::PackedFile(original), data)) << size;
        EXPECT_EQ(data, original);
    }
}

TEST_F(PackedFile, BlockOfAnotherLengthFailsWithinTheBuffer)
{
    // The block holds exactly 3000 bytes once unpacked. The cases change either the size announced
    // in front of it or the block itself, and both kinds of mismatch must fail.
    const Bytes original = Pattern(3000);
    const Bytes block = test::LzoBlock(original);
    Bytes truncated = block;
    truncated.resize(block.size() - 5);
    Bytes trailing = block;
    trailing.push_back(0);

    const struct {
        const char* what;
        Bytes content;
    } cases[] = {
        {"unpacks to more", test::PackedFile(1000, block)},
        {"unpacks to fewer", test::PackedFile(4000, block)},
        {"truncated block", test::PackedFile(3000, truncated)},
        {"bytes after the block", test::PackedFile(3000, trailing)},
        {"no block", test::PackedFile(3000, {})},
        {"noise", test::PackedFile(3000, Pattern(200))},
    };
    for (const auto& c : cases) {
        Bytes data;
        EXPECT_FALSE(ReadGuarded(c.content, data)) << c.what;
    }
}

TEST_F(PackedFile, IncompleteHeaderDoesNotOpen)
{
    // Both contents carry the full mark, so they are not taken as plain files, but zero or three
    // bytes are too few for the size that follows it.
    for (const Bytes& content : {BytesOf("kavlzo"), BytesOf("kavlzo\x01\x02\x03")}) {
        test::WriteFile(temp / "f", content);
        KCPackedFile file;
        EXPECT_FALSE(file.Open(temp / "f"));
        EXPECT_FALSE(file.IsOpen());
    }
    KCPackedFile file;
    EXPECT_FALSE(file.Open(temp / "missing"));
    EXPECT_FALSE(file.Open(temp.Path()));
}

TEST_F(PackedFile, SizesAndStates)
{
    test::WriteFile(temp / "f", test::PackedFile(Pattern(100)));
    KCPackedFile file;
    ASSERT_TRUE(file.Open(temp / "f"));
    EXPECT_TRUE(file.IsPacked());
    EXPECT_EQ(file.DataSize(), 100u);
    EXPECT_GT(file.FileSize(), 10u);
    EXPECT_FALSE(file.Open(temp / "f")) << "a second open while one is open";

    // One byte less than the 100 announced is refused outright, as is a null buffer of the right
    // size.
    Bytes small(99);
    EXPECT_FALSE(file.Read(small.data(), small.size()));
    EXPECT_FALSE(file.Read(nullptr, 100));

    // Closing twice is allowed, and a closed file refuses reads even into a buffer that is large
    // enough.
    file.Close();
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    Bytes buffer(100);
    EXPECT_FALSE(file.Read(buffer.data(), buffer.size()));
}

} // namespace
} // namespace KAV
