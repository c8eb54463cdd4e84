#pragma once
// Folder creation, folder listings and file-kind sniffing. Listings are sorted
// by name in byte order: the order decides pack numbers, level binding and which
// group wins a bare-name lookup, so it must not depend on the file system.

#include <cstdint>
#include <string>
#include <vector>

namespace KAV {

// The first three bytes of a zip archive ("PK\3") read as a little-endian number.
inline constexpr int32_t kZipFileType = 0x00034B50;

enum class ListMode : int32_t {
    Files = 0,   // plain files only
    Folders = 1, // folders only
};

[[nodiscard]] bool PathExists(const std::string& path);
[[nodiscard]] bool IsDirectory(const std::string& path);
[[nodiscard]] bool IsRegularFile(const std::string& path);
// True when the path, with "..", links and the like resolved, lies below the folder (the
// folder itself does not count). Paths that a data file names are held to this before they
// are read or handed to another program.
[[nodiscard]] bool IsPathInsideFolder(const std::string& path, const std::string& folder);

// Creates every missing folder along a "/"- (or "\"-) separated path. True when
// the path names a folder afterwards.
bool CreateDirectoryTree(const std::string& path);

// The names of the plain files in the folder, sorted.
[[nodiscard]] std::vector<std::string> ListDirectory(const std::string& folder);

// Appends the names in the folder that match "*." + extension ("*" matches every
// name, with or without a dot; the match ignores ASCII case, as the data was made
// for a file system that does), sorted among themselves. Mode 0 lists plain files,
// mode 1 folders, any other mode nothing; "." and ".." never appear.
void ListDirectoryEx(const std::string& folder, std::vector<std::string>& list, int32_t mode,
                     const std::string& extension);

// kZipFileType when the file begins like a zip archive, 0 for any other readable
// file, -1 when it cannot be opened (a folder included).
[[nodiscard]] int32_t SniffFileType(const std::string& path);

} // namespace KAV
