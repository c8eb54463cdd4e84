#pragma once
// An XML resource held for the length of a scope: taken from the repository with one
// reference and given back at the end.

#include <string>

#include <pugixml.hpp>

namespace KAV {

class ScopedXml {
public:
    // Null document when the resource cannot be had.
    explicit ScopedXml(const std::string& resourceName);
    ~ScopedXml();
    ScopedXml(const ScopedXml&) = delete;
    ScopedXml& operator=(const ScopedXml&) = delete;

    [[nodiscard]] const pugi::xml_document* Document() const { return m_document; }
    // The first element, or an empty node.
    [[nodiscard]] pugi::xml_node Root() const;

protected:
    pugi::xml_document* m_document = nullptr;
};

// As ScopedXml, but a resource that is missing or has no element is the fatal load error.
class RequiredXml : public ScopedXml {
public:
    explicit RequiredXml(const std::string& resourceName);
};

} // namespace KAV
