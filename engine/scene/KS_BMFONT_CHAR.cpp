/*
 * Turns one glyph element into plain 64-bit numbers and narrows them only on request, so an
 * oversized number in a description saturates instead of wrapping.
 */
#include "engine/scene/KS_BMFONT_CHAR.h"

#include <algorithm>
#include <limits>

namespace KAV {

KS_BMFONT_CHAR KS_BMFONT_CHAR::Read(const pugi::xml_node& entry)
{
    KS_BMFONT_CHAR glyph;
    const pugi::xml_attribute id = entry.attribute("id");
    // Kept apart from the number, since a missing id and an id of 0 both read as 0.
    glyph.hasId = static_cast<bool>(id);
    glyph.id = id.as_llong();
    glyph.x = entry.attribute("x").as_llong();
    glyph.y = entry.attribute("y").as_llong();
    glyph.width = entry.attribute("width").as_llong();
    glyph.height = entry.attribute("height").as_llong();
    glyph.xOffset = entry.attribute("xoffset").as_llong();
    glyph.yOffset = entry.attribute("yoffset").as_llong();
    glyph.xAdvance = entry.attribute("xadvance").as_llong();
    glyph.page = entry.attribute("page").as_llong();
    return glyph;
}

int32_t KS_BMFONT_CHAR::AsInt(long long value)
{
    // Clamped before the cast: 3000000000 becomes 2147483647, where the cast alone would give a
    // negative number.
    return static_cast<int32_t>(std::clamp<long long>(value, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
}

uint32_t KS_BMFONT_CHAR::AsUint(long long value)
{
    // A value of -5 becomes 0 rather than 4294967291.
    return static_cast<uint32_t>(
        std::clamp<long long>(value, 0, std::numeric_limits<uint32_t>::max()));
}

float TextureFraction(double pixels, double textureSize)
{
    return textureSize > 0.0 ? static_cast<float>(pixels / textureSize) : 0.0f;
}

} // namespace KAV
