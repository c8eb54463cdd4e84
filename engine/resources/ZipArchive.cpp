/*
 * Reads zip archives through minizip and delivers one entry whole into the caller's buffer. The
 * calls build on each other: Open, LocateEntry, OpenEntry, ReadEntry. LocateEntry leaves the
 * library's cursor on the entry and its directory data in entry_, which the later steps rely on.
 * The library unpacks and checks plain entries; encrypted ones come raw, are decrypted with the
 * running keys_, unpacked by BoundedDecoder and compared with the directory's crc.
 */
#include "engine/resources/ZipArchive.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <climits>

namespace KAV {

namespace {

constexpr uint32_t kDataDescriptorFlag =
    8; // the crc follows the data; the check byte is the time's
constexpr int kStored = 0;
constexpr int kDeflated = Z_DEFLATED;
constexpr size_t kEncryptionHeaderSize = 12;
constexpr size_t kChunkSize = 64 * 1024;

// --- traditional PKWARE decryption ------------------------------------------------

uint32_t CrcStep(uint32_t crc, uint8_t byte)
{
    static const z_crc_t* table = get_crc_table();
    // One table step of CRC-32 without the inversion before and after that crc32() adds; the
    // cipher needs the bare step.
    return static_cast<uint32_t>(table[(crc ^ byte) & 0xFFu]) ^ (crc >> 8);
}

// Each key feeds the next, so the three updates must keep this order. The multiplication wraps
// modulo 2^32 by design.
void UpdateKeys(std::array<uint32_t, 3>& keys, uint8_t plain)
{
    keys[0] = CrcStep(keys[0], plain);
    keys[1] = (keys[1] + (keys[0] & 0xFFu)) * 134775813u + 1u;
    keys[2] = CrcStep(keys[2], static_cast<uint8_t>(keys[1] >> 24));
}

std::array<uint32_t, 3> KeysForPassword(const std::string& password)
{
    std::array<uint32_t, 3> keys = {305419896u, 591751049u, 878082192u};
    for (char c : password) {
        UpdateKeys(keys, static_cast<uint8_t>(c));
    }
    return keys;
}

void Decrypt(std::array<uint32_t, 3>& keys, uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // The mask keeps the product within 32 bits: at most 65535 * 65534 = 4294770690.
        const uint32_t temp = (keys[2] | 2u) & 0xFFFFu;
        bytes[i] = static_cast<uint8_t>(bytes[i] ^ ((temp * (temp ^ 1u)) >> 8));
        // The keys advance with the decrypted byte, hence after the XOR. Every byte therefore
        // depends on all before it, and none may be skipped or decrypted twice.
        UpdateKeys(keys, bytes[i]);
    }
}

// --- decoding into a bounded buffer -----------------------------------------------

// Unpacks (or copies) decrypted chunks into buffer[0, size); refuses anything
// that would go past it.
class BoundedDecoder {
public:
    BoundedDecoder(int method, uint8_t* buffer, uint64_t size)
        : method_(method), buffer_(buffer), size_(size)
    {
        // Negative window bits select raw deflate, since zip entries carry no zlib header. Any
        // other method leaves ready_ false, and Feed then refuses all data.
        ready_ = method_ == kStored ||
                 (method_ == kDeflated && inflateInit2(&stream_, -MAX_WBITS) == Z_OK);
    }
    ~BoundedDecoder()
    {
        if (method_ == kDeflated && ready_) {
            inflateEnd(&stream_);
        }
    }
    BoundedDecoder(const BoundedDecoder&) = delete;
    BoundedDecoder& operator=(const BoundedDecoder&) = delete;

    [[nodiscard]] bool Feed(uint8_t* chunk, size_t count)
    {
        if (!ready_ || failed_) {
            return false;
        }
        if (method_ == kStored) {
            // done_ never exceeds size_, so the subtraction cannot wrap. With size_ 10 and done_
            // 8, a chunk of 3 is refused before anything is copied.
            failed_ = count > size_ - done_;
            if (!failed_) {
                std::copy_n(chunk, count, buffer_ + done_);
                done_ += count;
            }
            return !failed_;
        }
        return Inflate(chunk, count);
    }

