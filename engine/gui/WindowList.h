#pragma once
// The two window files the manager reads: the window list (a root element whose children
// name window descriptions in their "file" attribute) and a window description (its first
// element is the window, "_type" choosing the class and "_name" the name it is opened by).

#include <string>
#include <vector>

#include <pugixml.hpp>

namespace KAV {

// The resource names of the listed descriptions, in order; children without "file" are
// skipped.
[[nodiscard]] std::vector<std::string> ReadWindowListFiles(const pugi::xml_document& list);
// True when the description's first element gives a non-empty "_type" and "_name".
[[nodiscard]] bool DescribesWindow(const pugi::xml_document& description);

} // namespace KAV
