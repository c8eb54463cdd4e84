/*
 * Pulls resource names and the two identifying keys out of documents that are already parsed;
 * nothing here opens a file.
 */
#include "engine/gui/WindowList.h"

namespace KAV {

std::vector<std::string> ReadWindowListFiles(const pugi::xml_document& list)
{
    std::vector<std::string> files;
    for (const pugi::xml_node child : list.document_element().children()) {
        if (child.type() != pugi::node_element)
            continue;
        // An attribute that is present but empty still adds an empty name.
        if (const pugi::xml_attribute file = child.attribute("file"))
            files.emplace_back(file.value());
    }
    return files;
}

bool DescribesWindow(const pugi::xml_document& description)
{
    const pugi::xml_node window = description.document_element();
    // pugixml gives "" for a missing attribute or root, never null, so the dereference is valid.
    return *window.attribute("_type").value() != '\0' && *window.attribute("_name").value() != '\0';
}

} // namespace KAV
