/*
 * Provides the inputs for resource tests, built at run time from byte vectors. Text passes through
 * BytesOf, the LZO and deflate helpers turn bytes into packed bytes, and WriteFile puts the result
 * on disk, while the zip writers work straight on a path. WriteZip sends an entry without a
 * password through the zip library's normal writer; one with a password is deflated and encrypted
 * here first and then handed over raw. The zip writers return false when the library refuses a
 * step, so a test has to check that result before it trusts the archive.
 */
#pragma once
// Fixtures made on the fly: a fresh temporary folder, plain files, zip archives
// and kavlzo-packed files.

#include <lzo/lzo1x.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace KAV::test {

using Bytes = std::vector<uint8_t>;

// The copy runs over the string's own length, so zero bytes inside the text are kept and no
// terminator is added; empty text gives an empty vector.
inline Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// A new empty folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp overwrites the six trailing X characters in place, so the pattern has to be a
        // modifiable string and has to end with them.
        std::string pattern = (std::filesystem::temp_directory_path() / "kav_resources_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            // Resolving symbolic links here makes Path() equal to what the system reports as the
            // current directory after entering the folder; without it, comparisons would fail
            // where the temporary folder is itself a link.
            path_ = std::filesystem::canonical(pattern).string();
        }
    }
    ~TempFolder()
    {
        // The error_code overload keeps a file system failure from throwing out of the destructor;
        // the error itself is dropped.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Two copies would name the same folder, and the first one destroyed would remove it under the
    // other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a trailing "/".
    [[nodiscard]] const std::string& Path() const { return path_; }
    // Only joins the text and creates nothing, so the result may name a file that does not exist
    // yet.
    [[nodiscard]] std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Replaces a file already at that path. Binary mode keeps newline bytes as they are, and the
// stream flushes and closes when it goes out of scope, so the file can be read once the call
// returns.
inline void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    WriteFile(path, BytesOf(text));
}

// --- kavlzo ---------------------------------------------------------------------

inline Bytes LzoBlock(const Bytes& data)
{
    // The library has to be initialised before any other LZO call; if that fails the block comes
    // back empty.
    if (lzo_init() != LZO_E_OK) {
        return {};
    }
    std::vector<unsigned char> work(LZO1X_1_MEM_COMPRESS);
    // Data that does not compress grows a little, so the buffer is sized for the worst case: 1600
    // input bytes get 1600 + 100 + 67 = 1767. The compressor does no bounds check of its own and
    // reports the real length, to which the block is then cut.
    Bytes block(data.size() + data.size() / 16 + 64 + 3);
    lzo_uint blockSize = 0;
    lzo1x_1_compress(data.data(), data.size(), block.data(), &blockSize, work.data());
    block.resize(blockSize);
    return block;
}

// "kavlzo", the announced size, then the block.
inline Bytes PackedFile(uint32_t announcedSize, const Bytes& block)
{
    Bytes file = BytesOf("kavlzo");
    // The size goes out lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03
    // 02 01. It is taken from the caller and not checked against the block, so a test can announce
    // a wrong one.
    for (int shift = 0; shift < 32; shift += 8) {
        file.push_back(static_cast<uint8_t>(announcedSize >> shift));
    }
    file.insert(file.end(), block.begin(), block.end());
    return file;
}

// The honest form: the announced size is the length before compression, not that of the block.
inline Bytes PackedFile(const Bytes& data)
{
    return PackedFile(static_cast<uint32_t>(data.size()), LzoBlock(data));
}

// --- zip ------------------------------------------------------------------------

struct ZipEntry {
    ZipEntry(std::string entryName, Bytes entryData, std::string entryPassword = {}, bool isStored = false)
        : name(std::move(entryName)), data(std::move(entryData)), password(std::move(entryPassword)), stored(isStored)
    {
    }

    std::string name;
    Bytes data;
    std::string password; // empty: not encrypted
    bool stored = false;  // true: no compression
};

// Traditional PKWARE encryption, for writing encrypted fixtures: the system zip
// library's writer produces entries that no reader (Info-ZIP, Python) decrypts.
class ZipCryptoWriter {
public:
    // Running the password through the key update gives the starting state for one entry.
    // Encrypting moves that state on, so a second entry needs a new object.
    explicit ZipCryptoWriter(const std::string& password)
    {
        for (char c : password) {
            Update(static_cast<uint8_t>(c));
        }
    }

