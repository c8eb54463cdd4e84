/*
 * Turns a bitmap font's metrics into the rectangle of whole pixels that a text covers. The metrics
 * come from a BMFont XML description or from a built-in table of digits; both fill the same map
 * from character code to glyph, so CentredBox treats them alike. It walks the text twice, first
 * summing the advances to find where the pen starts, then placing each glyph and growing one box
 * around them with PixelBox::Include.
 */
#include "tools/levelmaker/ClueFont.h"

#include <algorithm>
#include <cmath>

#include <pugixml.hpp>

namespace levelmaker {

double PixelBox::Gap(const PixelBox& other) const
{
    // On each axis the larger difference is the distance between the facing edges. Spans 0 to 10
    // and 13 to 20 give max(13 - 10, 0 - 20) = 3.
    const double across = std::max(other.left - right, left - other.right);
    const double down = std::max(other.top - bottom, top - other.bottom);
    return std::max(across, down);
}

void PixelBox::Include(const PixelBox& other)
{
    // An empty box still has coordinates, 0 by default, and a plain minimum would drag the union
    // towards them. So an empty argument is skipped, and an empty receiver is replaced outright.
    if (other.Empty())
        return;
    if (Empty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

std::optional<ClueFont> ClueFont::Load(const std::string& path, std::string& error)
{
    pugi::xml_document document;
    if (!document.load_file(path.c_str())) {
        error = path + ": the clue font's description cannot be read";
        return std::nullopt;
    }
    const pugi::xml_node root = document.document_element();
    ClueFont font;
    font.lineHeight = root.child("common").attribute("lineHeight").as_int();
    for (const pugi::xml_node& node : root.child("chars").children()) {
        Glyph glyph;
        glyph.width = node.attribute("width").as_int();
        glyph.height = node.attribute("height").as_int();
        glyph.xOffset = node.attribute("xoffset").as_int();
        glyph.yOffset = node.attribute("yoffset").as_int();
        glyph.xAdvance = node.attribute("xadvance").as_int();
        font.glyphs[node.attribute("id").as_int()] = glyph;
    }
    // Runs after the glyphs are read, because a pair is stored in its second character's glyph; a
    // pair whose second character has no glyph is dropped.
    for (const pugi::xml_node& node : root.child("kernings").children()) {
        const auto second = font.glyphs.find(node.attribute("second").as_int());
        if (second != font.glyphs.end())
            second->second.kerning[node.attribute("first").as_int()] =
                node.attribute("amount").as_int();
    }
    if (font.glyphs.empty()) {
        error = path + ": the clue font has no glyphs";
        return std::nullopt;
    }
    return font;
}

ClueFont ClueFont::Builtin()
{
    ClueFont font;
    font.lineHeight = 16;
    // Ink width and height of each digit, '0' to '9'; the digits stand 1 px apart.
    constexpr int kInk[10][2] = {{9, 12}, {7, 11}, {7, 11}, {8, 12}, {9, 11},
                                 {8, 12}, {9, 12}, {8, 11}, {8, 12}, {8, 12}};
    for (int digit = 0; digit < 10; ++digit) {
        const auto [width, height] = kInk[digit];
        font.glyphs['0' + digit] = Glyph{width, height, 0, 2, width + 1, {}};
    }
    return font;
}

PixelBox ClueFont::CentredBox(const std::string& text, double x, double y) const
{
    int lineWidth = 0;
    for (char c : text) {
        const auto glyph = glyphs.find(static_cast<unsigned char>(c));
        if (glyph != glyphs.end())
            lineWidth += glyph->second.xAdvance;
    }
    // With the built-in digits "10" advances 8 + 10 = 18, so the pen starts at -9. Centred on
    // (100, 50) the '1' covers x 91 to 98 and the '0' 99 to 108.
    double pen = -static_cast<double>(lineWidth) * 0.5;
    const double top = -static_cast<double>(lineHeight) * 0.5;
    PixelBox box;
    int previous = 0;
    for (char c : text) {
        const int code = static_cast<unsigned char>(c);
        const auto found = glyphs.find(code);
        // A character without a glyph takes no room and leaves previous alone, so its neighbours
        // kern as if they were adjacent.
        if (found == glyphs.end())
            continue;
        const Glyph& glyph = found->second;
        // A kerned pair closes up: the glyph and the pen after it move by the amount.
        const auto kern = glyph.kerning.find(previous);
        pen += kern != glyph.kerning.end() ? kern->second : 0;
        // A glyph placed on half a pixel lands on the next whole one.
        const double left = std::floor(x + pen + glyph.xOffset + 0.5);
        const double glyphTop = std::floor(y + top + glyph.yOffset + 0.5);
        box.Include(PixelBox{left, glyphTop, left + glyph.width, glyphTop + glyph.height});
        pen += glyph.xAdvance;
        previous = code;
    }
    return box;
}

} // namespace levelmaker
