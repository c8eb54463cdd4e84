#pragma once
// The data groups below "data/share": every file and folder found there is mounted as a
// resource group, a folder's contents before the folder itself, so that a zip archive
// inside a folder is mounted (and found by bare name) before the folder's own files.
// "data/share" itself is not a group.

#include <string>
#include <vector>

namespace KAV {

inline constexpr const char* kSharedDataFolder = "data/share";

// The paths found by ScanDataFolders (relative to the resource root), in mounting order.
// Kept until exit: shutdown unmounts the same list.
[[nodiscard]] std::vector<std::string>& DataFolderList();

// Appends to DataFolderList every file and folder below `path`, depth first: the plain
// entries of a folder, then its folders, each one's contents coming before the entry
// itself. `resourceRoot` is the folder the paths are relative to ("" for the current one).
void ScanDataFolders(const std::string& path, const std::string& resourceRoot);

// Scans "data/share" below the root afresh and mounts every path found on g_resources, in list
// order (a plain file that is no zip archive mounts nothing).
void MountDataFolders(const std::string& resourceRoot);
// Unmounts every group of DataFolderList; the list stays.
void UnmountDataFolders();

} // namespace KAV
