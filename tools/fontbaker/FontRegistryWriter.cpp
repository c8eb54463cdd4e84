/*
 * Checks a resource group and a list of font names, builds the registry as an XML tree and saves
 * it as UTF-8. Write does the checks and the file work; Describe only builds the tree from what it
 * is given, so a direct caller must pass names that are already usable.
 */
#include "tools/fontbaker/FontRegistryWriter.h"

#include <system_error>

namespace fontbaker {

namespace {

// A resource name is split at blanks, and the file must lie in the group itself.
bool IsUsableName(const std::string& name)
{
    // The name becomes the stem of two references: "my font" in the group "g" would give "g my
    // font.png", with one blank too many.
    return !name.empty() && name.find_first_of(" /\\") == std::string::npos && name != "." &&
           name != "..";
}

} // namespace

pugi::xml_document FontRegistryWriter::Describe(const std::string& group,
                                                const std::vector<std::string>& names)
{
    pugi::xml_document document;
    pugi::xml_node fonts = document.append_child("fonts");
    // An empty group must not leave a leading blank: "body" alone gives "body.png".
    const std::string prefix = group.empty() ? std::string() : group + " ";
    for (const std::string& name : names) {
        pugi::xml_node font = fonts.append_child("font");
        font.append_attribute("name").set_value(name.c_str());
        font.append_attribute("texture").set_value((prefix + name + ".png").c_str());
        font.append_attribute("xml").set_value((prefix + name + ".xml").c_str());
    }
    return document;
}

bool FontRegistryWriter::Write(const std::filesystem::path& path, const std::string& group,
                               const std::vector<std::string>& names, std::string& error)
{
    if (group.find(' ') != std::string::npos) {
        error = "a resource group cannot contain a blank: \"" + group + "\"";
        return false;
    }
    for (const std::string& name : names) {
        if (!IsUsableName(name)) {
            error = "not a usable font name: \"" + name + "\"";
            return false;
        }
    }
    // If the folder is still not there afterwards, save_file fails and that is reported.
    std::error_code ignored;
    if (!path.parent_path().empty())
        std::filesystem::create_directories(path.parent_path(), ignored);
    if (!Describe(group, names)
             .save_file(path.c_str(), "\t", pugi::format_default, pugi::encoding_utf8)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace fontbaker
