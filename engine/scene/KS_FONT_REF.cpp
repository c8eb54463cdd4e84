/*
 * Resolves a font named in XML to its registry entry, collecting colour and anchor on the way.
 */
#include "engine/scene/KS_FONT_REF.h"

#include "engine/core/KS_COLOR.h"
#include "engine/core/StringUtils.h"
#include "engine/scene/KCFontManager.h"

namespace KAV {

bool KS_FONT_REF::Load(const pugi::xml_node& node, const KCFontManager* manager)
{
    if (!node || !manager)
        return false;
    const pugi::xml_attribute name = node.attribute("fntName");
    if (!name)
        return false;
    fontName = name.as_string();
    if (const pugi::xml_attribute colorText = node.attribute("fntColor")) {
        // Starts from the current colour, and the text is parsed over it.
        KS_COLOR parsed(color);
        parsed.ParseHex(colorText.as_string());
        color = parsed.ToUInt32();
    }
    if (const pugi::xml_attribute anchor = node.attribute("fntHotSpot"))
        hotSpot = HotSpotFromName(anchor.as_string());
    // Name, colour and hot spot are already stored, so they remain after a failed lookup.
    font = manager->Find(fontName);
    return font != nullptr;
}

} // namespace KAV
