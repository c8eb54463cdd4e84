#include "fuzz/support/FuzzScratch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace KAV::fuzz {

namespace {

[[noreturn]] void Stop(const std::string& why)
{
    std::fprintf(stderr, "fuzz scratch: %s\n", why.c_str());
    std::abort();
}

std::string MakeScratchFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kav_fuzz_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        Stop("cannot make a folder like " + pattern);
    // A run that ends normally leaves nothing behind; after a crash scripts/fuzz.sh
    // removes the whole temporary folder it gave the run.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    return pattern;
}

} // namespace

const std::string& ScratchFolder()
{
    // Never destroyed: the exit handler that removes the folder runs after the
    // destructors of statics made before it was registered.
    static const std::string* const folder = new std::string(MakeScratchFolder());
    return *folder;
}

void WriteScratchFile(const std::string& relativePath, const uint8_t* data, size_t size)
{
    const std::filesystem::path path = std::filesystem::path(ScratchFolder()) / relativePath;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out)
        Stop("cannot write " + path.string());
}

const KS_RESOURCE_PATHS& ScratchResourcePaths()
{
    static const KS_RESOURCE_PATHS paths = [] {
        KS_RESOURCE_PATHS made;
        made.startFolder = ScratchFolder() + "/";
        made.resourceRoot = made.startFolder;
        made.currentFolder = made.resourceRoot;
        return made;
    }();
    return paths;
}

} // namespace KAV::fuzz
