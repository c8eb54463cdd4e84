#include "engine/render/KCImageDecoder.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <memory>

namespace KAV {

namespace {

struct KS_STB_PIXELS_DELETER {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
using StbPixels = std::unique_ptr<stbi_uc, KS_STB_PIXELS_DELETER>;

bool WithinLimits(int width, int height, size_t fileSize)
{
    if (width <= 0 || height <= 0)
        return false;
    if (width > kMaxImageSide || height > kMaxImageSide)
        return false;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    return pixels <= kMaxImagePixels && pixels / kMaxImagePixelsPerFileByte <= fileSize;
}

// stb takes the length as an int.
bool UsableLength(const uint8_t* bytes, size_t size)
{
    return bytes != nullptr && size > 0 && size <= static_cast<size_t>(INT_MAX);
}

// Only regular files: reading a folder through a stream throws instead of failing.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || error)
        return false;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > static_cast<std::uintmax_t>(INT_MAX))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.resize(static_cast<size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    return static_cast<std::uintmax_t>(file.gcount()) == size;
}

// Grey, grey and alpha, and RGB pixels to RGBA, as stb's own converter widens them (grey
// into all three colours, opaque where the file has no alpha).
void WidenToRgba(const stbi_uc* pixels, int channels, size_t pixelCount, std::vector<uint8_t>& rgba)
{
    rgba.resize(pixelCount * 4);
    for (size_t i = 0; i < pixelCount; ++i) {
        const stbi_uc* in = pixels + i * static_cast<size_t>(channels);
        uint8_t* to = &rgba[i * 4];
        const bool colour = channels >= 3;
        to[0] = in[0];
        to[1] = colour ? in[1] : in[0];
        to[2] = colour ? in[2] : in[0];
        to[3] = channels == 2 ? in[1] : channels == 4 ? in[3] : 255;
    }
}

// --- JPEG Huffman tables ------------------------------------------------------------------
// stb_image (2.27, the system's) trusts a JPEG's Huffman tables in two ways that damaged
// files break: it builds a table from the sixteen code counts of its DHT segment without
// checking that they add up to at most 256 codes (a larger sum writes past the table), and
// it decodes a scan with whatever table slot the scan names, defined or not (an undefined
// one sends its symbol lookup outside the table). No valid file does either, so such a JPEG
// is refused before stb reads it. The walk finds every segment stb would read: it skips a
// segment by its length, and elsewhere (entropy-coded data, junk) looks for the next 0xFF.

constexpr size_t kJpegHuffmanCodesMax = 256;
constexpr int kJpegHuffmanSlots = 4; // per class; stb refuses a segment or scan naming more

// What the walk knows so far: the table slots defined, and whether the frame is progressive
// (whose scans use the DC or the AC tables, not both).
struct KS_JPEG_WALK {
    bool defined[2][kJpegHuffmanSlots] = {}; // [0] DC, [1] AC
    bool progressive = false;
};

// Byte `at`, or 0 past the end, as stb reads it.
uint8_t ByteAt(const uint8_t* bytes, size_t size, size_t at)
{
    return at < size ? bytes[at] : 0;
}

// The tables of one DHT segment whose payload (after the length field) starts at `at` and
// holds `length` bytes. False when a table counts more codes than a table can hold.
bool ReadJpegHuffmanSegment(const uint8_t* bytes, size_t size, size_t at, long length,
                            KS_JPEG_WALK& walk)
{
    while (length > 0) {
        const uint8_t slot = ByteAt(bytes, size, at);
        size_t codes = 0;
        for (size_t i = 1; i <= 16; ++i)
            codes += ByteAt(bytes, size, at + i);
        if (codes > kJpegHuffmanCodesMax)
            return false;
        if ((slot >> 4) <= 1 && (slot & 15) < kJpegHuffmanSlots)
            walk.defined[slot >> 4][slot & 15] = true;
        at += 17 + codes;
        length -= static_cast<long>(17 + codes);
    }
    return true;
}

// The SOS segment whose payload starts at `at`: false when a component of the scan is to be
// decoded with a table slot that holds no table yet.
bool JpegScanTablesDefined(const uint8_t* bytes, size_t size, size_t at, const KS_JPEG_WALK& walk)
{
    const size_t components = ByteAt(bytes, size, at);
    const uint8_t spectralStart = ByteAt(bytes, size, at + 1 + 2 * components);
    const uint8_t approximationHigh = ByteAt(bytes, size, at + 3 + 2 * components) >> 4;
    const bool usesDc = !walk.progressive || (spectralStart == 0 && approximationHigh == 0);
    const bool usesAc = !walk.progressive || spectralStart > 0;
    for (size_t i = 0; i < components; ++i) {
        const uint8_t slots = ByteAt(bytes, size, at + 2 + 2 * i);
        const int dc = slots >> 4, ac = slots & 15;
        if (dc >= kJpegHuffmanSlots || ac >= kJpegHuffmanSlots)
            continue; // stb refuses the scan
        if ((usesDc && !walk.defined[0][dc]) || (usesAc && !walk.defined[1][ac]))
            return false;
    }
    return true;
}

bool IsStandaloneJpegMarker(uint8_t marker)
{
    return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// stb takes a file for a JPEG when it starts with 0xFF, any more 0xFF fill bytes, and 0xD8.
bool StartsLikeJpeg(const uint8_t* bytes, size_t size, size_t& afterStart)
{
    if (size == 0 || bytes[0] != 0xFF)
        return false;
    size_t at = 1;
    while (at < size && bytes[at] == 0xFF)
        ++at;
    afterStart = at + 1;
    return at < size && bytes[at] == 0xD8;
}

bool JpegHuffmanTablesAreSound(const uint8_t* bytes, size_t size)
{
    size_t at = 0;
    if (!StartsLikeJpeg(bytes, size, at))
        return true;
    KS_JPEG_WALK walk;
    while (at < size) {
        if (bytes[at] != 0xFF) {
            ++at;
            continue;
        }
        while (at < size && bytes[at] == 0xFF)
            ++at; // fill bytes
        if (at >= size)
            break;
        const uint8_t marker = bytes[at++];
        if (marker == 0xD9)
            break; // the end of the image: stb reads no further
        if (IsStandaloneJpegMarker(marker))
            continue;
        const long length = (ByteAt(bytes, size, at) << 8) | ByteAt(bytes, size, at + 1);
        if (marker == 0xC2)
            walk.progressive = true;
        if (marker == 0xC4 && !ReadJpegHuffmanSegment(bytes, size, at + 2, length - 2, walk))
            return false;
        if (marker == 0xDA && !JpegScanTablesDefined(bytes, size, at + 2, walk))
            return false;
        at += static_cast<size_t>(std::max(length, 2L));
    }
    return true;
}

// --- PNG data chunks ----------------------------------------------------------------------
// stb_image gathers the IDAT chunks of a PNG in one buffer that it grows to each chunk's
// announced length before reading the chunk, so a 100-byte file announcing a chunk of 2 GB
// has it allocate 2 GB. A chunk longer than the rest of the file fails to read anyway; such
// a file is refused before stb sees it.

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t BigEndian32(const uint8_t* bytes)
{
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
           bytes[3];
}

bool PngDataChunksFit(const uint8_t* bytes, size_t size)
{
    if (size < sizeof kPngSignature ||
        !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes))
        return true; // no PNG
    size_t at = sizeof kPngSignature;
    while (size - at >= 8) { // length and type
        const uint32_t length = BigEndian32(bytes + at);
        const uint8_t* type = bytes + at + 4;
        const size_t rest = size - at - 8;
        if (std::equal(type, type + 4, "IDAT") && length > rest)
            return false;
        if (std::equal(type, type + 4, "IEND") || length > rest)
            break;                                             // stb reads no further
        at += 8 + length + std::min<size_t>(4, rest - length); // the CRC, when it is there
    }
    return true;
}

// Checks for damage that the decoding library would not survive.
bool SafeForDecoder(const uint8_t* bytes, size_t size)
{
    return JpegHuffmanTablesAreSound(bytes, size) && PngDataChunksFit(bytes, size);
}

} // namespace

bool ReadImageInfo(const uint8_t* bytes, size_t size, int& width, int& height)
{
    if (!UsableLength(bytes, size) || !SafeForDecoder(bytes, size))
        return false;
    int w = 0, h = 0, channels = 0;
    if (stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels) == 0)
        return false;
    if (!WithinLimits(w, h, size))
        return false;
    width = w;
    height = h;
    return true;
}

bool DecodeImageMemory(const uint8_t* bytes, size_t size, KS_DECODED_IMAGE& out)
{
    out = KS_DECODED_IMAGE{};
    int width = 0, height = 0;
    // Checking the header first keeps a hostile size from reaching the allocator.
    if (!ReadImageInfo(bytes, size, width, height))
        return false;

    // Decoded in the file's own channels and widened here: stb_image 2.27 widens a 16-bit
    // PNM with its 8-bit converter and then reads the result as 16-bit, past its end.
    int channels = 0;
    StbPixels pixels(
        stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 0));
    if (!pixels || !WithinLimits(width, height, size) || channels < 1 || channels > 4)
        return false;

    out.width = width;
    out.height = height;
    WidenToRgba(pixels.get(), channels, static_cast<size_t>(width) * static_cast<size_t>(height),
                out.rgba);
    return true;
}

bool DecodeImageFile(const std::string& path, KS_DECODED_IMAGE& out)
{
    out = KS_DECODED_IMAGE{};
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    return DecodeImageMemory(bytes.data(), bytes.size(), out);
}

} // namespace KAV
