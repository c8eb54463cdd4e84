/*
 * Bakes a TrueType font into one coverage page with metrics and kerning. BakeFont checks the
 * options, collects the glyphs the font has, packs their padded boxes, then draws each one at its
 * place and gathers the kerning pairs. The source list, the sizes given to the packer and the
 * positions it returns are matched by index, so none may be reordered or filtered on its own.
 * Missing required characters are only recorded, but a missing essential one, bad options or a
 * page that overflows end the bake with a reason in the error text.
 */
#include "tools/fontbaker/FontBaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/fontbaker/CharacterSet.h"
#include "tools/fontbaker/GlyphPacker.h"

namespace fontbaker {

namespace {

// The box is in pixels relative to the pen on the baseline, with y growing downwards, so y0 is
// negative for ink above the baseline.
struct SourceGlyph {
    char32_t code = 0;
    int index = 0; // in the font
    GlyphBox box;  // empty for blank glyphs
};

// Halves round away from zero: 2.5 gives 3 and -0.5 gives -1.
int RoundToPixels(float value)
{
    return static_cast<int>(std::lround(value));
}

std::string CodePointName(char32_t code)
{
    // Room for "U+", up to eight hex digits and the terminator; "?" comes out as U+003F.
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

// The characters to bake with their glyphs, by code; required characters the
// font lacks are listed in `missing`, optional ones are dropped quietly.
std::vector<SourceGlyph> CollectGlyphs(const TrueTypeFont& font, float scale,
                                       std::vector<char32_t>& missing)
{
    std::vector<SourceGlyph> glyphs;
    auto add = [&](char32_t code, bool required) {
        const int index = font.GlyphIndex(code);
        // Index 0 is the TrueType glyph for missing characters, so it means the font lacks this
        // one.
        if (index == 0) {
            if (required)
                missing.push_back(code);
            return;
        }
        // A blank glyph such as the space stays in the list with an empty box, because its advance
        // is still needed.
        SourceGlyph glyph{code, index, {}};
        if (!font.IsGlyphEmpty(index))
            glyph.box = font.BitmapBox(index, scale);
        glyphs.push_back(glyph);
    };
    for (char32_t code : RequiredCodePoints())
        add(code, true);
    for (char32_t code : OptionalCodePoints())
        add(code, false);
    // BakedFont promises glyphs by id and kernings by first, then second; both follow from this
    // order, however the character lists are arranged.
    std::sort(glyphs.begin(), glyphs.end(),
              [](const SourceGlyph& a, const SourceGlyph& b) { return a.code < b.code; });
    return glyphs;
}

bool HasEssentials(const std::vector<SourceGlyph>& glyphs, std::string& error)
{
    for (char32_t code : EssentialCodePoints()) {
        const bool found = std::any_of(glyphs.begin(), glyphs.end(),
                                       [code](const SourceGlyph& g) { return g.code == code; });
        if (!found) {
            error = "the font has no glyph for " + CodePointName(code);
            return false;
        }
    }
    return true;
}

// Padding is added on both sides: a 10 x 12 box with padding 2 asks for 14 x 16. Blank glyphs get
// a 0 x 0 entry instead of being left out, which keeps the indexes in step with the glyphs.
std::vector<RectSize> PaddedSizes(const std::vector<SourceGlyph>& glyphs, int padding)
{
    std::vector<RectSize> sizes;
    sizes.reserve(glyphs.size());
    for (const SourceGlyph& glyph : glyphs) {
        const bool blank = glyph.box.Width() <= 0 || glyph.box.Height() <= 0;
        sizes.push_back(
            blank ? RectSize{}
                  : RectSize{glyph.box.Width() + 2 * padding, glyph.box.Height() + 2 * padding});
    }
    return sizes;
}

bool IsDigit(char32_t code)
{
    return code >= U'0' && code <= U'9';
}

// Narrows the glyph's rectangle to the page columns that hold coverage, keeping the pen at
// the ink's left edge and the advance `spacing` pixels past its right edge.
void TrimToInk(BakedGlyph& glyph, const BakedFont& baked, int spacing)
{
    // Reads the finished page, so the glyph must be rasterized first. Columns count from the
    // rectangle's untrimmed left edge, which is why glyph.x changes only after both scans.
    const auto inked = [&](int column) {
        for (int row = 0; row < glyph.height; ++row) {
            const std::size_t at = static_cast<std::size_t>(glyph.y + row) * baked.pageWidth +
                                   static_cast<std::size_t>(glyph.x + column);
            if (baked.coverage[at] != 0)
                return true;
        }
        return false;
    };
    int first = 0;
    int last = glyph.width - 1;
    while (first <= last && !inked(first))
        ++first;
    while (last >= first && !inked(last))
        --last;
    // No column holds coverage, so the rectangle and the font's own advance stay as they were.
    if (first > last)
        return;
    // With width 8 and ink in columns 1 to 6, x moves by 1, the width becomes 6, and a spacing of
    // 1 gives an advance of 7. Height and yoffset are not trimmed.
    glyph.x += first;
    glyph.width = last - first + 1;
    glyph.xoffset = 0;
    glyph.xadvance = glyph.width + spacing;
}

// Reads padding, base and digitSpacing from the baked font, so the caller has to set them before
// this call.
void PlaceGlyphs(const TrueTypeFont& font, float scale, const std::vector<SourceGlyph>& sources,
                 const PackedPage& page, BakedFont& baked)
{
    // Starts all clear, so padding and unused space hold zero coverage.
    baked.coverage.assign(
        static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height), 0);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const SourceGlyph& source = sources[i];
        BakedGlyph glyph;
        glyph.id = source.code;
        glyph.xadvance =
            std::max(0, RoundToPixels(static_cast<float>(font.AdvanceWidth(source.index)) * scale));
        if (source.box.Width() > 0 && source.box.Height() > 0) {
            // The packed position is the corner of the padded cell; the glyph itself starts inside
            // it, so a cell at 20 with padding 2 puts the glyph at 22.
            glyph.x = page.positions[i].x + baked.padding;
            glyph.y = page.positions[i].y + baked.padding;
            glyph.width = source.box.Width();
            glyph.height = source.box.Height();
            glyph.xoffset = source.box.x0;
            // Changes from baseline to top of line: base 30 and y0 -22 give an offset of 8.
            glyph.yoffset = baked.base + source.box.y0;
            unsigned char* target =
                baked.coverage.data() + static_cast<std::size_t>(glyph.y) * page.width + glyph.x;
            // The page width is the row stride, so the glyph is drawn straight into its place on
            // the page.
            font.Rasterize(source.index, scale, target, glyph.width, glyph.height, page.width);
            if (baked.digitSpacing >= 0 && IsDigit(glyph.id))
                TrimToInk(glyph, baked, baked.digitSpacing);
        }
        baked.glyphs.push_back(glyph);
    }
}

// Every ordered pair of baked glyphs whose adjustment is at least half a pixel.
std::vector<BakedKerning> CollectKernings(const TrueTypeFont& font, float scale,
                                          const std::vector<SourceGlyph>& glyphs,
                                          bool digitsSpaced)
{
    // Tries every pair in both orders, including a glyph with itself. The character lists hold at
    // most 300 codes, so that is up to 90000 lookups.
    std::vector<BakedKerning> kernings;
    for (const SourceGlyph& first : glyphs) {
        for (const SourceGlyph& second : glyphs) {
            // Trimmed digits get their distance from the chosen spacing alone; a kerning pair
            // would shift them again.
            if (digitsSpaced && (IsDigit(first.code) || IsDigit(second.code)))
                continue;
            const int amount = RoundToPixels(
                static_cast<float>(font.KernAdvance(first.index, second.index)) * scale);
            if (amount != 0)
                kernings.push_back({first.code, second.code, amount});
        }
    }
    return kernings;
}

bool CheckOptions(const BakeOptions& options, std::string& error)
{
    if (options.pixelSize < 4 || options.pixelSize > 256) {
        error = "the pixel size must be 4 to 256";
        return false;
    }
    if (options.padding < 0 || options.padding > 16) {
        error = "the padding must be 0 to 16";
        return false;
    }
    // Only an upper limit, because a negative spacing is valid and leaves the digits as the font
    // spaces them.
    if (options.digitSpacing > 16) {
        error = "the digit spacing must be at most 16";
        return false;
    }
    return true;
}

} // namespace

