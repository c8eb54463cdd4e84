/*
 * Derives the start folder and the resource root from the current directory, creates the root if
 * it is missing and moves the process into it. GetResourcePaths does this once and keeps the
 * result. Order matters: the start folder is read before the move, so a second InitResourcePaths
 * run from "/app/Resources" would yield "/app/Resources/Resources/".
 */
#include "engine/resources/ResourcePaths.h"

#include "engine/core/KS_CALLBACK.h"
#include "engine/core/StatusText.h"
#include "engine/core/StringUtils.h"
#include "engine/resources/FileSystem.h"

#include <filesystem>
#include <system_error>

namespace KAV {

std::string GetCurrentDirectoryPath()
{
    std::error_code error;
    std::string path = std::filesystem::current_path(error).string();
    if (error) {
        return {};
    }
    // Only where "\" separates folders may it be rewritten: on POSIX systems it is
    // an ordinary character of a folder name.
    if constexpr (std::filesystem::path::preferred_separator == '\\') {
        ReplaceBackslashes(path);
    }
    return path;
}

namespace {

std::string WithTrailingSlash(std::string folder)
{
    // "/app" becomes "/app/", while the file system root "/" stays as it is.
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

} // namespace

KS_RESOURCE_PATHS InitResourcePaths()
{
    KS_RESOURCE_PATHS paths;
    paths.startFolder = WithTrailingSlash(GetCurrentDirectoryPath());
    paths.resourceRoot = paths.startFolder + "Resources/";

    if (!IsDirectory(paths.resourceRoot)) {
        if (!CreateDirectoryTree(paths.resourceRoot))
            g_statusText = "Cant create \"Resources\"directory";
        KS_CALLBACK::Invoke(g_hooks.hookStatus);
    }

    std::error_code ignored;
    std::filesystem::current_path(paths.resourceRoot, ignored);
    paths.currentFolder = paths.resourceRoot;
    return paths;
}

const KS_RESOURCE_PATHS& GetResourcePaths()
{
    // A function-local static is initialised once, even when several threads make the first call.
    static const KS_RESOURCE_PATHS paths = InitResourcePaths();
    return paths;
}

} // namespace KAV
