#include "engine/scene/G_PARTICLES.h"

#include "engine/render/KCRenderer.h"
#include "engine/render/KS_TEXTURE.h"
#include "engine/resources/KCResource.h"
#include "engine/resources/KCResourceManager.h"

namespace KAV {

namespace {

KS_TEXTURE* Placeholder()
{
    return g_renderer ? g_renderer->DefaultTexture() : nullptr;
}

int32_t HeightOf(const KS_TEXTURE* texture)
{
    return texture ? texture->height : 0;
}

} // namespace

G_PARTICLES::G_PARTICLES() : m_system(Placeholder())
{}

G_PARTICLES::G_PARTICLES(const G_PARTICLES& other)
    : m_textureName(other.m_textureName), m_system(other.m_system)
{
    // Both systems now point at the texture and both will give it back, so the copy must
    // hold a reference of its own.
    if (m_system.texture == Placeholder() || !g_resources)
        return;
    if (KCResource* entry = g_resources->FindByData(m_system.texture))
        entry->referenceCount += 1;
}

G_PARTICLES::~G_PARTICLES()
{
    UnbindTexture();
}

bool G_PARTICLES::Load(const pugi::xml_node& node)
{
    // Reading puts the default texture in place: a reference held now would be lost.
    if (node.attribute("texture"))
        UnbindTexture();
    const bool read = m_system.Load(node);
    m_textureName = node.attribute("texture").value();
    return read;
}

void G_PARTICLES::BindTexture()
{
    if (m_system.texture != Placeholder() || m_textureName.empty() || !g_resources)
        return;
    // The repository hands back the default texture (uncounted) for a name it lacks.
    KS_TEXTURE* texture = g_resources->GetTextureByName(m_textureName);
    if (!texture)
        return;
    m_system.texture = texture;
    m_system.textureHeight = HeightOf(texture);
}

void G_PARTICLES::UnbindTexture()
{
    KS_TEXTURE* const placeholder = Placeholder();
    if (m_system.texture == placeholder)
        return;
    if (g_resources)
        g_resources->ReleaseTexture(m_system.texture);
    m_system.texture = placeholder;
    m_system.textureHeight = HeightOf(placeholder);
}

} // namespace KAV
