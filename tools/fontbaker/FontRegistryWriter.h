#pragma once
// Writes the font registry fonts.xml: one entry per font, naming its
// description and its page by resource name ("<group> <file>").

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace fontbaker {

class FontRegistryWriter {
public:
    // <fonts><font name="N" texture="GROUP N.png" xml="GROUP N.xml"/>...</fonts>,
    // in the order given. `group` is the resource group the fonts lie in, as it
    // is mounted ("data/share/font").
    [[nodiscard]] static pugi::xml_document Describe(const std::string& group,
                                                     const std::vector<std::string>& names);

    // False with the reason in `error` when the group holds a blank, a name is
    // no bare file stem, or the file cannot be written.
    [[nodiscard]] static bool Write(const std::filesystem::path& path, const std::string& group,
                                    const std::vector<std::string>& names, std::string& error);
};

} // namespace fontbaker
