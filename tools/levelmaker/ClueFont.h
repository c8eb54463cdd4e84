#pragma once
// The metrics of the bitmap font the game draws the clue numbers with (an AngelCode BMFont
// description), enough to know which pixels a number covers: the game centres each number on
// its place, moving the pen by the glyphs' advances and drawing each glyph's rectangle at its
// offsets, a kerning pair closing the pair up; a glyph that falls on half a pixel is drawn
// from the next whole pixel.

#include <map>
#include <optional>
#include <string>

namespace levelmaker {

// A rectangle of screen pixels: left and top included, right and bottom excluded.
struct PixelBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    [[nodiscard]] bool Empty() const { return right <= left || bottom <= top; }
    [[nodiscard]] bool Inside(const PixelBox& outer) const
    {
        return left >= outer.left && top >= outer.top && right <= outer.right &&
               bottom <= outer.bottom;
    }
    [[nodiscard]] bool Overlaps(const PixelBox& other) const
    {
        return left < other.right && other.left < right && top < other.bottom &&
               other.top < bottom;
    }
    // Pixels between the two boxes along the axis on which they stand furthest apart;
    // negative when they overlap.
    [[nodiscard]] double Gap(const PixelBox& other) const;
    void Include(const PixelBox& other);
};

class ClueFont {
public:
    struct Glyph {
        int width = 0;
        int height = 0;
        int xOffset = 0;
        int yOffset = 0;
        int xAdvance = 0;
        std::map<int, int> kerning; // by the previous character
    };

    // Reads a BMFont XML description; nothing when it cannot be read or holds no glyph.
    [[nodiscard]] static std::optional<ClueFont> Load(const std::string& path, std::string& error);
    // The shipped clue font's digits, for layouts made without the game's data at hand.
    [[nodiscard]] static ClueFont Builtin();

    // The pixels the text covers when the game draws it centred on (x, y), whole pixels;
    // empty when no character has a glyph.
    [[nodiscard]] PixelBox CentredBox(const std::string& text, double x, double y) const;

    int lineHeight = 0;
    std::map<int, Glyph> glyphs;
};

} // namespace levelmaker