    // All bytes arrived, and a deflated stream reached its end.
    [[nodiscard]] bool Complete() const
    {
        // The end mark counts as well as the size: a deflated stream cut off after its last data
        // byte would otherwise look whole.
        return ready_ && !failed_ && done_ == size_ && (method_ == kStored || ended_);
    }

private:
    bool Inflate(uint8_t* chunk, size_t count)
    {
        stream_.next_in = chunk;
        stream_.avail_in = static_cast<uInt>(count);
        while (stream_.avail_in > 0 && !ended_) {
            const uint64_t room = size_ - done_;
            stream_.next_out = buffer_ + done_;
            stream_.avail_out = static_cast<uInt>(std::min<uint64_t>(room, UINT_MAX));
            // With the buffer full, inflate can still consume the end mark and report
            // Z_STREAM_END. If it has more output to place it gets stuck and returns Z_BUF_ERROR,
            // which fails the entry.
            const int result = inflate(&stream_, Z_NO_FLUSH);
            // The space offered minus the space left is what this call wrote: 1000 offered and 300
            // left adds 700.
            done_ += std::min<uint64_t>(room, UINT_MAX) - stream_.avail_out;
            ended_ = result == Z_STREAM_END;
            if (result != Z_OK && !ended_) {
                failed_ = true; // damaged data, or more bytes than the buffer holds
                return false;
            }
        }
        return true;
    }

    int method_;
    uint8_t* buffer_;
    uint64_t size_;
    uint64_t done_ = 0;
    z_stream stream_{};
    bool ready_ = false;
    bool ended_ = false;
    bool failed_ = false;
};

} // namespace

void ZipArchive::ArchiveCloser::operator()(void* archive) const
{
    unzClose(static_cast<unzFile>(archive));
}

void ListZipEntries(const std::string& path, std::vector<std::string>& list)
{
    ZipArchive archive;
    if (archive.Open(path)) {
        archive.AppendEntryNames(list);
    }
}

bool ZipArchive::Open(const std::string& path)
{
    Close();
    archive_.reset(unzOpen(path.c_str()));
    return IsOpen();
}

template <typename Visit>
void ZipArchive::WalkEntries(Visit&& visit)
{
    if (!IsOpen()) {
        return;
    }
    unzFile archive = archive_.get();
    EntryInfo entry;
    // The end of the list and a read error both end the walk, so the caller cannot tell them
    // apart.
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK;
         status = unzGoToNextFile(archive)) {
        unz_file_info info{};
        // The first query fetches only the numbers, among them the name's length; the second fills
        // a string of exactly that length, which needs no terminator from the library.
        if (unzGetCurrentFileInfo(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            return;
        }
        entry.name.assign(info.size_filename, '\0');
        if (!entry.name.empty() && unzGetCurrentFileInfo(archive, &info, entry.name.data(),
                                                         static_cast<uLong>(entry.name.size()),
                                                         nullptr, 0, nullptr, 0) != UNZ_OK) {
            return;
        }
        entry.size = info.uncompressed_size;
        entry.crc = static_cast<uint32_t>(info.crc);
        entry.flags = static_cast<uint32_t>(info.flag);
        entry.dosDate = static_cast<uint32_t>(info.dosDate);
        entry.method = static_cast<int>(info.compression_method);
        // Stopping before the next step leaves the library's cursor on the visited entry, which is
        // the one OpenEntry then opens.
        if (!visit(entry)) {
            return;
        }
    }
}

void ZipArchive::AppendEntryNames(std::vector<std::string>& list)
{
    WalkEntries([&list](const EntryInfo& entry) {
        list.push_back(entry.name);
        return true;
    });
}

bool ZipArchive::LocateEntry(const std::string& name)
{
    // An entry still open must be closed before the cursor moves; OpenEntry also refuses while one
    // is open.
    CloseEntry();
    bool found = false;
    WalkEntries([&](const EntryInfo& entry) {
        found = entry.name == name;
        if (found) {
            // Copied only on a match: after a failed search entry_ still describes the earlier
            // entry.
            entry_ = entry;
        }
        return !found;
    });
    return found;
}

bool ZipArchive::OpenEntry(const std::string& password)
{
    if (!IsOpen() || entryOpen_) {
        return false;
    }
    if (IsEncrypted()) {
        entryOpen_ = !password.empty() && OpenEncryptedEntry(password);
    } else {
        entryOpen_ = unzOpenCurrentFile(archive_.get()) == UNZ_OK;
    }
    return entryOpen_;
}

