/*
 * Loads the cursor's XML, takes the picture name out of it and puts that picture on the sprite,
 * which is made at the first success and reused afterwards.
 */
#include "engine/scene/KCCursor.h"

#include "engine/resources/KCResourceManager.h"

namespace KAV {

namespace {

// Passes over nodes that are no elements, such as comments; an empty document gives a null node.
pugi::xml_node FirstElement(const pugi::xml_document& document)
{
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_element)
            return node;
    return {};
}

} // namespace

bool KCCursor::Load(const std::string& resourceName)
{
    pugi::xml_document* document = g_resources ? g_resources->GetXmlByName(resourceName) : nullptr;
    if (!document)
        return false;
    const pugi::xml_node file = FirstElement(*document).child("file");
    // Copied into a string because the node's text belongs to the document, which is released
    // next.
    const std::string picture = file.text().as_string();
    (void)g_resources->ReleaseXml(document);
    // A file that names no picture would leave an invisible cursor: keep the old one.
    if (!file || picture.empty())
        return false;

    if (m_sprite)
        m_sprite->SetTextureName(picture);
    else
        m_sprite = std::make_unique<G_SPRITE>(picture);
    m_sprite->SetHotSpotCode(0);
    return true;
}

} // namespace KAV