std::optional<BakedFont> BakeFont(const TrueTypeFont& font, const BakeOptions& options,
                                  std::string& error)
{
    if (!CheckOptions(options, error))
        return std::nullopt;
    const float scale = font.ScaleForEmPixels(static_cast<float>(options.pixelSize));
    BakedFont baked;
    const std::vector<SourceGlyph> sources = CollectGlyphs(font, scale, baked.missing);
    if (!HasEssentials(sources, error))
        return std::nullopt;
    // Packing needs only sizes, so a font that does not fit is refused before anything is drawn.
    const std::optional<PackedPage> page =
        PackIntoPage(PaddedSizes(sources, options.padding), kMaxPageSide);
    if (!page) {
        error = "the glyphs do not fit on a " + std::to_string(kMaxPageSide) + " x " +
                std::to_string(kMaxPageSide) + " page";
        return std::nullopt;
    }
    const FontVerticalMetrics metrics = font.VerticalMetrics();
    baked.face = options.face.empty() ? font.FamilyName() : options.face;
    baked.size = options.pixelSize;
    baked.bold = font.IsBold();
    baked.italic = font.IsItalic();
    baked.padding = options.padding;
    baked.digitSpacing = options.digitSpacing;
    // The descent is negative below the baseline, so subtracting it adds height: ascent 800,
    // descent -200 and gap 100 at scale 0.02 give 22 pixels, with the base at 16.
    baked.lineHeight = RoundToPixels(
        static_cast<float>(metrics.ascent - metrics.descent + metrics.lineGap) * scale);
    baked.base = RoundToPixels(static_cast<float>(metrics.ascent) * scale);
    baked.pageWidth = page->width;
    baked.pageHeight = page->height;
    PlaceGlyphs(font, scale, sources, *page, baked);
    baked.kernings = CollectKernings(font, scale, sources, options.digitSpacing >= 0);
    return baked;
}

} // namespace fontbaker
