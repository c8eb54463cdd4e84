#include "engine/resources/LoadResourceData.h"

#include "engine/resources/FileSystem.h"
#include "engine/resources/KCPackedFile.h"
#include "engine/resources/KCResource.h"
#include "engine/resources/ResourcePaths.h"
#include "engine/resources/ZipArchive.h"

#include <memory>
#include <new>

namespace KAV {

namespace {

void StoreBytes(KCResource& entry, std::unique_ptr<uint8_t[]> bytes, uint64_t size)
{
    entry.bytes = std::move(bytes);
    entry.size = static_cast<int32_t>(size);
    entry.kind = KCResourceKind::RawBytes;
}

// The buffer for `size` bytes and the zero after them, or null when it cannot be had.
std::unique_ptr<uint8_t[]> AllocateWithTerminator(uint64_t size)
{
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size + 1]);
    if (bytes) {
        bytes[size] = 0;
    }
    return bytes;
}

int32_t LoadFromArchive(const std::string& archivePath, KCResource& entry)
{
    if (entry.name.empty()) {
        return kLoadOk;
    }
    ZipArchive archive;
    if (!archive.Open(archivePath) || !archive.LocateEntry(entry.name)) {
        return kLoadNotFound;
    }
    if (!archive.OpenEntry(entry.password)) {
        return kLoadOpenFailed;
    }
    const uint64_t size = archive.EntrySize();
    if (size > kMaxResourceDataSize) {
        return kLoadReadFailed;
    }
    std::unique_ptr<uint8_t[]> bytes = AllocateWithTerminator(size);
    if (!bytes || !archive.ReadEntry(bytes.get(), size)) {
        return kLoadReadFailed;
    }
    StoreBytes(entry, std::move(bytes), size);
    return kLoadOk;
}

int32_t LoadFromFolder(const std::string& folder, KCResource& entry)
{
    std::string filePath = folder;
    if (filePath.empty() || filePath.back() != '/') {
        filePath += '/';
    }
    filePath += entry.name;

    KCPackedFile file;
    if (!file.Open(filePath)) {
        return kLoadOpenFailed;
    }
    // A header may announce any size; the limit keeps a lie from becoming a huge
    // allocation (and leaves room for the counted zero in the signed size).
    const uint64_t size = file.DataSize();
    if (size > kMaxResourceDataSize) {
        return kLoadReadFailed;
    }
    std::unique_ptr<uint8_t[]> bytes = AllocateWithTerminator(size);
    if (!bytes || !file.Read(bytes.get(), size)) {
        return kLoadReadFailed;
    }
    StoreBytes(entry, std::move(bytes), size + 1);
    return kLoadOk;
}

} // namespace

int32_t LoadResourceData(const KS_RESOURCE_PATHS& paths, KCResource& entry)
{
    // The full path is used for archives too, so loading does not depend on the
    // current directory still being the resource root.
    const std::string groupPath = paths.resourceRoot + entry.path;
    if (IsDirectory(groupPath)) {
        return LoadFromFolder(groupPath, entry);
    }
    if (PathExists(groupPath)) {
        return LoadFromArchive(groupPath, entry);
    }
    return kLoadNotFound;
}

void FreeResourceBuffer(KCResource& entry)
{
    if (entry.kind != KCResourceKind::RawBytes) {
        return;
    }
    entry.bytes.reset();
    entry.size = 0;
    entry.kind = KCResourceKind::None;
}

} // namespace KAV
