/*
 * Builds the font registry from XML and later detaches the fonts from their textures. Load fetches
 * the registry document and LoadFonts makes one KCFontText per usable entry, releasing each
 * description once it is read but keeping the texture reference. ReleaseTextures gives those
 * references back; destroying the manager does not.
 */
#include "engine/scene/KCFontManager.h"

#include "engine/platform/FatalLoadError.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResourceManager.h"

namespace KAV {

namespace {

KS_TEXTURE* DefaultTexture()
{
    return g_renderer ? g_renderer->DefaultTexture() : nullptr;
}

} // namespace

KCFontManager::~KCFontManager() = default;

bool KCFontManager::Load(const std::string& resourceName)
{
    if (!g_resources)
        return false;
    pugi::xml_document* document = g_resources->GetXmlByName(resourceName);
    if (!document)
        return false;
    LoadFonts(document->child("fonts"));
    g_resources->ReleaseXml(document);
    return true;
}

bool KCFontManager::LoadFonts(const pugi::xml_node& fonts)
{
    for (const pugi::xml_node& entry : fonts.children()) {
        if (entry.type() != pugi::node_element)
            continue;
        const pugi::xml_attribute name = entry.attribute("name");
        const pugi::xml_attribute textureName = entry.attribute("texture");
        const pugi::xml_attribute descriptionName = entry.attribute("xml");
        // The duplicate check comes before any resource is fetched, so a skipped entry leaves no
        // reference behind.
        if (!name || !textureName || !descriptionName || m_fonts.count(name.as_string()) != 0)
            continue;

        pugi::xml_document* description =
            g_resources ? g_resources->GetXmlByName(descriptionName.as_string()) : nullptr;
        // A null repository ends up here too. The lines below use the repository and the
        // description unchecked, so they rely on this call not returning.
        if (!description)
            FatalLoadError(descriptionName.as_string());
        KS_TEXTURE* texture = g_resources->GetTextureByName(textureName.as_string());

        auto font = std::make_unique<KCFontText>();
        (void)font->Load(description, texture, kGlyphCapacity);
        g_resources->ReleaseXml(description);
        m_fonts.emplace(name.as_string(), std::move(font));
    }
    return true;
}

void KCFontManager::ReleaseTextures()
{
    KS_TEXTURE* const fallback = DefaultTexture();
    for (auto& [name, font] : m_fonts) {
        KS_TEXTURE* texture = font->Texture();
        // The default texture is not the font's to release. This also makes a second call
        // harmless, since by then the fonts hold the default or null.
        if (texture && texture != fallback && g_resources)
            g_resources->ReleaseTexture(texture);
        // The purge below may free the texture: nothing may point at it afterwards.
        font->SetTexture(fallback);
    }
    if (g_resources)
        g_resources->PurgeUnused();
}

KCFontText* KCFontManager::Find(const std::string& name) const
{
    const auto found = m_fonts.find(name);
    return found == m_fonts.end() ? nullptr : found->second.get();
}

} // namespace KAV
