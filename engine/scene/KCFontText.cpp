/*
 * Reads a bitmap font description into glyph metrics, measures text with them and draws it as
 * textured quads. Load fills the font: ReadDescription takes the metrics, ReadGlyphs and
 * ReadKernings build the glyph map, and ShareGlyphs swaps it for a read-only table that equal
 * fonts have in common. DrawVerbatim does nothing before a successful Load; after it, DrawLaidOut
 * walks a pen over the text, fills the thread's quad buffer and submits one mesh. Alignment and
 * colour are read at each draw, so changing them needs no rebuild.
 */
#include "engine/scene/KCFontText.h"

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>
#include <utility>

#include "engine/scene/KC_MESH.h"
#include "engine/scene/KS_BMFONT_CHAR.h"

namespace KAV {

namespace {

constexpr wchar_t kLineBreak = L'\n';
constexpr long long kLargestCode = std::numeric_limits<uint16_t>::max();

// Only 16-bit codes are kept: an entry with another is dropped rather than cut down to some
// other character's code.
bool IsCharacterCode(long long code)
{
    return code >= 0 && code <= kLargestCode;
}

// A character code of the description, or -1 when it is absent or no 16-bit code.
long long CharacterCode(const pugi::xml_attribute& attribute)
{
    if (!attribute)
        return -1;
    const long long code = attribute.as_llong(-1);
    return IsCharacterCode(code) ? code : -1;
}

constexpr std::size_t kDirectCodes = 128;

// The quads of the text being drawn. Every text is laid out afresh when it is drawn and the
// renderer copies its quads at once, so one buffer per drawing thread serves every text of
// every font, instead of each text keeping room for its longest string.
struct KS_GLYPH_QUADS {
    std::vector<KS_BATCH_VERTEX> vertices; // four per quad
    std::vector<uint16_t> indices;         // six per quad, two triangles
};

// Gives a buffer with room for at least this many quads; it grows and never shrinks. A later call
// on the same thread hands out the same buffer and may move its contents.
KS_GLYPH_QUADS& GlyphQuadsFor(std::size_t quads)
{
    thread_local KS_GLYPH_QUADS buffer;
    const std::size_t held = buffer.indices.size() / 6;
    if (quads <= held)
        return buffer;
    buffer.vertices.resize(quads * 4);
    buffer.indices.resize(quads * 6);
    // The indices depend only on the quad's number, so they are written once, when the buffer
    // grows: quad 2 gets 8, 9, 10 and 8, 10, 11. With 16-bit indices the last quad that fits is
    // number 16383, whose corners end at 65535.
    for (std::size_t i = held; i < quads; ++i) {
        const auto first = static_cast<uint16_t>(i * 4);
        uint16_t* out = &buffer.indices[i * 6];
        out[0] = first;
        out[1] = static_cast<uint16_t>(first + 1);
        out[2] = static_cast<uint16_t>(first + 2);
        out[3] = first;
        out[4] = static_cast<uint16_t>(first + 2);
        out[5] = static_cast<uint16_t>(first + 3);
    }
    return buffer;
}

} // namespace

// The glyphs, and for the codes below 128 (the digits of every clue, most labels) the glyph
// at once, without a walk down the map.
struct KCFontText::GlyphTable {
    explicit GlyphTable(GlyphMap map) : glyphs(std::move(map))
    {
        // The direct entries point into this object's own map, so a copied table would still lead
        // to the original's glyphs; ShareGlyphs builds it in place.
        for (const auto& [code, glyph] : glyphs)
            if (code < kDirectCodes)
                direct[code] = &glyph;
    }
    GlyphMap glyphs;
    std::array<const Glyph*, kDirectCodes> direct{};
};

// One glyph table per distinct content, kept while some text uses it.
std::shared_ptr<const KCFontText::GlyphTable> KCFontText::ShareGlyphs(GlyphMap glyphs)
{
    // The list is shared by all fonts, whatever thread loads them. It holds weak references, so a
    // table dies with its last font and its dead entry is dropped at the next call.
    static std::mutex mutex;
    static std::vector<std::weak_ptr<const KCFontText::GlyphTable>> tables;
    std::lock_guard lock(mutex);
    std::erase_if(tables, [](const auto& table) { return table.expired(); });
    for (const auto& table : tables)
        if (auto used = table.lock(); used && used->glyphs == glyphs)
            return used;
    auto made = std::make_shared<const KCFontText::GlyphTable>(std::move(glyphs));
    tables.push_back(made);
    return made;
}

KCFontText::KCFontText() : renderState(InitialQuadState())
{}

KCFontText::~KCFontText()
{
    Clear();
}

// --- reading ----------------------------------------------------------------------------

bool KCFontText::Load(const pugi::xml_document* document, KS_TEXTURE* texture, std::size_t capacity)
{
    // Refused before anything changes, so a font already loaded keeps its content.
    if (!document || !texture)
        return false;
    Clear();
    m_texture = texture;
    ReadDescription(document->document_element());
    Reserve(capacity);
    m_loaded = true;
    return true;
}

void KCFontText::ReadDescription(const pugi::xml_node& root)
{
    m_face = root.child("info").attribute("face").as_string();
    const pugi::xml_node common = root.child("common");
    m_lineHeight = common.attribute("lineHeight").as_uint();
    m_base = common.attribute("base").as_uint();
    m_textureWidth = common.attribute("scaleW").as_uint();
    m_textureHeight = common.attribute("scaleH").as_uint();
    // The texture size must be known by now: the glyphs' texture coordinates are computed from it.
    ReadGlyphs(root.child("chars"), root.child("kernings"));
}

void KCFontText::ReadGlyphs(const pugi::xml_node& chars, const pugi::xml_node& kernings)
{
    GlyphMap glyphs;
    KS_BMFONT_CHAR::ForEach(chars, [this, &glyphs](const KS_BMFONT_CHAR& entry) {
        if (!entry.hasId || !IsCharacterCode(entry.id))
            return;
        // The font has one texture: a glyph on another page would show the wrong pixels.
        if (entry.page != 0)
            return;
        Glyph glyph;
        const uint32_t x = KS_BMFONT_CHAR::AsUint(entry.x);
        const uint32_t y = KS_BMFONT_CHAR::AsUint(entry.y);
        glyph.width = KS_BMFONT_CHAR::AsUint(entry.width);
        glyph.height = KS_BMFONT_CHAR::AsUint(entry.height);
        glyph.xOffset = KS_BMFONT_CHAR::AsInt(entry.xOffset);
        glyph.yOffset = KS_BMFONT_CHAR::AsInt(entry.yOffset);
        glyph.xAdvance = KS_BMFONT_CHAR::AsUint(entry.xAdvance);
        glyph.left = TextureFraction(x, m_textureWidth);
        glyph.top = TextureFraction(y, m_textureHeight);
        // Added as doubles, because a large x plus width could wrap round in 32 bits.
        glyph.right = TextureFraction(static_cast<double>(x) + glyph.width, m_textureWidth);
        glyph.bottom = TextureFraction(static_cast<double>(y) + glyph.height, m_textureHeight);
        // If a code occurs twice, the last entry wins.
        glyphs[static_cast<uint16_t>(entry.id)] = std::move(glyph);
    });
    // Kernings go in before sharing, as the shared table is const and may already serve other
    // fonts.
    ReadKernings(kernings, glyphs);
    m_glyphs = ShareGlyphs(std::move(glyphs));
}

void KCFontText::ReadKernings(const pugi::xml_node& kernings, GlyphMap& glyphs)
{
    for (const pugi::xml_node& entry : kernings.children()) {
        if (entry.type() != pugi::node_element)
            continue;
        const long long first = CharacterCode(entry.attribute("first"));
        const long long second = CharacterCode(entry.attribute("second"));
        if (first < 0 || second < 0)
            continue;
        // The amount is kept on the second glyph under the first one's code, because drawing knows
        // the previous character when it reaches the second. For first 65, second 86 and amount
        // -2, glyph 86 stores -2 under 65. A pair whose second glyph is absent is dropped.
        const auto glyph = glyphs.find(static_cast<uint16_t>(second));
        if (glyph == glyphs.end())
            continue;
        glyph->second.kerning[static_cast<uint16_t>(first)] = entry.attribute("amount").as_int();
    }
}

void KCFontText::Reserve(std::size_t capacity)
{
    // Limited before the 1 is added, so even the largest capacity cannot wrap to 0 slots. A
    // capacity of 600 gives 601 slots if the limit allows it.
    const std::size_t slots = std::min(capacity, kMaxGlyphSlots - 1) + 1;
    m_text.assign(slots, L'\0');
}

void KCFontText::Clear()
{
    // A font not yet loaded is left alone, so a colour or alignment set before the first Load
    // survives it, while loading again resets both.
    if (!m_loaded)
        return;
    m_glyphs.reset();
    color = kDefaultColor;
    alignment = kDefaultAlignment;
    m_loaded = false;
}

const KCFontText::Glyph* KCFontText::FindGlyph(wchar_t character) const
{
    // Must come before the casts to 16 bits: where wchar_t is wider, 0x1F600 would otherwise be
    // looked up as 0xF600.
    if (character < 0 || static_cast<long long>(character) > kLargestCode)
        return nullptr;
    if (!m_glyphs)
        return nullptr;
    if (static_cast<std::size_t>(character) < kDirectCodes)
        return m_glyphs->direct[static_cast<std::size_t>(character)];
    const auto found = m_glyphs->glyphs.find(static_cast<uint16_t>(character));
    return found == m_glyphs->glyphs.end() ? nullptr : &found->second;
}

const KCFontText::GlyphMap& KCFontText::Glyphs() const
{
    // Lets an unloaded font return a valid reference. A reference into a real table holds only
    // while some font keeps that table.
    static const GlyphMap kNone;
    return m_glyphs ? m_glyphs->glyphs : kNone;
}

// --- measuring --------------------------------------------------------------------------

uint32_t KCFontText::LineWidth(std::wstring_view text) const
{
    // Measures up to the first line break only, so callers can pass the whole rest of a text. A
    // character without a glyph adds nothing, just as drawing skips it.
    uint32_t width = 0;
    for (const wchar_t character : text) {
        if (character == kLineBreak)
            break;
        if (const Glyph* glyph = FindGlyph(character))
            width += glyph->xAdvance;
    }
    return width;
}

float KCFontText::LineOffsetX(std::wstring_view text) const
{
    switch (alignment) {
    case 1:
    case 4:
    case 7:
        return -static_cast<float>(LineWidth(text)) / 2.0f;
    case 2:
    case 5:
    case 8:
        return -static_cast<float>(LineWidth(text));
    default:
        return 0.0f;
    }
}

float KCFontText::BlockOffsetY(std::wstring_view text) const
{
    if (!m_loaded)
        return 0.0f;
    // A break at the very end still counts as opening a line. Two lines of height 20 make 40, so
    // code 4 gives -20 and code 7 gives -40.
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), kLineBreak) + 1);
    const float height = static_cast<float>(m_lineHeight) * lines;
    switch (alignment) {
    case 3:
    case 4:
    case 5:
        return -height / 2.0f;
    case 6:
    case 7:
    case 8:
        return -height;
    default:
        return 0.0f;
    }
}

