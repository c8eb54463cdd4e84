/*
 * Shows a wide string through a font object whose transform hangs under the label's.
 * AcquireResources loads the font until that has succeeded once; afterwards release and acquire
 * only exchange its texture. Setting a longer text makes the font reserve more room, and a shorter
 * one leaves the room as it is.
 */
#include "engine/gui/KC_GUI_WLABEL.h"

#include "engine/core/KS_COLOR.h"
#include "engine/core/Utf8.h"
#include "engine/gui/GuiResources.h"

namespace KAV {

KC_GUI_WLABEL::KC_GUI_WLABEL(int32_t id, const std::string& fontName,
                             const std::string& fontTextureName, const std::wstring& text)
    : KC_GUI_OBJECT(id), m_text(text), m_fontName(fontName), m_fontTextureName(fontTextureName)
{
    SetType(kGuiTypeWLabel);
    m_font.transform.parent = &Transform();
    m_font.SetTexture(GuiDefaultTexture());
}

KC_GUI_WLABEL::~KC_GUI_WLABEL()
{
    ReleaseResources();
}

void KC_GUI_WLABEL::SetText(const std::string& utf8)
{
    SetWideText(Utf8ToWide(utf8));
}

void KC_GUI_WLABEL::SetWideText(const std::wstring& text)
{
    m_text = text;
    if (m_font.Capacity() < m_text.size())
        m_font.Reserve(m_text.size());
}

void KC_GUI_WLABEL::Draw()
{
    if (IsVisible())
        m_font.DrawVerbatim(0.0f, 0.0f, m_text);
}

void KC_GUI_WLABEL::AcquireResources()
{
    if (m_loaded) {
        // The default texture in the font means that the label's own one is not held; otherwise
        // there is nothing to fetch.
        if (m_font.Texture() == GuiDefaultTexture()) {
            m_texture = AcquireGuiTexture(m_fontTextureName);
            m_font.SetTexture(m_texture);
        }
        return;
    }
    if (!m_texture || m_texture == GuiDefaultTexture())
        m_texture = AcquireGuiTexture(m_fontTextureName);
    m_font.SetTexture(m_texture);
    pugi::xml_document* description = AcquireGuiXml(m_fontName);
    // Without a description m_loaded stays false, so the next call tries the load again.
    if (!description)
        return;
    const uint32_t color = m_font.color;
    const int32_t alignment = m_font.alignment;
    // The extra one means that even an empty text asks for room for one character.
    m_loaded = m_font.Load(description, m_texture, m_text.size() + 1);
    // Loading resets the look; the description's colour and alignment stay the label's.
    m_font.color = color;
    m_font.alignment = alignment;
    if (lineHeight != 0)
        m_font.SetLineHeight(static_cast<uint32_t>(lineHeight));
    // Given back only now, because Load reads from it.
    ReleaseGuiXml(description);
    SetAlpha(Alpha());
}

void KC_GUI_WLABEL::ReleaseResources()
{
    if (!m_texture)
        return;
    ReleaseGuiTexture(m_texture);
    m_font.SetTexture(m_texture);
}

void KC_GUI_WLABEL::SetAlpha(float alpha)
{
    // Only the three colour channels are carried over. The old alpha is dropped, so repeated calls
    // do not fade the text further.
    const KS_COLOR color(m_font.color);
    KS_COLORf shade;
    shade.r = static_cast<float>(color.Red()) / 255.0f;
    shade.g = static_cast<float>(color.Green()) / 255.0f;
    shade.b = static_cast<float>(color.Blue()) / 255.0f;
    shade.a = alpha;
    m_font.color = shade.ToARGB();
}

} // namespace KAV
