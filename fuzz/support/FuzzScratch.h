#pragma once
// What the fuzz targets share: a scratch folder of their own process for the readers
// that take a path instead of bytes, and resource paths rooted there.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/resources/ResourcePaths.h"

namespace KAV::fuzz {

// A fresh folder under $TMPDIR (else /tmp), made on the first call; ends in no "/".
// The process stops when it cannot be made: a target without it tests nothing.
[[nodiscard]] const std::string& ScratchFolder();

// Writes the bytes to ScratchFolder()/relativePath (replacing the file, making its
// folders). The process stops when that fails, for the same reason.
void WriteScratchFile(const std::string& relativePath, const uint8_t* data, size_t size);

// Resource paths whose root is the scratch folder, so a repository or the entry reader
// finds what WriteScratchFile wrote.
[[nodiscard]] const KS_RESOURCE_PATHS& ScratchResourcePaths();

// The archive password the targets hand to the zip reader: the one of the seed archives.
inline constexpr const char* kSeedPassword = "kav-secret";

} // namespace KAV::fuzz
