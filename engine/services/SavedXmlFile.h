#pragma once
// Writing a user file without ever leaving a half-written or lost one behind.

#include <string>

#include <pugixml.hpp>

namespace KAV {

// Replaces the file at `path` with the document: written to a temporary file in the same
// folder, flushed, then renamed over the old one, so a crash mid-write keeps the old file.
// An existing file that does not parse is first kept aside as `path` + ".bad", so what the
// player had is not lost to the overwrite. False when the new file could not be put in
// place; the reason is then written to standard error.
bool SaveXmlReplacing(const pugi::xml_document& document, const std::string& path,
                      const char* indent);

// Renames an existing file that does not parse to `path` + ".bad" (replacing an older
// one). True when it did.
bool KeepAsideIfUnreadable(const std::string& path);

} // namespace KAV
