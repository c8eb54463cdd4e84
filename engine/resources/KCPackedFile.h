#pragma once
// Reads a data file that may be stored in the kavlzo form: the six bytes
// "kavlzo", the unpacked size (unsigned 32-bit, little-endian) and one LZO1X
// block. Any other file is read unchanged, so callers need not know which form
// a file has.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace KAV {

class KCPackedFile {
public:
    KCPackedFile() = default;
    KCPackedFile(const KCPackedFile&) = delete;
    KCPackedFile& operator=(const KCPackedFile&) = delete;

    // Opens the file and reads its header. Fails when a file is already open, the
    // file cannot be opened, or a packed header is incomplete.
    [[nodiscard]] bool Open(const std::string& path);

    // Reads the whole data (unpacking a packed file) into buffer[0, DataSize()).
    // Never writes past DataSize() bytes. Fails when the buffer is smaller than
    // DataSize(), the data is above kMaxResourceDataSize, fewer bytes arrive, or
    // the block does not unpack to exactly the announced size.
    [[nodiscard]] bool Read(uint8_t* buffer, uint64_t capacity);

    void CloseFile();
    void Close(); // the same as CloseFile; safe to call again

    [[nodiscard]] bool IsOpen() const { return file_ != nullptr; }
    [[nodiscard]] bool IsPacked() const { return packed_; }
    // The size of the open file on disk.
    [[nodiscard]] uint64_t FileSize() const { return fileSize_; }
    // The number of bytes Read delivers: the unpacked size of a packed file, else
    // the file size.
    [[nodiscard]] uint64_t DataSize() const { return dataSize_; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    [[nodiscard]] bool ReadPlain(uint8_t* buffer);
    [[nodiscard]] bool ReadPacked(uint8_t* buffer);

    std::unique_ptr<std::FILE, FileCloser> file_;
    bool packed_ = false;
    uint64_t fileSize_ = 0;
    uint64_t dataSize_ = 0;
};

} // namespace KAV
