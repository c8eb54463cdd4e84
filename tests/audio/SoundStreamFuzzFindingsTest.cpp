// Ogg data the fuzzer found that once broke the stream, opened as the repository would open
// it: each file in data/fuzz/ogg is refused whole and streamed; the others have tests of
// their own.

#include "engine/audio/KCSoundStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define KAV_LSAN_SCOPE 1
#endif

namespace KAV {
namespace {

// libvorbisfile 1.3.7 does not free its list of serial numbers when the headers after the
// first page are broken, and no caller can. Only the allocations of this one open go
// unchecked for leaks; the other sound tests keep the whole check.
int OpenIgnoringTheDecodersOwnLeak(KCSoundStream& stream, const std::vector<uint8_t>& bytes,
                                   bool whole)
{
#ifdef KAV_LSAN_SCOPE
    __lsan::ScopedDisabler ignoreTheLibrarysList;
#endif
    return stream.Open(bytes.data(), bytes.size(), 2, whole);
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

TEST(SoundStreamFuzzFindings, AreRefusedWholeAndStreamed)
{
    int seen = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(KAV_TEST_DATA_DIR) + "/fuzz/ogg")) {
        const std::vector<uint8_t> bytes = ReadBytes(file.path());
        for (const bool whole : {true, false}) {
            KCSoundStream stream;
            EXPECT_EQ(OpenIgnoringTheDecodersOwnLeak(stream, bytes, whole), -112)
                << file.path() << " whole " << whole;
            EXPECT_EQ(stream.FillBuffer(0), 0) << file.path();
        }
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

// The length in the last page's header is a lie of 536 million frames in 2.7 KB: decoding it
// whole once made a buffer of 2 GB. The buffer now holds at most what the bytes could fill
// (4096 frames of four bytes per byte), and decoding gives what is really there.
TEST(SoundStreamFuzzFindings, LengthClaimedBeyondTheDataDoesNotSizeTheBuffer)
{
    const std::vector<uint8_t> bytes = ReadBytes(std::string(KAV_TEST_DATA_DIR) +
                                                 "/fuzz/ogg-length-claims-536-million-frames.ogg");
    ASSERT_FALSE(bytes.empty());
    KCSoundStream stream;
    ASSERT_EQ(stream.Open(bytes.data(), bytes.size(), 1, true), 1);
    EXPECT_GT(stream.TotalSeconds(), 10000.0f); // the claim itself still reads as it stands
    EXPECT_LE(static_cast<size_t>(stream.ChunkSize()), bytes.size() * 4096 * 4);
    EXPECT_EQ(stream.FillBuffer(0), 0);
}

} // namespace
} // namespace KAV
