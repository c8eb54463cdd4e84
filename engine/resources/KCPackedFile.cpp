/*
 * Loads a file whole, unpacking it when it begins with the kavlzo magic. Open measures the file,
 * picks the form and records both sizes; the caller then provides DataSize() bytes and Read takes
 * the plain or the packed route. Each route seeks to its own start, so Read can be repeated until
 * CloseFile.
 */
#include "engine/resources/KCPackedFile.h"

#include "engine/resources/FileSystem.h"
#include "engine/resources/KCResource.h"

#include <lzo/lzo1x.h>

#include <array>
#include <vector>

namespace KAV {

namespace {

constexpr std::array<char, 6> kMagic = {'k', 'a', 'v', 'l', 'z', 'o'};
constexpr long kHeaderSize = 10; // magic + unpacked size

bool LzoReady()
{
    // The static runs lzo_init once, on first use, and keeps its outcome for later calls.
    static const bool ready = (lzo_init() == LZO_E_OK);
    return ready;
}

// The most an LZO1X-1 block of `unpacked` bytes can take; a longer block cannot
// be a valid one and is not read into memory.
uint64_t LargestBlockFor(uint64_t unpacked)
{
    // For 1600 unpacked bytes the limit is 1600 + 100 + 67 = 1767.
    return unpacked + unpacked / 16 + 64 + 3;
}

bool SeekTo(std::FILE* file, long offset)
{
    return std::fseek(file, offset, SEEK_SET) == 0;
}

bool MeasureFile(std::FILE* file, uint64_t& size)
{
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return false;
    }
    const long end = std::ftell(file);
    if (end < 0) {
        return false;
    }
    size = static_cast<uint64_t>(end);
    // Back to the start, where Open goes on to read the magic.
    return SeekTo(file, 0);
}

uint32_t LittleEndian32(const unsigned char bytes[4])
{
    // Shifts give the same number on any host byte order; widening first keeps the top byte out of
    // the sign bit.
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

} // namespace

bool KCPackedFile::Open(const std::string& path)
{
    // Some systems let a folder be opened for reading, so it is refused beforehand.
    if (file_ || IsDirectory(path)) {
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    uint64_t fileSize = 0;
    if (!file || !MeasureFile(file.get(), fileSize)) {
        return false;
    }

    // A file of fewer than six bytes fails the count and is treated as plain.
    std::array<char, kMagic.size()> magic{};
    const bool isPacked =
        std::fread(magic.data(), 1, magic.size(), file.get()) == magic.size() && magic == kMagic;
    uint64_t dataSize = fileSize;
    if (isPacked) {
        unsigned char sizeField[4];
        if (std::fread(sizeField, 1, sizeof sizeField, file.get()) != sizeof sizeField ||
            !LzoReady()) {
            return false;
        }
        dataSize = LittleEndian32(sizeField);
    }

    // Members change only after every check has passed, so a failed Open leaves the object as it
    // was.
    file_ = std::move(file);
    packed_ = isPacked;
    fileSize_ = fileSize;
    dataSize_ = dataSize;
    return true;
}

bool KCPackedFile::Read(uint8_t* buffer, uint64_t capacity)
{
    if (!file_ || buffer == nullptr || capacity < dataSize_ || dataSize_ > kMaxResourceDataSize) {
        return false;
    }
    return packed_ ? ReadPacked(buffer) : ReadPlain(buffer);
}

bool KCPackedFile::ReadPlain(uint8_t* buffer)
{
    if (!SeekTo(file_.get(), 0)) {
        return false;
    }
    return std::fread(buffer, 1, dataSize_, file_.get()) == dataSize_;
}

bool KCPackedFile::ReadPacked(uint8_t* buffer)
{
    // The packed flag is set only after all ten header bytes were read, so what remains is the
    // block.
    const uint64_t blockSize = fileSize_ - kHeaderSize;
    if (blockSize > LargestBlockFor(dataSize_) || !SeekTo(file_.get(), kHeaderSize)) {
        return false;
    }
    std::vector<unsigned char> block(blockSize);
    if (std::fread(block.data(), 1, block.size(), file_.get()) != block.size()) {
        return false;
    }

    // The safe decoder checks every read and write against the two lengths, so a
    // damaged or lying block ends in an error code, not in memory past the buffer.
    lzo_uint unpacked = dataSize_;
    const int result =
        lzo1x_decompress_safe(block.data(), block.size(), buffer, &unpacked, nullptr);
    // A block can decode without error yet come out short, so the length is checked too.
    return result == LZO_E_OK && unpacked == dataSize_;
}

void KCPackedFile::CloseFile()
{
    file_.reset();
    packed_ = false;
    fileSize_ = 0;
    dataSize_ = 0;
}

void KCPackedFile::Close()
{
    CloseFile();
}

} // namespace KAV
