/*
 * Builds zip archives through minizip, taking one of two routes for each entry. Plain entries are
 * compressed and checksummed by the library. Entries with a password are deflated and encrypted
 * here, then stored raw, so size and checksum must be supplied when the entry is closed. A failed
 * entry stops further writing, but the archive is still closed.
 */
#include "tools/datamaker/ZipWriter.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <utility>

namespace KAV::datamaker {

namespace {

// One table step of CRC-32 without the inversions that crc32() applies before and after, because
// the cipher keys need the bare register.
uint32_t CrcStep(uint32_t crc, uint8_t byte)
{
    return static_cast<uint32_t>(get_crc_table()[(crc ^ byte) & 0xFFu]) ^ (crc >> 8);
}

uLong CrcOf(const Bytes& data)
{
    return crc32(0L, data.data(), static_cast<uInt>(data.size()));
}

// The checksum is that of the original data, before compression and encryption.
bool WriteEncryptedEntry(zipFile zip, const ZipEntry& entry, uLong crc)
{
    // Written raw with the encrypted flag: twelve header bytes whose last two are the top
    // of the crc, then the (compressed) data, all encrypted.
    Bytes body = {1,
                  2,
                  3,
                  4,
                  5,
                  6,
                  7,
                  8,
                  9,
                  10,
                  static_cast<uint8_t>(crc >> 16),
                  static_cast<uint8_t>(crc >> 24)};
    // Compression has to come before encryption, since encrypted bytes hardly shrink.
    const Bytes payload = entry.stored ? entry.data : RawDeflate(entry.data);
    body.insert(body.end(), payload.begin(), payload.end());
    // Header and payload go through one Encrypt call, as the key state must run on from the header
    // into the data.
    ZipCryptoWriter(entry.password).Encrypt(body);

    zip_fileinfo info{};
    const int method = entry.stored ? 0 : Z_DEFLATED;
    // The closing arguments are raw = 1, so minizip does not deflate again, and at the very end
    // flag bit 0, which marks the entry as encrypted.
    return zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                method, Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, 0, 1) == ZIP_OK &&
           zipWriteInFileInZip(zip, body.data(), static_cast<unsigned>(body.size())) == ZIP_OK &&
           zipCloseFileInZipRaw(zip, static_cast<uLong>(entry.data.size()), crc) == ZIP_OK;
}

bool WritePlainEntry(zipFile zip, const ZipEntry& entry)
{
    zip_fileinfo info{};
    const int method = entry.stored ? 0 : Z_DEFLATED;
    const int level = entry.stored ? 0 : Z_DEFAULT_COMPRESSION;
    return zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                               method, level) == ZIP_OK &&
           zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())) ==
               ZIP_OK &&
           zipCloseFileInZip(zip) == ZIP_OK;
}

} // namespace

ZipEntry::ZipEntry(std::string entryName, Bytes entryData, std::string entryPassword, bool isStored)
    : name(std::move(entryName)), data(std::move(entryData)), password(std::move(entryPassword)),
      stored(isStored)
{}

ZipCryptoWriter::ZipCryptoWriter(const std::string& password)
{
    for (char c : password)
        Update(static_cast<uint8_t>(c));
}

void ZipCryptoWriter::Encrypt(Bytes& bytes)
{
    for (uint8_t& byte : bytes) {
        // The mask to 16 bits keeps the product below within 32 bits: at most 0xFFFF * 0xFFFE =
        // 4294770690.
        const uint32_t temp = (keys_[2] | 2u) & 0xFFFFu;
        const uint8_t plain = byte;
        byte = static_cast<uint8_t>(plain ^ ((temp * (temp ^ 1u)) >> 8));
        // The keys advance on the plain byte, which is why it is saved before being overwritten.
        Update(plain);
    }
}

void ZipCryptoWriter::Update(uint8_t plain)
{
    keys_[0] = CrcStep(keys_[0], plain);
    keys_[1] = (keys_[1] + (keys_[0] & 0xFFu)) * 134775813u + 1u;
    keys_[2] = CrcStep(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
}

Bytes RawDeflate(const Bytes& data)
{
    // Negative window bits select raw deflate without the zlib wrapper.
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
                 Z_DEFAULT_STRATEGY);
    // A buffer of deflateBound size lets the single Z_FINISH call below complete; the spare bytes
    // are cut off afterwards.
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

bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
        return false;
    bool ok = true;
    // Once ok is false the && skips the remaining entries.
    for (const ZipEntry& entry : entries)
        ok = ok && (entry.password.empty() ? WritePlainEntry(zip, entry)
                                           : WriteEncryptedEntry(zip, entry, CrcOf(entry.data)));
    // zipClose stands first so that it runs, and releases the handle, even after a failed entry.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

bool WriteZipWithLyingSize(const std::string& path, const std::string& name, const Bytes& data,
                           unsigned long announcedSize)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
        return false;
    zip_fileinfo info{};
    // Raw mode is what lets the caller choose the uncompressed size at closing; the data and its
    // checksum stay true.
    const bool ok =
        zipOpenNewFileInZip2(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1) ==
            ZIP_OK &&
        zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK &&
        zipCloseFileInZipRaw(zip, announcedSize, CrcOf(data)) == ZIP_OK;
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

} // namespace KAV::datamaker
