/*
 * Turns the character entries of a font description into a map of glyphs and draws text with them,
 * one glyph at a time, through a single quad. Load must have built the quad before anything is
 * measured or drawn, which the constructor sees to. Draw takes the start of each line from the two
 * align functions and moves its pen by what DrawChar returns. Spacing, alignment and the quad's
 * scale are read afresh at each call, so a change shows in the next text.
 */
#include "engine/scene/KCBitmapFont.h"

#include <algorithm>
#include <limits>

#include "engine/scene/KS_BMFONT_CHAR.h"

namespace KAV {

namespace {

constexpr wchar_t kLineBreak = L'\n';

// Whole pixels from a sum that data can make as large as it likes.
int32_t ClampToInt(double value)
{
    // The limits are held as doubles, which represent every int32_t exactly; clamping comes before
    // the cast because converting an out-of-range double to an integer is undefined.
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(value, kLow, kHigh));
}

KCBitmapFont::Glyph MakeGlyph(const KS_BMFONT_CHAR& entry, float textureWidth, float textureHeight)
{
    KCBitmapFont::Glyph glyph;
    glyph.code = KS_BMFONT_CHAR::AsInt(entry.id);
    const int32_t x = KS_BMFONT_CHAR::AsInt(entry.x);
    const int32_t y = KS_BMFONT_CHAR::AsInt(entry.y);
    glyph.width = KS_BMFONT_CHAR::AsInt(entry.width);
    glyph.height = KS_BMFONT_CHAR::AsInt(entry.height);
    glyph.xOffset = KS_BMFONT_CHAR::AsInt(entry.xOffset);
    glyph.yOffset = KS_BMFONT_CHAR::AsInt(entry.yOffset);
    glyph.xAdvance = KS_BMFONT_CHAR::AsInt(entry.xAdvance);
    glyph.left = TextureFraction(x, textureWidth);
    glyph.top = TextureFraction(y, textureHeight);
    // The far edges are summed in double, so a large x plus width from the data cannot overflow
    // int32_t.
    glyph.right = TextureFraction(static_cast<double>(x) + glyph.width, textureWidth);
    glyph.bottom = TextureFraction(static_cast<double>(y) + glyph.height, textureHeight);
    return glyph;
}

} // namespace

KCBitmapFont::KCBitmapFont(const pugi::xml_node& font, KS_TEXTURE* texture)
    : m_text(kBufferLength, L'\0')
{
    (void)Load(font, texture);
    spacing = 0;
    lineSpacing = 0;
}

KCBitmapFont::~KCBitmapFont() = default;

int KCBitmapFont::Load(const pugi::xml_node& font, KS_TEXTURE* texture)
{
    m_glyphs.clear();
    m_glyphCount = 0;
    m_lineHeight = font.child("common").attribute("lineHeight").as_int();

    // Every Load makes a new quad: a reference obtained earlier from Quad() dangles, and the
    // placement, scale and colours set on the old one are gone.
    m_quad = std::make_unique<KS_QUAD>(texture, nullptr);
    if (!m_quad->transform)
        m_quad->SetTransform(nullptr); // no texture bound: the quad still needs a place
    m_textureWidth = texture ? static_cast<float>(texture->width) : 0.0f;
    m_textureHeight = texture ? static_cast<float>(texture->height) : 0.0f;

    KS_BMFONT_CHAR::ForEach(font.child("chars"), [this](const KS_BMFONT_CHAR& entry) {
        const Glyph glyph = MakeGlyph(entry, m_textureWidth, m_textureHeight);
        m_glyphs[glyph.code] = glyph; // a repeated id replaces the earlier entry
        // Counts entries read, not distinct codes: two entries with the same id add 2 here but
        // leave one glyph in the map.
        ++m_glyphCount;
    });
    // Without glyphs the alignment keeps its value, but the quad and its transform already exist,
    // so Quad() and the scale getters still work.
    if (m_glyphCount == 0)
        return -1;
    m_quad->SetHotSpotRelative(4, 0.0f, 0.0f);
    alignment = 0;
    return 1;
}

// --- looking up -------------------------------------------------------------------------

const KCBitmapFont::Glyph* KCBitmapFont::FindGlyph(wchar_t character) const
{
    const auto found = m_glyphs.find(static_cast<int32_t>(character));
    return found == m_glyphs.end() ? nullptr : &found->second;
}

