#include "engine/services/SavedXmlFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace KAV {

namespace {

void ReportFailure(const std::string& path, const std::string& reason)
{
    std::fprintf(stderr, "Could not save %s: %s\n", path.c_str(), reason.c_str());
}

} // namespace

bool KeepAsideIfUnreadable(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    pugi::xml_document existing;
    if (existing.load_file(path.c_str()))
        return false;
    std::filesystem::rename(path, path + ".bad", error);
    if (error) {
        std::fprintf(stderr, "Could not keep the unreadable %s aside: %s\n", path.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

bool SaveXmlReplacing(const pugi::xml_document& document, const std::string& path,
                      const char* indent)
{
    KeepAsideIfUnreadable(path);
    const std::string temporary = path + ".tmp";
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            ReportFailure(path, "the temporary file " + temporary + " cannot be created");
            return false;
        }
        document.save(out, indent, pugi::format_default, pugi::encoding_utf8);
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            ReportFailure(path, "writing " + temporary + " failed");
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        ReportFailure(path, error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace KAV
