#pragma once
// Making written data survive a power cut: the file's bytes, or a folder's entries (a
// rename), handed to the disk before the call returns.

#include <string>

namespace KAV {

// fsync of the file or folder at the path; false, with errno set, when it cannot be opened
// or the system refuses.
bool SyncPathToDisk(const std::string& path);

} // namespace KAV