    void Encrypt(Bytes& bytes)
    {
        for (uint8_t& byte : bytes) {
            // Keeping 16 bits bounds the product at 0xFFFF * 0xFFFE, which still fits in 32 bits.
            const uint32_t temp = (keys_[2] | 2u) & 0xFFFFu;
            // The keys advance on the plain byte, so it is saved before being overwritten; a
            // reader updates its keys with the byte it has just decrypted and stays in step.
            const uint8_t plain = byte;
            byte = static_cast<uint8_t>(plain ^ ((temp * (temp ^ 1u)) >> 8));
            Update(plain);
        }
    }

private:
    // One table step of CRC-32 without the inversions that zlib's crc32() applies before and
    // after, which is why that function cannot be used here.
    static uint32_t CrcStep(uint32_t crc, uint8_t byte)
    {
        return static_cast<uint32_t>(get_crc_table()[(crc ^ byte) & 0xFFu]) ^ (crc >> 8);
    }
    void Update(uint8_t plain)
    {
        // The order matters: keys_[1] takes the low byte of the new keys_[0], and keys_[2] the top
        // byte of the new keys_[1]. The arithmetic relies on unsigned 32-bit wraparound.
        keys_[0] = CrcStep(keys_[0], plain);
        keys_[1] = (keys_[1] + (keys_[0] & 0xFFu)) * 134775813u + 1u;
        keys_[2] = CrcStep(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
    }

    // The scheme fixes this starting state; a reader begins from the same values, so changing one
    // makes the entries undecryptable.
    uint32_t keys_[3] = {305419896u, 591751049u, 878082192u};
};

inline Bytes RawDeflate(const Bytes& data)
{
    // Negative window bits leave out the zlib header and trailer, since a zip entry holds the bare
    // deflate stream.
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY);
    // The bound is large enough for the whole result, so a single deflate call with Z_FINISH
    // completes the stream.
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline bool WriteEncryptedEntry(zipFile zip, const ZipEntry& entry, uLong crc)
{
    // Written raw with the encrypted flag: twelve header bytes whose last two are
    // the top of the crc, then the (compressed) data, all encrypted.
    Bytes body = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, static_cast<uint8_t>(crc >> 16), static_cast<uint8_t>(crc >> 24)};
    // Compression comes before encryption because a reader undoes them in the reverse order.
    const Bytes payload = entry.stored ? entry.data : RawDeflate(entry.data);
    body.insert(body.end(), payload.begin(), payload.end());
    // Header and payload form one key stream, so they are encrypted in a single call with a fresh
    // writer.
    ZipCryptoWriter(entry.password).Encrypt(body);

    zip_fileinfo info{};
    const int method = entry.stored ? 0 : Z_DEFLATED;
    // The first 1 asks for raw mode, so the library stores the bytes untouched, and the last 1
    // sets the encrypted flag. In raw mode it cannot know the original length or crc, so both are
    // passed on closing. A stored entry of 11 bytes has a body of 12 + 11 = 23.
    return zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                0, 1) == ZIP_OK &&
           zipWriteInFileInZip(zip, body.data(), static_cast<unsigned>(body.size())) == ZIP_OK &&
           zipCloseFileInZipRaw(zip, static_cast<uLong>(entry.data.size()), crc) == ZIP_OK;
}

// Here the library does the compressing and works out sizes and crc itself; the chain stops at the
// first step it refuses.
inline bool WritePlainEntry(zipFile zip, const ZipEntry& entry)
{
    zip_fileinfo info{};
    const int method = entry.stored ? 0 : Z_DEFLATED;
    const int level = entry.stored ? 0 : Z_DEFAULT_COMPRESSION;
    return zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level) ==
               ZIP_OK &&
           zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())) == ZIP_OK &&
           zipCloseFileInZip(zip) == ZIP_OK;
}

// Writes the entries in the given order; false when the zip library refused.
inline bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        return false;
    }
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        // Taken over the uncompressed data, as the format requires; the plain writer does not need
        // it.
        const uLong crc = crc32(0L, entry.data.data(), static_cast<uInt>(entry.data.size()));
        ok = ok && (entry.password.empty() ? WritePlainEntry(zip, entry) : WriteEncryptedEntry(zip, entry, crc));
    }
    // The archive is closed before ok is looked at, so the handle is released even after a failed
    // entry. Once one entry fails, the later ones are skipped.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// One stored entry whose directory announces `announcedSize` bytes.
