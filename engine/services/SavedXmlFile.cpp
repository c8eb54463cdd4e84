/*
 * Reads user XML files with a verdict on what was found, and replaces them by way of a temporary
 * file. SaveXmlReplacing first runs ReadSavedXml on the old file: a damaged one goes through
 * KeepDamagedAside, an unreadable one ends the save. The new text goes to a ".tmp" neighbour, is
 * synced, and takes the final name by a rename, with the folder synced last. Until that rename a
 * failure leaves the old content alone, though a damaged file may already carry its new name.
 */
#include "engine/services/SavedXmlFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/platform/KIPlatform.h"

namespace KAV {

namespace {

void ReportFailure(const std::string& path, const std::string& reason)
{
    std::fprintf(stderr, "Could not save %s: %s\n", path.c_str(), reason.c_str());
}

// Through the platform, so the tests' null backend sees each sync; without a platform
// (a tool) the data is only flushed.
bool Sync(const std::string& path)
{
    KIPlatform* platform = GetPlatform();
    return !platform || platform->SyncToDisk(path);
}

// A bare file name has no parent path, so its folder is the current one, ".".
std::string FolderOf(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

} // namespace

SavedFileState ReadSavedXml(const std::string& path, pugi::xml_document& document,
                            std::string* reason)
{
    std::error_code error;
    const bool present = std::filesystem::exists(path, error);
    // exists also gives false when the check itself fails. Only a false without an error means
    // absent; otherwise a file that could not be looked up would pass for a first run and be
    // replaced.
    if (!present && !error)
        return SavedFileState::Absent;
    std::FILE* file = error ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file) {
        if (reason)
            *reason = error ? error.message() : std::strerror(errno);
        return SavedFileState::Unreadable;
    }
    std::vector<char> bytes;
    char buffer[8192];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    const bool readFailed = std::ferror(file) != 0;
    // Copied before fclose, which may change errno.
    const int readError = errno;
    std::fclose(file);
    if (readFailed) {
        if (reason)
            *reason = std::strerror(readError);
        return SavedFileState::Unreadable;
    }
    // An empty file ends up Damaged, because pugixml rejects a text without any element.
    return document.load_buffer(bytes.data(), bytes.size()) ? SavedFileState::Parsed
                                                             : SavedFileState::Damaged;
}

std::string KeepDamagedAside(const std::string& path)
{
    std::error_code error;
    std::string kept = path + ".bad";
    // The error is part of the loop condition because exists returns false on failure, which would
    // otherwise pass for a free name. With ".bad" and ".bad.1" taken, the first pass tries
    // ".bad.1", the second ".bad.2", and the loop ends there. The search gives up after
    // ".bad.9999".
    for (int number = 1; std::filesystem::exists(kept, error) || error; ++number) {
        if (error || number > 9999) {
            std::fprintf(stderr, "Could not keep the unreadable %s aside: no free name\n",
                         path.c_str());
            return {};
        }
        kept = path + ".bad." + std::to_string(number);
    }
    std::filesystem::rename(path, kept, error);
    if (error) {
        std::fprintf(stderr, "Could not keep the unreadable %s aside: %s\n", path.c_str(),
                     error.message().c_str());
        return {};
    }
    return kept;
}

bool SaveXmlReplacing(const pugi::xml_document& document, const std::string& path,
                      const char* indent)
{
    // Only the state of the old file matters here; its parsed content is not used.
    pugi::xml_document existing;
    std::string reason;
    switch (ReadSavedXml(path, existing, &reason)) {
    case SavedFileState::Damaged:
        if (KeepDamagedAside(path).empty()) {
            ReportFailure(path, "the damaged file there could not be kept aside");
            return false;
        }
        break;
    case SavedFileState::Unreadable:
        ReportFailure(path, "it cannot be read (" + reason + "), so it is left as it is");
        return false;
    case SavedFileState::Absent:
    case SavedFileState::Parsed:
        break;
    }
    const std::string temporary = path + ".tmp";
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            ReportFailure(path, "the temporary file " + temporary + " cannot be created");
            return false;
        }
        document.save(out, indent, pugi::format_default, pugi::encoding_utf8);
        out.flush();
        out.close();
        // Tested after close, since the last buffered bytes may fail to be written only then. One
        // check covers the save, the flush and the close.
        if (!out) {
            std::filesystem::remove(temporary, error);
            ReportFailure(path, "writing " + temporary + " failed");
            return false;
        }
    }
    // Synced before the rename: otherwise a power cut could leave the new name on an empty
    // file.
    if (!Sync(temporary)) {
        // A failed save removes its temporary file; the error of that removal is not examined, as
        // the save's own failure is what gets reported.
        std::filesystem::remove(temporary, error);
        ReportFailure(path, "the disk did not take " + temporary);
        return false;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        ReportFailure(path, error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    // The rename itself lives in the folder.
    if (!Sync(FolderOf(path)))
        std::fprintf(stderr, "Saved %s, but its folder could not be synced to the disk\n",
                     path.c_str());
    // By now the new file is in place, so a failed folder sync is only reported and the save still
    // counts as done.
    return true;
}

} // namespace KAV
