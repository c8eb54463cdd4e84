#pragma once
// Reading and writing a user file without ever leaving a half-written or lost one behind.

#include <string>

#include <pugixml.hpp>

namespace KAV {

enum class SavedFileState {
    Absent,     // nothing there: a first run
    Parsed,     // read whole and parsed
    Damaged,    // read whole, but not an XML document
    Unreadable, // there, but it could not be opened or read (rights, too many open files)
};

// Reads the whole file at `path` into the document. For an unreadable file the reason,
// when asked for, names the system's error.
SavedFileState ReadSavedXml(const std::string& path, pugi::xml_document& document,
                            std::string* reason = nullptr);

// Renames a damaged file to the first free name of `path` + ".bad", ".bad.1", ".bad.2", ...,
// so a copy kept aside earlier is never replaced. The new name; empty when it failed (the
// reason is then written to standard error).
std::string KeepDamagedAside(const std::string& path);

// Replaces the file at `path` with the document: written to a temporary file in the same
// folder, flushed and synced to the disk, renamed over the old one, then the folder synced,
// so neither a crash nor a power cut leaves a half-written file. A damaged file found there
// is first kept aside; an unreadable one is left as it is and nothing is written. False when
// the new file could not be put in place; the reason is then written to standard error.
bool SaveXmlReplacing(const pugi::xml_document& document, const std::string& path,
                      const char* indent);

} // namespace KAV