inline bool WriteZipWithLyingSize(const std::string& path, const std::string& name, const Bytes& data,
                                  uLong announcedSize)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        return false;
    }
    zip_fileinfo info{};
    const uLong crc = crc32(0L, data.data(), static_cast<uInt>(data.size()));
    // Raw mode is what lets the caller dictate the uncompressed size on closing. The crc and the
    // stored bytes stay true: 10 bytes announced as 1000 still occupy 10 in the archive.
    const bool ok =
        zipOpenNewFileInZip2(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1) == ZIP_OK &&
        zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK &&
        zipCloseFileInZipRaw(zip, announcedSize, crc) == ZIP_OK;
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// An archive made by Info-ZIP's zip 3.0 ("zip -X -P kav-secret"), as a check on
// the decryption that does not rest on the writer above: "level.xml" (95 bytes,
// deflated) and "note.txt" ("plain bytes", stored), both encrypted, both with
// the crc after the data.
inline const Bytes kInfoZipArchive = {
  0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x09, 0x00, 0x08, 0x00, 0x00, 0x00,
  0x21, 0x50, 0xc4, 0x06, 0x9b, 0x13, 0x1d, 0x00, 0x00, 0x00, 0x5f, 0x00,
  0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x6c, 0x65, 0x76, 0x65, 0x6c, 0x2e,
  0x78, 0x6d, 0x6c, 0xab, 0x24, 0xa9, 0x3b, 0xdc, 0xed, 0x6c, 0xf1, 0xae,
  0x8a, 0x9d, 0x18, 0xfe, 0x43, 0x80, 0x03, 0x3d, 0x8b, 0xe1, 0xd6, 0x40,
  0x58, 0xa0, 0x79, 0x4e, 0x5d, 0x3b, 0xc5, 0xb9, 0x50, 0x4b, 0x07, 0x08,
  0xc4, 0x06, 0x9b, 0x13, 0x1d, 0x00, 0x00, 0x00, 0x5f, 0x00, 0x00, 0x00,
  0x50, 0x4b, 0x03, 0x04, 0x0a, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x21, 0x50, 0xcb, 0xaf, 0x5c, 0x71, 0x17, 0x00, 0x00, 0x00, 0x0b, 0x00,
  0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x6e, 0x6f, 0x74, 0x65, 0x2e, 0x74,
  0x78, 0x74, 0x06, 0x8b, 0xe5, 0xc0, 0xb5, 0x5c, 0xb1, 0x8d, 0xc7, 0x96,
  0x49, 0xd5, 0x39, 0x7e, 0x66, 0x70, 0x82, 0x0e, 0x88, 0x3a, 0xc2, 0xa8,
  0xe1, 0x50, 0x4b, 0x07, 0x08, 0xcb, 0xaf, 0x5c, 0x71, 0x17, 0x00, 0x00,
  0x00, 0x0b, 0x00, 0x00, 0x00, 0x50, 0x4b, 0x01, 0x02, 0x1e, 0x03, 0x14,
  0x00, 0x09, 0x00, 0x08, 0x00, 0x00, 0x00, 0x21, 0x50, 0xc4, 0x06, 0x9b,
  0x13, 0x1d, 0x00, 0x00, 0x00, 0x5f, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xa4, 0x81, 0x00,
  0x00, 0x00, 0x00, 0x6c, 0x65, 0x76, 0x65, 0x6c, 0x2e, 0x78, 0x6d, 0x6c,
  0x50, 0x4b, 0x01, 0x02, 0x1e, 0x03, 0x0a, 0x00, 0x09, 0x00, 0x00, 0x00,
  0x00, 0x00, 0x21, 0x50, 0xcb, 0xaf, 0x5c, 0x71, 0x17, 0x00, 0x00, 0x00,
  0x0b, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x01, 0x00, 0x00, 0x00, 0xa4, 0x81, 0x54, 0x00, 0x00, 0x00, 0x6e, 0x6f,
  0x74, 0x65, 0x2e, 0x74, 0x78, 0x74, 0x50, 0x4b, 0x05, 0x06, 0x00, 0x00,
  0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x6d, 0x00, 0x00, 0x00, 0xa1, 0x00,
  0x00, 0x00, 0x00, 0x00
};
inline const char* const kInfoZipPassword = "kav-secret";

} // namespace KAV::test
