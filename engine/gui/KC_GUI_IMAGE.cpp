/*
 * Wraps a G_ANIMATION as a GUI widget: the constructor loads it from XML and hangs it on the
 * widget's transform, and the other methods pass updates, drawing, texture binding and fading on
 * to it.
 */
#include "engine/gui/KC_GUI_IMAGE.h"

#include "engine/core/StringUtils.h"
#include "engine/gui/GuiResources.h"
#include "engine/gui/GuiXmlValues.h"

namespace KAV {

KC_GUI_IMAGE::KC_GUI_IMAGE(const pugi::xml_node& element)
    : KC_GUI_OBJECT(AttributeInt(element, "ID", 0)), m_sprite(std::make_unique<G_ANIMATION>())
{
    SetType(kGuiTypeImage);
    m_sprite->SetTransform(&Transform());
    (void)m_sprite->Load(element);
    if (HasAttribute(element, "HOT_SPOT"))
        m_sprite->SetHotSpotCode(HotSpotFromName(AttributeText(element, "HOT_SPOT")));
}

KC_GUI_IMAGE::~KC_GUI_IMAGE()
{
    m_sprite->UnbindTexture();
}

KS_GUI_EVENT* KC_GUI_IMAGE::Update()
{
    (void)m_sprite->Update();
    return nullptr;
}

void KC_GUI_IMAGE::Draw()
{
    if (IsVisible())
        m_sprite->Draw();
}

void KC_GUI_IMAGE::AcquireResources()
{
    m_sprite->BindTexture();
    SetAlpha(Alpha());
}

void KC_GUI_IMAGE::ReleaseResources()
{
    m_sprite->UnbindTexture();
}

void KC_GUI_IMAGE::SetAlpha(float alpha)
{
    if (!m_sprite->vertices)
        return;
    // Only the top byte of each vertex colour is replaced, so a tint survives fading: with byte
    // 0x80, 0xFF112233 becomes 0x80112233.
    const uint32_t byte = AlphaByte(alpha);
    for (int i = 0; i < m_sprite->vertexCount; ++i)
        m_sprite->vertices[i].color = (m_sprite->vertices[i].color & 0x00FFFFFFu) | (byte << 24);
}

void KC_GUI_IMAGE::SetTexture(const std::string& name)
{
    m_sprite->SetTextureName(name);
}

} // namespace KAV
