#pragma once
// A TrueType font file held in memory, with the few questions the baker asks
// of it. All metrics are in font units unless a scale is passed in.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace fontbaker {

struct FontVerticalMetrics {
    int ascent = 0;  // above the baseline, positive
    int descent = 0; // below the baseline, negative
    int lineGap = 0;
};

// A glyph's pixel box relative to the pen on the baseline (y grows downwards).
struct GlyphBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    [[nodiscard]] int Width() const { return x1 - x0; }
    [[nodiscard]] int Height() const { return y1 - y0; }
};

class TrueTypeFont {
public:
    // Null when the file cannot be read or is no TrueType font.
    [[nodiscard]] static std::unique_ptr<TrueTypeFont> Load(const std::filesystem::path& path,
                                                            std::string& error);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    // 0 when the font has no glyph for the code point.
    [[nodiscard]] int GlyphIndex(char32_t codePoint) const;
    // The scale that makes the em square `pixels` high (the usual "font size").
    [[nodiscard]] float ScaleForEmPixels(float pixels) const;
    [[nodiscard]] FontVerticalMetrics VerticalMetrics() const;
    [[nodiscard]] int AdvanceWidth(int glyph) const;
    // The pair adjustment from the GPOS or kern table, in font units.
    [[nodiscard]] int KernAdvance(int first, int second) const;
    [[nodiscard]] bool IsGlyphEmpty(int glyph) const;
    [[nodiscard]] GlyphBox BitmapBox(int glyph, float scale) const;
    // Writes the glyph's coverage (0-255) into a width x height area of `out`
    // whose rows are `stride` bytes apart; the area is the glyph's BitmapBox.
    void Rasterize(int glyph, float scale, unsigned char* out, int width, int height,
                   int stride) const;

    // The family name from the name table ("DejaVu Sans"), empty when absent.
    [[nodiscard]] std::string FamilyName() const;
    // The style bits of the head table.
    [[nodiscard]] bool IsBold() const;
    [[nodiscard]] bool IsItalic() const;

private:
    TrueTypeFont();
    [[nodiscard]] unsigned MacStyle() const;

    std::vector<unsigned char> bytes_;
    std::unique_ptr<stbtt_fontinfo> info_;
};

} // namespace fontbaker
