#include "game/shell/DataFolders.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "engine/resources/FileSystem.h"
#include "engine/resources/KCResourceManager.h"

namespace KAV {

std::vector<std::string>& DataFolderList()
{
    static std::vector<std::string> list;
    return list;
}

namespace {

// `ancestors` holds the resolved folders of the current descent: a folder link that points
// back up the tree is listed but not entered again, so it cannot recurse for ever.
void ScanBelow(const std::string& path, const std::string& resourceRoot,
               std::set<std::filesystem::path>& ancestors)
{
    const std::string folder = resourceRoot + path;
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(folder, error);
    if (!error && !ancestors.insert(resolved).second)
        return;
    std::vector<std::string> entries;
    ListDirectoryEx(folder, entries, static_cast<int32_t>(ListMode::Files), "*");
    ListDirectoryEx(folder, entries, static_cast<int32_t>(ListMode::Folders), "*");
    for (std::string& entry : entries) {
        entry = path + "/" + entry;
        ScanBelow(entry, resourceRoot, ancestors);
    }
    std::vector<std::string>& list = DataFolderList();
    list.insert(list.end(), entries.begin(), entries.end());
    if (!error)
        ancestors.erase(resolved);
}

} // namespace

void ScanDataFolders(const std::string& path, const std::string& resourceRoot)
{
    std::set<std::filesystem::path> ancestors;
    ScanBelow(path, resourceRoot, ancestors);
}

void MountDataFolders(const std::string& resourceRoot)
{
    // A second start-up in one process must not mount (and later unmount) everything twice.
    DataFolderList().clear();
    ScanDataFolders(kSharedDataFolder, resourceRoot);
    for (const std::string& path : DataFolderList())
        MountResourceGroup(path.c_str());
}

void UnmountDataFolders()
{
    for (const std::string& path : DataFolderList())
        UnmountResourceGroup(path.c_str());
}

} // namespace KAV
