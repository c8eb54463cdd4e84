#pragma once
// The older bitmap font of the line box and list box widgets: glyphs of a BMFont
// description drawn one by one through a single quad bound to the whole font texture.
// A character the font lacks is drawn as "?" when the font has that.
//
// Draw takes a text as it stands; DrawFormat formats a format string (which may come
// from data) through the typed formatter first.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/FormatWide.h"
#include "engine/render/KS_TEXTURE.h"
#include "engine/scene/KS_QUAD.h"

namespace KAV {

class KCBitmapFont {
public:
    // One glyph: its rectangle as fractions of the whole texture, its size in pixels, where
    // it sits relative to the pen and how far it moves the pen.
    struct Glyph {
        int32_t code = 0;
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        int32_t width = 0;
        int32_t height = 0;
        int32_t xOffset = 0;
        int32_t yOffset = 0;
        int32_t xAdvance = 0;
    };

    static constexpr std::size_t kBufferLength = 600;
    static constexpr wchar_t kFallbackCharacter = L'?';

    // Reads the "font" element of a description over its texture (not counted here).
    KCBitmapFont(const pugi::xml_node& font, KS_TEXTURE* texture);
    ~KCBitmapFont();
    KCBitmapFont(const KCBitmapFont&) = delete;
    KCBitmapFont& operator=(const KCBitmapFont&) = delete;

    // 1, or -1 when the description holds no glyph.
    int Load(const pugi::xml_node& font, KS_TEXTURE* texture);

    // Draws the text as it stands, aligned by `alignment`.
    void Draw(float x, float y, std::wstring_view text);
    // Formats with the typed formatter and draws; a text that does not fit the 600
    // characters of the buffer is not drawn.
    template <typename... Args>
    void DrawFormat(float x, float y, const wchar_t* format, const Args&... args)
    {
        const int length = FormatWide(m_text.data(), m_text.size(), format, args...);
        if (length > 0)
            Draw(x, y, std::wstring_view(m_text.data(), static_cast<std::size_t>(length)));
    }
    // Draws one glyph with its upper-left pen corner at (x, y); the x advance, or 0 when
    // neither the character nor "?" has a glyph.
    int32_t DrawChar(wchar_t character, float x, float y);

    // The character's own x advance, 0 when it has no glyph.
    [[nodiscard]] int32_t CharAdvance(wchar_t character) const;
    // Pixels up to the first line break, measured with the glyphs Draw would use.
    [[nodiscard]] int32_t LineWidth(std::wstring_view text) const;
    // Where a line starts relative to x for the alignment's column.
    [[nodiscard]] int32_t AlignOffsetX(std::wstring_view text) const;
    // Where the first line starts relative to y for the alignment.
    [[nodiscard]] int32_t AlignOffsetY(std::wstring_view text) const;

    [[nodiscard]] const Glyph* FindGlyph(wchar_t character) const;
    [[nodiscard]] int32_t GlyphCount() const { return m_glyphCount; }
    [[nodiscard]] int32_t LineHeight() const { return m_lineHeight; }
    [[nodiscard]] float TextureWidth() const { return m_textureWidth; }
    [[nodiscard]] float TextureHeight() const { return m_textureHeight; }
    // The quad every glyph is drawn with: its transform places the text, its vertex
    // colours colour it, its texture is the font's.
    [[nodiscard]] KS_QUAD& Quad() { return *m_quad; }

    // Set directly by the owner.
    int32_t spacing = 0;     // pixels added to every advance
    int32_t lineSpacing = 0; // pixels added to every line
    int32_t alignment = 0;   // anchor code 0 (upper left) to 8 (lower right)

private:
    // The glyph Draw shows for a character: its own, else that of "?".
    [[nodiscard]] const Glyph* GlyphOrFallback(wchar_t character) const;
    [[nodiscard]] float ScaleX() const;
    [[nodiscard]] float ScaleY() const;

    std::unique_ptr<KS_QUAD> m_quad;
    int32_t m_glyphCount = 0;
    int32_t m_lineHeight = 0;
    std::map<int32_t, Glyph> m_glyphs;
    std::vector<wchar_t> m_text; // the formatting buffer
    float m_textureWidth = 0.0f;
    float m_textureHeight = 0.0f;
};

} // namespace KAV
