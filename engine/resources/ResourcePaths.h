#pragma once
// Where the data lives. The resource root is the folder "Resources" below the
// directory the program was started from; from the first use of the paths on it
// is also the process's current directory, so every relative data path of the
// program resolves inside it.

#include <string>

namespace KAV {

struct KS_RESOURCE_PATHS {
    std::string startFolder;   // the current directory at the first use, ending in "/"
    std::string resourceRoot;  // startFolder + "Resources/"
    std::string currentFolder; // the resource root once it was made the current directory
};

// The paths of this run; the first call builds them (InitResourcePaths) and
// changes the current directory, later calls return the same record.
[[nodiscard]] const KS_RESOURCE_PATHS& GetResourcePaths();

// Builds the paths from the current directory: creates the resource root when it
// is missing (reporting a status when that fails) and makes it the current
// directory. GetResourcePaths calls it once; tests may call it directly.
[[nodiscard]] KS_RESOURCE_PATHS InitResourcePaths();

// The process's current directory, with "/" as the only separator, no trailing "/"
// (except for the file system root itself). Empty when it cannot be read.
[[nodiscard]] std::string GetCurrentDirectoryPath();

} // namespace KAV