bool ZipArchive::OpenEncryptedEntry(const std::string& password)
{
    // The method reported by the raw open is not reliable; the directory's is.
    const bool supported = entry_.method == kStored || entry_.method == kDeflated;
    // The last argument asks for raw bytes, still packed and encrypted, because decryption has to
    // come before unpacking.
    if (!supported || unzOpenCurrentFile2(archive_.get(), nullptr, nullptr, 1) != UNZ_OK) {
        return false;
    }
    uint8_t header[kEncryptionHeaderSize];
    keys_ = KeysForPassword(password);
    const bool headerRead =
        unzReadCurrentFile(archive_.get(), header, sizeof header) == sizeof header;
    if (headerRead) {
        // All 12 bytes are decrypted although only the last is looked at: this brings keys_ to the
        // state in which the entry's data begins.
        Decrypt(keys_, header, sizeof header);
    }
    // The last header byte repeats the top byte of the crc (of the time when the
    // crc follows the data): the quick test for a wrong password.
    const uint32_t check =
        (entry_.flags & kDataDescriptorFlag) != 0 ? (entry_.dosDate >> 8) : (entry_.crc >> 24);
    // The cast keeps one byte: a crc of 0x1A2B3C4D gives 0x1A, a dosDate of 0x5A8F7B20 gives 0x7B.
    if (!headerRead || header[kEncryptionHeaderSize - 1] != static_cast<uint8_t>(check)) {
        // Closed here because entryOpen_ stays false after a failure, so CloseEntry would not do
        // it.
        unzCloseCurrentFile(archive_.get());
        return false;
    }
    return true;
}

bool ZipArchive::ReadEntry(uint8_t* buffer, uint64_t size)
{
    if (!entryOpen_) {
        return false;
    }
    const bool read =
        IsEncrypted() ? ReadEncryptedEntry(buffer, size) : ReadPlainEntry(buffer, size);
    // The entry is closed below even after a failed read; reading again takes a new OpenEntry.
    entryOpen_ = false;
    // For a plain entry closing also checks the crc, once the whole entry was read.
    const bool closed = unzCloseCurrentFile(archive_.get()) == UNZ_OK;
    return read && closed;
}

bool ZipArchive::ReadPlainEntry(uint8_t* buffer, uint64_t size)
{
    uint64_t done = 0;
    while (done < size) {
        // The library returns the count as an int, so one request must not exceed INT_MAX.
        const uint64_t chunk = std::min<uint64_t>(size - done, INT_MAX);
        const int got =
            unzReadCurrentFile(archive_.get(), buffer + done, static_cast<unsigned>(chunk));
        // Zero means that the entry ended before `size` bytes arrived, which is a failure like a
        // negative error code.
        if (got <= 0) {
            return false;
        }
        done += static_cast<uint64_t>(got);
    }
    return true;
}

bool ZipArchive::ReadEncryptedEntry(uint8_t* buffer, uint64_t size)
{
    BoundedDecoder decoder(entry_.method, buffer, size);
    std::vector<uint8_t> chunk(kChunkSize);
    // Runs until the raw data ends, not until the buffer is full, so surplus stored bytes reach
    // the decoder and are refused.
    for (;;) {
        const int got =
            unzReadCurrentFile(archive_.get(), chunk.data(), static_cast<unsigned>(chunk.size()));
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        // Decrypts in place and in reading order; keys_ carries the cipher's state from one chunk
        // to the next.
        Decrypt(keys_, chunk.data(), static_cast<size_t>(got));
        if (!decoder.Feed(chunk.data(), static_cast<size_t>(got))) {
            return false;
        }
    }
    // The library does not check the crc of an entry read raw.
    return decoder.Complete() && crc32_z(0L, buffer, static_cast<z_size_t>(size)) == entry_.crc;
}

void ZipArchive::CloseEntry()
{
    if (entryOpen_) {
        unzCloseCurrentFile(archive_.get());
    }
    entryOpen_ = false;
}

void ZipArchive::Close()
{
    // The open entry goes first, since closing it needs the archive handle that the next line
    // gives up.
    CloseEntry();
    archive_.reset();
    entry_ = EntryInfo{};
}

} // namespace KAV
