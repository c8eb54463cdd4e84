#include "game/shell/EditionFiles.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/KIPlatform.h"
#include "engine/resources/FileSystem.h"
#include "game/shell/gcConfig.h"

namespace KAV {

namespace {

struct EditionFile {
    const char* waiverFlag;
    const char* nameKey;
};

constexpr EditionFile kEditionFiles[] = {
    {"run_if_url_lost", "url_file"},
    {"run_if_exe_lost", "exe_file"},
};

// Below the root after "..", links and the like are resolved; the root itself is not a file
// to open.
bool IsInsideRoot(const std::string& path, const std::string& resourceRoot)
{
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(resourceRoot, error);
    if (error)
        return false;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    if (error)
        return false;
    const std::filesystem::path relative = resolved.lexically_relative(root);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

} // namespace

bool CheckEditionFiles(const KCPropertyMap& edition, const std::string& resourceRoot)
{
    for (const EditionFile& file : kEditionFiles) {
        if (IntOf(edition, file.waiverFlag) != 0)
            continue;
        // An empty name tests the root itself, which exists.
        if (PathExists(resourceRoot + TextOf(edition, file.nameKey)))
            continue;
        if (GetPlatform())
            GetPlatform()->MessageBox(kCorruptFilesText, kCorruptFilesCaption, KAV_MB_OK);
        return false;
    }
    return true;
}

void OpenEditionFiles(const KCPropertyMap& edition, const std::string& resourceRoot)
{
    if (!GetPlatform())
        return;
    for (const EditionFile& file : kEditionFiles) {
        const std::string name = TextOf(edition, file.nameKey);
        if (name.empty())
            continue;
        const std::string path = resourceRoot + name;
        if (PathExists(path) && IsInsideRoot(path, resourceRoot))
            (void)GetPlatform()->OpenWithDefaultProgram(path);
    }
}

} // namespace KAV
