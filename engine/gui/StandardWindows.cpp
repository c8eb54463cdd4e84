/*
 * Maps a parsed window description to one of two window classes and returns it loaded and
 * positioned.
 */
#include "engine/gui/StandardWindows.h"

#include <string>

#include "engine/gui/KCWindow_Editbox.h"
#include "engine/gui/KCWindow_Simple.h"

namespace KAV {

std::unique_ptr<KCWindow> CreateStandardWindow(const pugi::xml_document& document)
{
    // An empty document gives a null node, whose attributes read as "", so it ends in the null
    // return.
    const pugi::xml_node element = document.document_element();
    const std::string type = element.attribute("_type").value();
    std::unique_ptr<KCWindow> window;
    if (type == "G_WINDOW_EDITBOX")
        window = std::make_unique<KCWindow_Editbox>();
    else if (type == "G_WINDOW_SIMPLE")
        window = std::make_unique<KCWindow_Simple>();
    else
        return nullptr;
    window->LoadXml(element);
    window->ComputeShowHidePositions();
    return window;
}

} // namespace KAV
