/*
 * Draws one textured quad and keeps its size, hit area and alpha in step with the widget. The quad
 * is built on the first resource acquisition; later ones only give it the current texture. Mouse
 * handling goes to the drag helper, with a null hit area until the build has run.
 */
#include "engine/gui/KC_GUI_PANEL.h"

#include "engine/gui/GuiResources.h"

namespace KAV {

KC_GUI_PANEL::KC_GUI_PANEL(int32_t id, const std::string& textureName)
    : KC_GUI_OBJECT(id), m_textureName(textureName)
{
    SetType(kGuiTypePanel);
}

KC_GUI_PANEL::~KC_GUI_PANEL()
{
    ReleaseResources();
}

KS_GUI_EVENT* KC_GUI_PANEL::OnMouseMove()
{
    return m_drag.OnMouseMove(*this, m_built ? &m_hitArea : nullptr);
}

void KC_GUI_PANEL::SetSize(int32_t width, int32_t height)
{
    m_width = static_cast<float>(width);
    m_height = static_cast<float>(height);
    if (m_quad) {
        SetQuadSize(*m_quad, m_width, m_height);
        m_quad->SetHotSpot(4, 0.0f, 0.0f);
    }
    if (m_built) {
        m_hitArea.size1 = m_width;
        m_hitArea.size2 = m_height;
    }
}

// The panel takes its texture's size; a size given before is replaced.
void KC_GUI_PANEL::Build()
{
    m_quad = std::make_unique<KS_QUAD>();
    if (m_texture)
        (void)m_quad->InitFromTexture(m_texture, &Transform());
    else
        m_quad->SetTransform(&Transform());
    m_quad->SetHotSpot(4, 0.0f, 0.0f);
    m_width = m_quad->Width();
    m_height = m_quad->Height();
    m_hitArea = KS_HIT_AREA::Rectangle(m_width, m_height, &Transform());
    m_built = true;
}

void KC_GUI_PANEL::AcquireResources()
{
    // A texture already held is kept unless it is the default one, so repeated calls do not
    // acquire it twice.
    if (!m_texture || m_texture == GuiDefaultTexture())
        m_texture = AcquireGuiTexture(m_textureName);
    if (!m_built)
        Build();
    else
        (void)m_quad->SetTexture(m_texture);
    // An alpha set before the build found no quad to write to, so the stored one is applied here.
    SetAlpha(Alpha());
}

void KC_GUI_PANEL::ReleaseResources()
{
    if (!m_texture)
        return;
    ReleaseGuiTexture(m_texture);
    if (m_quad)
        (void)m_quad->SetTexture(m_texture);
}

void KC_GUI_PANEL::SetAlpha(float alpha)
{
    if (m_quad)
        SetQuadAlpha(*m_quad, alpha);
}

void KC_GUI_PANEL::Draw()
{
    // The visibility test matters when Draw is called directly, since DrawTree already skips
    // hidden nodes.
    if (m_quad && IsVisible())
        m_quad->SubmitPlaced(m_quad->transform);
}

} // namespace KAV
