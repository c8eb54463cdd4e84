#pragma once
// Writes a baked font as a BMFont XML description and its one PNG page: white
// glyphs whose coverage is in the alpha channel.

#include <filesystem>
#include <pugixml.hpp>
#include <string>

#include "tools/fontbaker/BakedFont.h"

namespace fontbaker {

class BmFontWriter {
public:
    // The description document; `pageFile` is the page's file name as the
    // description names it (the page lies beside the description).
    [[nodiscard]] static pugi::xml_document Describe(const BakedFont& font,
                                                     const std::string& pageFile);

    // Writes the description to `descriptionPath` and the page to `pageFile` in
    // the same folder, making the folder when needed. `pageFile` must be a bare
    // file name. False with the reason in `error` when a file cannot be written.
    [[nodiscard]] static bool Write(const BakedFont& font,
                                    const std::filesystem::path& descriptionPath,
                                    const std::string& pageFile, std::string& error);

private:
    [[nodiscard]] static bool WritePage(const BakedFont& font, const std::filesystem::path& path);
};

} // namespace fontbaker
