/*
 * Loads a font file into memory and answers questions about it through stb_truetype, except for
 * the style bits, which are read straight from the bytes. Load is the one way to get an object: it
 * fills bytes_ first and then sets up info_, which keeps a pointer into them, so bytes_ must not
 * be changed or resized while the font lives. Glyph arguments are indices as GlyphIndex returns
 * them, not code points.
 */
#include "tools/fontbaker/TrueTypeFont.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

namespace fontbaker {

namespace {

// The name table holds Windows names as big-endian UTF-16.
std::string Utf16BigEndianToUtf8(const char* bytes, int length)
{
    std::string text;
    for (int i = 0; i + 1 < length; i += 2) {
        char32_t code =
            (static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1]);
        // A high surrogate followed by a low one makes a single code point, and the extra step of
        // 2 skips the second half: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (code >= 0xD800 && code <= 0xDBFF && i + 3 < length) {
            const char32_t low = (static_cast<unsigned char>(bytes[i + 2]) << 8) |
                                 static_cast<unsigned char>(bytes[i + 3]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // The code point's size decides between one and four UTF-8 bytes; 0xE9 takes two, C3 A9.
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

} // namespace

TrueTypeFont::TrueTypeFont() : info_(std::make_unique<stbtt_fontinfo>())
{}

// Defined here because the header only declares stbtt_fontinfo, and unique_ptr needs the complete
// type to delete it.
TrueTypeFont::~TrueTypeFont() = default;

std::unique_ptr<TrueTypeFont> TrueTypeFont::Load(const std::filesystem::path& path,
                                                 std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path.string();
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
    font->bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // stb_truetype trusts the tables it is given, so at least the signature must be
    // there before it looks at them (the baker reads trusted system fonts only).
    const bool hasHeader = font->bytes_.size() >= 12;
    const int offset = hasHeader ? stbtt_GetFontOffsetForIndex(font->bytes_.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(font->info_.get(), font->bytes_.data(), offset)) {
        error = path.string() + " is not a TrueType font";
        return nullptr;
    }
    return font;
}

int TrueTypeFont::GlyphIndex(char32_t codePoint) const
{
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codePoint));
}

float TrueTypeFont::ScaleForEmPixels(float pixels) const
{
    // The result is pixels per font unit: with 2048 units per em, 16 pixels give 16 / 2048, and an
    // advance of 1024 units becomes 8 pixels.
    return stbtt_ScaleForMappingEmToPixels(info_.get(), pixels);
}

FontVerticalMetrics TrueTypeFont::VerticalMetrics() const
{
    FontVerticalMetrics metrics;
    stbtt_GetFontVMetrics(info_.get(), &metrics.ascent, &metrics.descent, &metrics.lineGap);
    return metrics;
}

int TrueTypeFont::AdvanceWidth(int glyph) const
{
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &leftBearing);
    return advance;
}

int TrueTypeFont::KernAdvance(int first, int second) const
{
    return stbtt_GetGlyphKernAdvance(info_.get(), first, second);
}

bool TrueTypeFont::IsGlyphEmpty(int glyph) const
{
    return stbtt_IsGlyphEmpty(info_.get(), glyph) != 0;
}

GlyphBox TrueTypeFont::BitmapBox(int glyph, float scale) const
{
    GlyphBox box;
    stbtt_GetGlyphBitmapBox(info_.get(), glyph, scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
    return box;
}

void TrueTypeFont::Rasterize(int glyph, float scale, unsigned char* out, int width, int height,
                             int stride) const
{
    stbtt_MakeGlyphBitmap(info_.get(), out, width, height, stride, scale, scale, glyph);
}

std::string TrueTypeFont::FamilyName() const
{
    constexpr int kFamilyNameId = 1;
    int length = 0;
    // Only the English Windows record is asked for, so a name stored solely under another platform
    // or language comes back empty. The length is in bytes and the text has no terminating zero.
    const char* name =
        stbtt_GetFontNameString(info_.get(), &length, STBTT_PLATFORM_ID_MICROSOFT,
                                STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, kFamilyNameId);
    return name ? Utf16BigEndianToUtf8(name, length) : std::string();
}

unsigned TrueTypeFont::MacStyle() const
{
    // macStyle is the 16-bit field at offset 44 of the head table.
    const std::size_t at = static_cast<std::size_t>(info_->head) + 44;
    // Without a head table inside the file the style reads as 0, neither bold nor italic.
    if (info_->head <= 0 || at + 2 > bytes_.size())
        return 0;
    // Font tables are big-endian: the bytes 00 03 give 3, which sets both the bold bit (1) and the
    // italic bit (2).
    return (static_cast<unsigned>(bytes_[at]) << 8) | bytes_[at + 1];
}

bool TrueTypeFont::IsBold() const
{
    return (MacStyle() & 1u) != 0;
}

bool TrueTypeFont::IsItalic() const
{
    return (MacStyle() & 2u) != 0;
}

} // namespace fontbaker