// --- drawing ----------------------------------------------------------------------------

void KCFontText::DrawVerbatim(float x, float y, std::wstring_view text)
{
    if (m_loaded && !text.empty())
        DrawLaidOut(x, y, text);
}

void KCFontText::DrawLaidOut(float x, float y, std::wstring_view text)
{
    // A text over the capacity is not drawn at all, rather than cut short.
    if (text.size() > Capacity())
        return;
    float penX = LineOffsetX(text);
    float penY = BlockOffsetY(text);
    // One quad per character is the most that can be needed, since breaks and missing glyphs add
    // none.
    KS_GLYPH_QUADS& buffer = GlyphQuadsFor(text.size());
    KS_BATCH_VERTEX* vertices = buffer.vertices.data();
    std::size_t quads = 0;
    wchar_t previous = 0; // kept across line breaks
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kLineBreak) {
            penY += static_cast<float>(m_lineHeight);
            // Each line is aligned by its own width. After a break at the end of the text, substr
            // gets exactly the size and returns an empty view.
            penX = LineOffsetX(text.substr(i + 1));
            continue;
        }
        const Glyph* glyph = FindGlyph(text[i]);
        if (!glyph)
            continue; // a character the font lacks is skipped without advancing
        // A kerned pair closes up: the glyph and the pen after it move by the amount, so
        // the letters that follow keep their spacing.
        penX += KerningAfter(*glyph, previous);
        // Counting quads rather than characters packs them without gaps, which the ready-made
        // indices require.
        AddGlyphQuad(vertices + 4 * quads++, *glyph, penX, penY);
        penX += static_cast<float>(glyph->xAdvance);
        previous = text[i];
    }
    if (quads == 0)
        return;
    // The buffer still holds colours from whatever text used it before, so every vertex in use is
    // coloured again.
    for (std::size_t v = 0; v < quads * 4; ++v)
        vertices[v].color = color;

    // The vertices are laid out around the origin; the transform alone carries the text to x and
    // y.
    transform.position = {x, y, 0.0f};
    KC_MESH mesh;
    mesh.vertices = vertices;
    mesh.vertexCount = static_cast<int32_t>(quads * 4);
    mesh.indices = buffer.indices.data();
    mesh.indexCount = static_cast<int32_t>(quads * 6);
    mesh.texture = m_texture;
    mesh.renderState = renderState;
    mesh.SubmitPlaced(&transform);
}