const KCBitmapFont::Glyph* KCBitmapFont::GlyphOrFallback(wchar_t character) const
{
    // Null only when both the character and "?" are missing; callers have to test for it.
    const Glyph* glyph = FindGlyph(character);
    return glyph ? glyph : FindGlyph(kFallbackCharacter);
}

float KCBitmapFont::ScaleX() const
{
    return m_quad->transform ? m_quad->transform->scale.x : 1.0f;
}

float KCBitmapFont::ScaleY() const
{
    return m_quad->transform ? m_quad->transform->scale.y : 1.0f;
}

int32_t KCBitmapFont::CharAdvance(wchar_t character) const
{
    const Glyph* glyph = FindGlyph(character);
    return glyph ? glyph->xAdvance : 0;
}

// --- measuring --------------------------------------------------------------------------

int32_t KCBitmapFont::LineWidth(std::wstring_view text) const
{
    double width = 0.0;
    for (const wchar_t character : text) {
        if (character == kLineBreak)
            break;
        // Measured as drawn: a missing character takes the room of the "?" shown for it.
        const Glyph* glyph = GlyphOrFallback(character);
        // Advances 10 and 12 with spacing 1 and scale 2 give 22 + 26 = 48. Fractions are dropped
        // only once, from the final sum.
        if (glyph && glyph->xAdvance >= 1)
            width += (static_cast<double>(glyph->xAdvance) + spacing) * ScaleX();
    }
    return ClampToInt(width);
}

int32_t KCBitmapFont::AlignOffsetX(std::wstring_view text) const
{
    switch (alignment) {
    case 1:
    case 4:
    case 7:
        return -(LineWidth(text) / 2);
    case 2:
    case 5:
    case 8:
        // Negated as a double, since a width of INT32_MIN has no positive int32_t counterpart.
        return ClampToInt(-static_cast<double>(LineWidth(text)));
    default:
        return 0;
    }
}

int32_t KCBitmapFont::AlignOffsetY(std::wstring_view text) const
{
    // Line breaks plus one, so an empty text counts as one line. The product is taken in 64 bits
    // to keep a large line height from overflowing.
    const int64_t lines = std::count(text.begin(), text.end(), kLineBreak) + 1;
    const int64_t height = static_cast<int64_t>(m_lineHeight) * lines;
    switch (alignment) {
    case 1:
        return ClampToInt(static_cast<double>(height / 2));
    case 3:
    case 4:
    case 5:
        // Middle row: three lines of height 20 make 60, so the first line starts 30 above y.
        return ClampToInt(static_cast<double>(-(height / 2)));
    case 6:
    case 7:
    case 8:
        return ClampToInt(static_cast<double>(height / 2 - 1));
    default:
        return 0;
    }
}

// --- drawing ----------------------------------------------------------------------------

void KCBitmapFont::Draw(float x, float y, std::wstring_view text)
{
    float lineX = static_cast<float>(AlignOffsetX(text));
    const float top = static_cast<float>(AlignOffsetY(text));
    const float lineStep = static_cast<float>(m_lineHeight) + static_cast<float>(lineSpacing);
    int line = 0;
    float pen = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kLineBreak) {
            ++line;
            // Each line is aligned by its own width: LineWidth stops at the next break, so the
            // whole remainder can be passed. After a trailing break, i + 1 equals the size, which
            // substr accepts and answers with an empty view.
            lineX = static_cast<float>(AlignOffsetX(text.substr(i + 1)));
            pen = 0.0f;
            continue;
        }
        const int32_t advance =
            DrawChar(text[i], x + pen + lineX, top + lineStep * static_cast<float>(line) + y);
        // A character with no glyph returns 0 and so adds no spacing either.
        if (advance != 0)
            pen += (static_cast<float>(advance) + static_cast<float>(spacing)) * ScaleX();
    }
}

int32_t KCBitmapFont::DrawChar(wchar_t character, float x, float y)
{
    const Glyph* glyph = GlyphOrFallback(character);
    if (!glyph)
        return 0;
    m_quad->DrawPart(x + static_cast<float>(glyph->xOffset),
                     y + static_cast<float>(glyph->yOffset) * ScaleY(), glyph->left, glyph->top,
                     glyph->right, glyph->bottom, static_cast<float>(glyph->width),
                     static_cast<float>(glyph->height));
    // Unscaled and without spacing; Draw applies both when it moves the pen.
    return glyph->xAdvance;
}

} // namespace KAV
