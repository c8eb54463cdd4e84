/*
 * Walks a buffer page by page from its first byte and rewrites the checksum of each page in place.
 * PageLength measures a page from its segment table, and OggCrc sums its bytes while the checksum
 * field holds zeros. The walk ends at the first position where no complete page starts, so the
 * bytes from there on stay as they were.
 */
#include "fuzz/support/OggPages.h"

#include <array>
#include <cstring>

namespace KAV::fuzz {

namespace {

constexpr size_t kHeaderSize = 27;       // up to and with the segment count
constexpr size_t kChecksumOffset = 22;

// Ogg's own CRC-32: polynomial 0x04C11DB7, not reflected, no final inversion.
uint32_t OggCrc(const uint8_t* bytes, size_t count)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> made{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            made[i] = r;
        }
        return made;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < count; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ bytes[i]) & 0xFFu];
    return crc;
}

// The length of the page at `start`, or 0 when no complete page starts there.
size_t PageLength(const std::vector<uint8_t>& bytes, size_t start)
{
    // The caller keeps start below the size, so the subtraction cannot wrap. The length is tested
    // first, because the other tests read inside the header.
    if (bytes.size() - start < kHeaderSize || std::memcmp(&bytes[start], "OggS", 4) != 0 || bytes[start + 4] != 0)
        return 0;
    const size_t segments = bytes[start + 26];
    if (bytes.size() - start < kHeaderSize + segments)
        return 0;
    // The segment table's bytes add up to the body: two segments of 255 and 10 give 27 + 2 + 265 =
    // 294.
    size_t length = kHeaderSize + segments;
    for (size_t i = 0; i < segments; ++i)
        length += bytes[start + kHeaderSize + i];
    return bytes.size() - start < length ? 0 : length;
}

} // namespace

void FixOggPageChecksums(std::vector<uint8_t>& bytes)
{
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t length = PageLength(bytes, start);
        if (length == 0)
            return;
        uint8_t* page = &bytes[start];
        std::memset(page + kChecksumOffset, 0, 4);
        const uint32_t crc = OggCrc(page, length);
        // Lowest byte first: 0x11223344 is stored as 44 33 22 11.
        for (int i = 0; i < 4; ++i)
            page[kChecksumOffset + i] = static_cast<uint8_t>(crc >> (8 * i));
        start += length;
    }
}

} // namespace KAV::fuzz
