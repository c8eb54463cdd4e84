#pragma once
// The engine's own fallback creator: the edit-box and the simple window, by the "_type" keys
// "G_WINDOW_EDITBOX" and "G_WINDOW_SIMPLE". The game's window factory replaces it and makes
// these two the same way besides its own windows.

#include <memory>

#include <pugixml.hpp>

namespace KAV {

class KCWindow;

// The window loaded from the document's first element and positioned; null for any other
// type.
[[nodiscard]] std::unique_ptr<KCWindow> CreateStandardWindow(const pugi::xml_document& document);

} // namespace KAV
