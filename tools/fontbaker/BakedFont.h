#pragma once
// A font turned into one page of glyph coverage plus the description the
// engine reads: every glyph's rectangle on the page, its offsets from the pen
// and its advance, and the kerning pairs.

#include <string>
#include <vector>

namespace fontbaker {

struct BakedGlyph {
    char32_t id = 0;
    int x = 0; // rectangle on the page, pixels; 0 x 0 for blank glyphs
    int y = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0; // from the pen to the rectangle's left edge
    int yoffset = 0; // from the top of the line to the rectangle's top edge
    int xadvance = 0;
};

// Drawn after `first`, `second` moves by `amount` pixels.
struct BakedKerning {
    char32_t first = 0;
    char32_t second = 0;
    int amount = 0;
};

struct BakedFont {
    std::string face;
    int size = 0; // pixels per em
    bool bold = false;
    bool italic = false;
    int padding = 0; // clear pixels kept around every glyph on the page
    int digitSpacing = -1; // pixels between the trimmed digits; below 0 as the font spaces them
    int lineHeight = 0;
    int base = 0; // from the top of the line to the baseline
    int pageWidth = 0;
    int pageHeight = 0;
    std::vector<BakedGlyph> glyphs;      // by id
    std::vector<BakedKerning> kernings;  // by first, then second
    std::vector<unsigned char> coverage; // pageWidth x pageHeight, row by row
    std::vector<char32_t> missing;       // required characters the font has no glyph for
};

} // namespace fontbaker
