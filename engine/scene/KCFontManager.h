#pragma once
// The registry of the game's fonts: one KCFontText per entry of the font registry file
// (fonts.xml), found by name. The fonts hold one repository reference on their textures
// until ReleaseTextures.
//
// The registry file:
//   <fonts><font name="sans_16" texture="data/share/font sans_16.png"
//                xml="data/share/font sans_16.xml"/>...</fonts>

#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/scene/KCFontText.h"

namespace KAV {

class KCFontManager {
public:
    using Fonts = std::map<std::string, std::unique_ptr<KCFontText>>;

    // Glyphs a registered font can draw in one text.
    static constexpr std::size_t kGlyphCapacity = 600;

    KCFontManager() = default;
    ~KCFontManager();
    KCFontManager(const KCFontManager&) = delete;
    KCFontManager& operator=(const KCFontManager&) = delete;

    // Reads the registry file through g_resources. False when it is missing or does not
    // parse; the registry stays as it was.
    bool Load(const std::string& resourceName);
    // Registers a font per child of the "fonts" element; an entry without a name, texture
    // or description is skipped, and the first entry of a name wins. A missing description
    // is the fatal load error naming it; a missing texture leaves the default texture.
    // True.
    bool LoadFonts(const pugi::xml_node& fonts);
    // Gives back every font's texture reference (the fonts fall back to the renderer's
    // default texture) and purges the repository.
    void ReleaseTextures();

    [[nodiscard]] KCFontText* Find(const std::string& name) const;
    [[nodiscard]] const Fonts& GetFonts() const { return m_fonts; }

private:
    Fonts m_fonts;
};

} // namespace KAV
