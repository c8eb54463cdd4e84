/*
 * Saves an XML document by writing a ".tmp" file beside the target and renaming it over the
 * target, so a failed write leaves a readable earlier file untouched. A target that does not parse
 * is first set aside under ".bad".
 */
#include "game/shell/SavedXmlFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace KAV {

namespace {

void KeepAsideIfUnreadable(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return;
    pugi::xml_document existing;
    if (existing.load_file(path.c_str()))
        return;
    std::filesystem::rename(path, path + ".bad", error);
}

} // namespace

bool SaveXmlReplacing(const pugi::xml_document& document, const std::string& path,
                      const char* indent)
{
    KeepAsideIfUnreadable(path);
    const std::string temporary = path + ".tmp";
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        document.save(out, indent, pugi::format_default, pugi::encoding_utf8);
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // The block above has closed the stream by now; some systems refuse to rename an open file.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace KAV
