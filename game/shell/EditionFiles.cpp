#include "game/shell/EditionFiles.h"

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
    // Only the document: a program named by a data file is never started, since whoever can
    // edit the data would choose what runs on the player's machine.
    const std::string name = TextOf(edition, "url_file");
    if (name.empty())
        return;
    const std::string path = resourceRoot + name;
    if (PathExists(path) && IsPathInsideFolder(path, resourceRoot))
        (void)GetPlatform()->OpenWithDefaultProgram(path);
}

} // namespace KAV
