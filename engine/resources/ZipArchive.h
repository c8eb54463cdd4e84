#pragma once
// Zip archives as resource groups: listing their entries and reading one entry.
// This is the only part of the program that talks to the zip library.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KAV {

// Appends the name of every entry of the archive, in archive order; appends
// nothing when the archive cannot be opened.
void ListZipEntries(const std::string& path, std::vector<std::string>& list);

// One open archive with at most one open entry; closing is automatic.
class ZipArchive {
public:
    [[nodiscard]] bool Open(const std::string& path);
    [[nodiscard]] bool IsOpen() const { return archive_ != nullptr; }

    // Appends the names of all entries in archive order.
    void AppendEntryNames(std::vector<std::string>& list);

    // Walks the entries from the first until one's name equals `name` exactly and
    // makes it the current entry. False when no entry has that name.
    [[nodiscard]] bool LocateEntry(const std::string& name);

    // The current entry's uncompressed size, as its header announces it.
    [[nodiscard]] uint64_t EntrySize() const { return entry_.size; }

    // Opens the current entry. An encrypted entry needs the password and fails
    // without it or when the password's check byte does not match; a plain entry
    // is opened without the password, which would only turn its bytes into noise.
    [[nodiscard]] bool OpenEntry(const std::string& password);

    // Reads exactly `size` bytes of the open entry into the buffer and closes the
    // entry. False when the entry holds another amount or its checksum does not
    // match (a damaged archive, a password that passed the check byte by chance).
    [[nodiscard]] bool ReadEntry(uint8_t* buffer, uint64_t size);

    void Close();

private:
    struct EntryInfo {
        std::string name;
        uint64_t size = 0;
        uint32_t crc = 0;
        uint32_t flags = 0;
        uint32_t dosDate = 0;
        int method = 0;
    };

    // Calls `visit` for each entry from the first while it returns true (the
    // visited entry is then the current one).
    template <typename Visit>
    void WalkEntries(Visit&& visit);

    [[nodiscard]] bool IsEncrypted() const { return (entry_.flags & 1u) != 0; }
    [[nodiscard]] bool OpenEncryptedEntry(const std::string& password);
    [[nodiscard]] bool ReadPlainEntry(uint8_t* buffer, uint64_t size);
    [[nodiscard]] bool ReadEncryptedEntry(uint8_t* buffer, uint64_t size);
    void CloseEntry();

    struct ArchiveCloser {
        void operator()(void* archive) const;
    };

    std::unique_ptr<void, ArchiveCloser> archive_;
    EntryInfo entry_;
    bool entryOpen_ = false;
    // An encrypted entry is opened raw and decrypted here (traditional PKWARE
    // encryption): the system zip library is built without decryption.
    std::array<uint32_t, 3> keys_{};
};

} // namespace KAV
