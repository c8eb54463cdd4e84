#include "engine/platform/sdl/UserDataFolder.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace KAV {

namespace {

// The absolute folder without trailing slashes; empty when the text is not usable (unset,
// empty, relative, or nothing left but the root).
std::string UsableAbsoluteFolder(const char* text)
{
    if (text == nullptr || text[0] != '/')
        return {};
    std::string folder = text;
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

std::string ChooseUserDataFolder(const char* xdgDataHome, const char* home,
                                 const std::string& fallback)
{
    std::string folder = UsableAbsoluteFolder(xdgDataHome);
    if (!folder.empty())
        return folder;
    folder = UsableAbsoluteFolder(home);
    if (!folder.empty())
        return folder + "/.local/share";
    return fallback;
}

std::string TempUserDataFolder()
{
    std::error_code error;
    std::string temp = std::filesystem::temp_directory_path(error).string();
    std::string base = UsableAbsoluteFolder(temp.c_str());
    if (error || base.empty())
        base = "/tmp";
    // One folder per user, so two accounts on one machine do not share saves.
    return base + "/kav-data-" + std::to_string(static_cast<unsigned long>(getuid()));
}

} // namespace KAV
