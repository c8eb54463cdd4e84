/*
 * Borrows an XML document from the resource manager for the length of a scope. The constructor
 * fetches it by name and the destructor releases it; RequiredXml also calls FatalLoadError when
 * Root is empty.
 */
#include "engine/services/ServiceResources.h"

#include "engine/platform/FatalLoadError.h"
#include "engine/resources/KCResourceManager.h"

namespace KAV {

ScopedXml::ScopedXml(const std::string& resourceName)
{
    if (g_resources != nullptr && !resourceName.empty())
        m_document = g_resources->GetXmlByName(resourceName);
}

ScopedXml::~ScopedXml()
{
    // The manager is checked again because it may have gone since the constructor ran.
    if (m_document != nullptr && g_resources != nullptr)
        g_resources->ReleaseXml(m_document);
}

pugi::xml_node ScopedXml::Root() const
{
    return m_document ? m_document->document_element() : pugi::xml_node();
}

RequiredXml::RequiredXml(const std::string& resourceName) : ScopedXml(resourceName)
{
    if (!Root())
        FatalLoadError(resourceName);
}

} // namespace KAV
