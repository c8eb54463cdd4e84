#pragma once
// Zip archives with plain and password-protected entries.
//
// Encrypted entries are written by this code, not by the zip library: Debian's minizip
// writes encrypted entries that no reader (Info-ZIP, Python, minizip itself) decrypts, so
// the traditional PKWARE encryption is done here and the entry is handed over raw.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datamaker/Bytes.h"

namespace KAV::datamaker {

struct ZipEntry {
    ZipEntry(std::string entryName, Bytes entryData, std::string entryPassword = {},
             bool isStored = false);

    std::string name;
    Bytes data;
    std::string password; // empty: not encrypted
    bool stored = false;  // true: no compression
};

// Traditional PKWARE encryption, keyed by the password.
class ZipCryptoWriter {
public:
    explicit ZipCryptoWriter(const std::string& password);
    // Encrypts the bytes in place, carrying the key state on from earlier calls.
    void Encrypt(Bytes& bytes);

private:
    void Update(uint8_t plain);

    uint32_t keys_[3] = {305419896u, 591751049u, 878082192u};
};

// Deflate without zlib's header and trailer, as zip entries hold it.
Bytes RawDeflate(const Bytes& data);

// Writes the entries in the given order; false when the zip library refused.
[[nodiscard]] bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);

// One stored entry whose directory announces `announcedSize` bytes (a broken archive).
[[nodiscard]] bool WriteZipWithLyingSize(const std::string& path, const std::string& name,
                                         const Bytes& data, unsigned long announcedSize);

} // namespace KAV::datamaker
