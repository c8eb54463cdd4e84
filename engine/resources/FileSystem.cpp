/*
 * Answers questions about files and folders, makes folder trees, lists folders and tells zip
 * archives from other files. The queries use the error_code forms of std::filesystem, so a file
 * system error reads as "no" instead of an exception. ListDirectory goes through ListDirectoryEx,
 * which filters by kind and wildcard, then sorts and appends. No state is kept between calls.
 */
#include "engine/resources/FileSystem.h"

#include "engine/core/StringUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace KAV {

bool PathExists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

bool IsDirectory(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsPathInsideFolder(const std::string& path, const std::string& folder)
{
    std::error_code error;
    // Resolves links in the part of the path that exists and tidies the rest as text, so a file
    // not yet created can be tested too.
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return false;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    if (error)
        return false;
    // With root "/data", the path "/data/../etc/x" becomes "../etc/x" and is refused for its first
    // part. Comparing whole parts also refuses "/data2/x", which a plain text prefix test would
    // let in.
    const std::filesystem::path relative = resolved.lexically_relative(root);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

bool CreateDirectoryTree(const std::string& path)
{
    if (IsDirectory(path)) {
        return true;
    }
    std::string normalised = path;
    ReplaceBackslashes(normalised);

    // Each part keeps its "/", so the growing prefix walks the folders one level
    // at a time ("a/", "a/b/", "a/b/c").
    std::string prefix;
    for (const std::string& part : SplitString(false, normalised, '/')) {
        prefix += part;
        if (!PathExists(prefix)) {
            // A failed step does not stop the loop; the check after it alone decides the result.
            std::error_code ignored;
            fs::create_directory(prefix, ignored);
        }
    }
    return IsDirectory(normalised);
}

namespace {

char LowerAscii(char c)
{
    // Bytes outside A to Z stay as they are, whatever the locale, so UTF-8 letters must match
    // exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// "*" and "?" wildcards, ASCII case ignored.
bool MatchesWildcard(const char* pattern, const char* name)
{
    // Iterative matcher with a single backtrack point: linear enough for file names.
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            starPattern = pattern++;
            starName = name;
        } else if (*pattern == '?' ||
                   (*pattern != '\0' && LowerAscii(*pattern) == LowerAscii(*name))) {
            ++pattern;
            ++name;
        } else if (starPattern != nullptr) {
            // On a mismatch the last "*" takes one more character and matching resumes after it.
            // For "*.xml" and "a.b.xml" the star grows until it covers "a.b".
            pattern = starPattern + 1;
            name = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "ab*" accepts "ab".
    while (*pattern == '*') {
        ++pattern;
    }
    return *pattern == '\0';
}

bool MatchesExtension(const std::string& name, const std::string& extension)
{
    if (extension == "*") {
        return true; // "*.*" takes names without a dot as well
    }
    return MatchesWildcard(("*." + extension).c_str(), name.c_str());
}

bool WantedKind(const fs::directory_entry& entry, ListMode mode)
{
    // An entry whose type cannot be read counts as neither kind.
    std::error_code error;
    if (mode == ListMode::Folders) {
        return entry.is_directory(error);
    }
    return entry.is_regular_file(error);
}

} // namespace

void ListDirectoryEx(const std::string& folder, std::vector<std::string>& list, int32_t mode,
                     const std::string& extension)
{
    if (mode != static_cast<int32_t>(ListMode::Files) &&
        mode != static_cast<int32_t>(ListMode::Folders)) {
        return;
    }
    const auto listMode = static_cast<ListMode>(mode);

    std::vector<std::string> found;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // An error ends the walk but keeps the names found so far.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (WantedKind(*it, listMode) && MatchesExtension(name, extension)) {
            found.push_back(std::move(name));
        }
    }
    std::sort(found.begin(), found.end());
    list.insert(list.end(), std::make_move_iterator(found.begin()),
                std::make_move_iterator(found.end()));
}

std::vector<std::string> ListDirectory(const std::string& folder)
{
    std::vector<std::string> names;
    ListDirectoryEx(folder, names, static_cast<int32_t>(ListMode::Files), "*");
    return names;
}

int32_t SniffFileType(const std::string& path)
{
    if (IsDirectory(path)) {
        return -1;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return -1;
    }
    // Zero-filled, so a file shorter than three bytes compares as a non-archive.
    char head[3] = {};
    file.read(head, sizeof head);
    const auto byte = [&head](int i) {
        // Without the unsigned step, a byte from 0x80 up could turn negative and set all the
        // higher bits.
        return static_cast<int32_t>(static_cast<unsigned char>(head[i]));
    };
    const int32_t value = byte(0) | (byte(1) << 8) | (byte(2) << 16);
    return value == kZipFileType ? kZipFileType : 0;
}

} // namespace KAV
