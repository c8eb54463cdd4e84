#pragma once
// One glyph entry ("char" in "chars") of a BMFont description, read as written. Both of the
// engine's fonts read their glyphs through it; each decides which entries it keeps and how
// it stores the numbers.

#include <cstdint>

#include <pugixml.hpp>

namespace KAV {

struct KS_BMFONT_CHAR {
    bool hasId = false;
    long long id = 0; // 0 when the text is no number
    long long x = 0;
    long long y = 0;
    long long width = 0;
    long long height = 0;
    long long xOffset = 0;
    long long yOffset = 0;
    long long xAdvance = 0;
    long long page = 0;

    [[nodiscard]] static KS_BMFONT_CHAR Read(const pugi::xml_node& entry);

    // Reads every element child of a "chars" node, in order, and hands it to `visit`.
    template <typename Visit>
    static void ForEach(const pugi::xml_node& chars, Visit visit)
    {
        for (const pugi::xml_node& entry : chars.children())
            if (entry.type() == pugi::node_element)
                visit(Read(entry));
    }

    // A number saturated to the range of a signed or unsigned 32-bit field.
    [[nodiscard]] static int32_t AsInt(long long value);
    [[nodiscard]] static uint32_t AsUint(long long value);
};

// A pixel position as a fraction of a texture size; 0 for a size of 0 rather than a division
// by zero.
[[nodiscard]] float TextureFraction(double pixels, double textureSize);

} // namespace KAV
