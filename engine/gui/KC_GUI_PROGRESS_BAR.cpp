/*
 * Shows a fraction with two sprites that share the bar's transform, one for each half of the
 * texture. ReadXml loads both, AcquireResources binds their textures and settles the size, and
 * UpdateBar turns the current fraction into the width and texture range of the fill sprite. The
 * size must be known before UpdateBar can shape the fill.
 */
#include "engine/gui/KC_GUI_PROGRESS_BAR.h"

#include <algorithm>

#include "engine/gui/GuiXmlValues.h"

namespace KAV {

namespace {

// Replaces only the top byte of the vertex colours: with byte 0x80, 0xFF336699 becomes 0x80336699.
void SetSpriteAlpha(G_SPRITE& sprite, float alpha)
{
    if (!sprite.vertices)
        return;
    const uint32_t byte = AlphaByte(alpha);
    for (int i = 0; i < sprite.vertexCount; ++i)
        sprite.vertices[i].color = (sprite.vertices[i].color & 0x00FFFFFFu) | (byte << 24);
}

} // namespace

KC_GUI_PROGRESS_BAR::KC_GUI_PROGRESS_BAR() : KC_BASEPROGRESS(-1)
{
    SetType(kGuiTypeProgressBar);
    m_background.SetTransform(&Transform());
    m_fill.SetTransform(&Transform());
}

KC_GUI_PROGRESS_BAR::~KC_GUI_PROGRESS_BAR()
{
    ReleaseResources();
}

bool KC_GUI_PROGRESS_BAR::ReadXml(const pugi::xml_node& element)
{
    if (!HasAttribute(element, "ID"))
        return false;
    Event().id = AttributeInt(element, "ID", 0);
    (void)m_background.Load(element);
    (void)m_fill.Load(element);
    return true;
}

void KC_GUI_PROGRESS_BAR::AcquireResources()
{
    m_background.BindTexture();
    m_fill.BindTexture();
    // A width of -1 marks a bar that has no size yet, so a later call keeps the size found first.
    if (m_width == -1.0f) {
        m_width = m_background.Width() / 2.0f;
        m_height = m_background.Height();
    }
    m_background.SetSize(m_width, m_height);
    m_background.SetTexel(0.0f, 0.0f, 0.5f, 1.0f);
    UpdateBar();
    SetAlpha(Alpha());
}

void KC_GUI_PROGRESS_BAR::UpdateBar()
{
    const float shown = std::clamp(fill, 0.0f, 1.0f);
    if (m_width >= 0.0f) {
        m_fill.SetSize(shown * m_width, m_height);
        // At 0.25 a bar 100 wide gets a fill 25 wide that samples u from 0.5 to 0.625, so the
        // image is cut off, not squeezed.
        m_fill.SetTexel(0.5f, 0.0f, 0.5f + shown * 0.5f, 1.0f);
        m_fill.SetHotSpot(3, m_width / 2.0f, 0.0f);
    }
    CheckDone();
}

void KC_GUI_PROGRESS_BAR::Draw()
{
    if (!IsVisible())
        return;
    m_background.Draw();
    m_fill.Draw();
}

void KC_GUI_PROGRESS_BAR::ReleaseResources()
{
    m_background.UnbindTexture();
    m_fill.UnbindTexture();
}

void KC_GUI_PROGRESS_BAR::SetAlpha(float alpha)
{
    SetSpriteAlpha(m_background, alpha);
    SetSpriteAlpha(m_fill, alpha);
}

} // namespace KAV
