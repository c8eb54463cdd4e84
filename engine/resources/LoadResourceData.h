#pragma once
// Reads the raw bytes of one repository entry from its group: a folder below the
// resource root (plain or kavlzo-packed files) or a zip archive.

#include "engine/core/EngineConstants.h"
#include <cstdint>

namespace KAV {

struct KCResource;
struct KS_RESOURCE_PATHS;

// Result codes of LoadResourceData: kLoadOk, kLoadOpenFailed and kLoadReadFailed, and
inline constexpr int32_t kLoadNotFound = kLoadNothing; // no such group, archive or entry

// On success the entry holds the bytes (kind RawBytes) with one zero byte after
// them. A folder file's size counts that zero, a zip entry's does not. An archive
// entry with an empty name loads nothing and succeeds. On failure the entry is
// left as it was.
[[nodiscard]] int32_t LoadResourceData(const KS_RESOURCE_PATHS& paths, KCResource& entry);

// Frees the raw bytes of an entry that holds them and marks it as holding nothing.
void FreeResourceBuffer(KCResource& entry);

} // namespace KAV