float KCFontText::KerningAfter(const Glyph& glyph, wchar_t previous)
{
    if (glyph.kerning.empty())
        return 0.0f;
    // The cast loses nothing: previous is 0 or a character that had a glyph, and those codes fit
    // in 16 bits.
    const auto kerning = glyph.kerning.find(static_cast<uint16_t>(previous));
    return kerning != glyph.kerning.end() ? static_cast<float>(kerning->second) : 0.0f;
}

void KCFontText::AddGlyphQuad(KS_BATCH_VERTEX* quad, const Glyph& glyph, float penX, float penY)
{
    const float x0 = penX + static_cast<float>(glyph.xOffset);
    const float y0 = penY + static_cast<float>(glyph.yOffset);
    const float x1 = x0 + static_cast<float>(glyph.width);
    const float y1 = y0 + static_cast<float>(glyph.height);

    // The corners run round from the upper left, with y growing downwards, in the order
    // GlyphQuadsFor's two triangles expect. A pen at (10, 0) with offsets 1 and 2 and a glyph of 8
    // by 12 covers x 11 to 19 and y 2 to 14.
    const float corners[4][4] = {{x0, y0, glyph.left, glyph.top},
                                 {x1, y0, glyph.right, glyph.top},
                                 {x1, y1, glyph.right, glyph.bottom},
                                 {x0, y1, glyph.left, glyph.bottom}};
    for (int i = 0; i < 4; ++i) {
        quad[i].x = corners[i][0];
        quad[i].y = corners[i][1];
        quad[i].z = 0.0f;
        quad[i].u = corners[i][2];
        quad[i].v = corners[i][3];
    }
}

} // namespace KAV
