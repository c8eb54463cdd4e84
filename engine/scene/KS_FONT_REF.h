#pragma once
// How an object described in XML names one of the registered fonts, with the colour and
// the anchor it draws in: the attributes "fntName", "fntColor" (hexadecimal AARRGGBB) and
// "fntHotSpot" ("HS_UL" to "HS_DR").

#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace KAV {

class KCFontManager;
class KCFontText;

struct KS_FONT_REF {
    KCFontText* font = nullptr; // in the registry, not owned; null when not registered
    std::string fontName;
    uint32_t color = 0xFFFFFFFF;
    int32_t hotSpot = 4;

    // False when the node or the manager is null or the node has no "fntName". Colour and
    // hot spot stay as they are when their attributes are absent. True when the font is
    // registered, else false with a null font.
    bool Load(const pugi::xml_node& node, const KCFontManager* manager);
};

} // namespace KAV
