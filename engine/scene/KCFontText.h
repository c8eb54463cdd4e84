#pragma once
// The font of the game and most widgets: a BMFont description (glyph rectangles, offsets,
// advances and kerning pairs) over one glyph texture. A whole text becomes one mesh of
// glyph quads, with kerning, line breaks and nine-way alignment, drawn with one renderer
// call.
//
// Two ways in: Draw formats a format string (which may come from data) through the typed
// formatter; DrawVerbatim draws a text as it stands, for texts that are only displayed
// (player names, labels), so a "%" in them is never taken for a conversion.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/FormatWide.h"
#include "engine/core/KS_TRANSFORM3.h"
#include "engine/platform/KS_BATCH_VERTEX.h"
#include "engine/render/KS_TEXTURE.h"

namespace KAV {

class KCFontText {
public:
    // One glyph of the description: its rectangle in the texture, where it sits relative
    // to the pen, how far it moves the pen, and the kerning after each earlier character.
    struct Glyph {
        uint32_t width = 10; // pixels
        uint32_t height = 10;
        int32_t xOffset = 0;
        int32_t yOffset = 0;
        uint32_t xAdvance = 0;
        float left = 0.0f; // texture coordinates of the rectangle
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        std::map<uint16_t, int32_t> kerning; // previous character -> pixels

        bool operator==(const Glyph&) const = default;
    };
    using GlyphMap = std::map<uint16_t, Glyph>;

    // Indices are 16-bit, so a mesh holds at most this many glyph slots.
    static constexpr std::size_t kMaxGlyphSlots = 65536 / 4;
    static constexpr uint32_t kDefaultColor = 0xFFFFFFFF;
    static constexpr int32_t kDefaultAlignment = 4;

    KCFontText();
    ~KCFontText();
    KCFontText(const KCFontText&) = delete;
    KCFontText& operator=(const KCFontText&) = delete;

    // Reads the description from the document's first element and keeps the texture (not
    // counted here: the caller holds its reference). Room for `capacity` glyphs. False
    // when the document or the texture is null.
    bool Load(const pugi::xml_document* document, KS_TEXTURE* texture, std::size_t capacity);
    // Room for `capacity` glyphs (one slot more is kept for the terminator of the text
    // buffer); at most kMaxGlyphSlots - 1.
    void Reserve(std::size_t capacity);
    // Forgets the glyphs; colour and alignment go back to their defaults, not loaded.
    void Clear();

    // Formats with the typed formatter and draws at (x, y). A text that comes out empty
    // or longer than the capacity is not drawn.
    template <typename... Args>
    void Draw(float x, float y, const wchar_t* format, const Args&... args)
    {
        if (!m_loaded || m_text.empty())
            return;
        const int length = FormatWide(m_text.data(), m_text.size(), format, args...);
        if (length > 0)
            DrawLaidOut(x, y, std::wstring_view(m_text.data(), static_cast<std::size_t>(length)));
    }
    template <typename... Args>
    void Draw(float x, float y, const std::wstring& format, const Args&... args)
    {
        Draw(x, y, format.c_str(), args...);
    }
    // Draws the text as it stands; not drawn when empty or longer than the capacity.
    void DrawVerbatim(float x, float y, std::wstring_view text);

    // The x advances up to the first line break; characters without a glyph add 0.
    [[nodiscard]] uint32_t LineWidth(std::wstring_view text) const;
    // Where a line starts relative to x for the alignment's column.
    [[nodiscard]] float LineOffsetX(std::wstring_view text) const;
    // Where the first line starts relative to y for the alignment's row.
    [[nodiscard]] float BlockOffsetY(std::wstring_view text) const;

    [[nodiscard]] bool IsLoaded() const { return m_loaded; }
    [[nodiscard]] const Glyph* FindGlyph(wchar_t character) const;
    [[nodiscard]] const GlyphMap& Glyphs() const;
    [[nodiscard]] const std::string& Face() const { return m_face; }
    [[nodiscard]] uint32_t LineHeight() const { return m_lineHeight; }
    void SetLineHeight(uint32_t pixels) { m_lineHeight = pixels; }
    [[nodiscard]] uint32_t Base() const { return m_base; }
    [[nodiscard]] uint32_t TextureWidth() const { return m_textureWidth; }
    [[nodiscard]] uint32_t TextureHeight() const { return m_textureHeight; }
    [[nodiscard]] KS_TEXTURE* Texture() const { return m_texture; }
    // Swaps the glyph texture (the owner moves the reference, e.g. to the default texture).
    void SetTexture(KS_TEXTURE* texture) { m_texture = texture; }
    // Glyphs a text of the current room may hold.
    [[nodiscard]] std::size_t Capacity() const { return m_text.empty() ? 0 : m_text.size() - 1; }

    // Set directly by the owner before drawing.
    uint32_t color = kDefaultColor;        // ARGB of every glyph
    int32_t alignment = kDefaultAlignment; // anchor code 0 (upper left) to 8 (lower right)
    uint32_t renderState;                  // as a quad's
    KS_TRANSFORM3 transform;               // Draw puts its position at (x, y)

private:
    void ReadDescription(const pugi::xml_node& root);
    void ReadGlyphs(const pugi::xml_node& chars, const pugi::xml_node& kernings);
    static void ReadKernings(const pugi::xml_node& kernings, GlyphMap& glyphs);
    void DrawLaidOut(float x, float y, std::wstring_view text);
    // The kerning amount of the pair (previous, this glyph); 0 without one.
    [[nodiscard]] static float KerningAfter(const Glyph& glyph, wchar_t previous);
    // Writes the four vertices of `quad` for the glyph with the pen at (penX, penY).
    static void AddGlyphQuad(KS_BATCH_VERTEX* quad, const Glyph& glyph, float penX, float penY);

    std::string m_face;
    uint32_t m_lineHeight = 0;
    uint32_t m_base = 0;
    uint32_t m_textureWidth = 0;
    uint32_t m_textureHeight = 0;
    KS_TEXTURE* m_texture = nullptr; // not owned
    // Every text of a font reads the same glyphs (each label of the screens loads its own
    // copy of the description): equal glyph tables are kept once, shared by their texts.
    struct GlyphTable;
    // The table of that content that texts already use, else a new one.
    [[nodiscard]] static std::shared_ptr<const GlyphTable> ShareGlyphs(GlyphMap glyphs);
    std::shared_ptr<const GlyphTable> m_glyphs;
    bool m_loaded = false;
    std::vector<wchar_t> m_text; // the formatting buffer, one slot per glyph
};

} // namespace KAV
