#pragma once
// What a pack or a level keeps of its grid-item description: its place in its list, its
// size, its properties and its widget description. The windows that show packs and levels
// build their paged grids and widgets from it; the services themselves draw nothing.

#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/KCPropertyMap.h"

namespace KAV {

class KCPagesItemData {
public:
    KCPagesItemData() = default;
    // Reads the item element at that place in its grid.
    KCPagesItemData(const pugi::xml_node& node, int32_t index);
    virtual ~KCPagesItemData() = default;
    KCPagesItemData(const KCPagesItemData&) = delete;
    KCPagesItemData& operator=(const KCPagesItemData&) = delete;

    // "size" ("w h") when present, a copy of the "GUI" child, and the key/value children
    // of "property" added to the properties.
    void LoadXml(const pugi::xml_node& node);
    // Releases what the item holds beyond its description (levels and packs override it).
    virtual void Unload() {}

    // The property, or null when the item has none of that name.
    [[nodiscard]] virtual const KCProperty* GetProperty(const std::string& key) const;
    // The text of a property, empty when absent.
    [[nodiscard]] std::string GetText(const std::string& key) const;
    [[nodiscard]] int32_t GetInt(const std::string& key) const;
    [[nodiscard]] bool GetBool(const std::string& key) const { return GetInt(key) != 0; }

    // The "GUI" element of the description, or an empty node.
    [[nodiscard]] pugi::xml_node GetGuiNode() const
    {
        return m_gui ? m_gui->document_element() : pugi::xml_node();
    }

    int32_t index = -1;
    int32_t width = 0;
    int32_t height = 0;
    KCPropertyMap properties;

private:
    // The levels of a pack mostly repeat a few descriptions, and every document takes a page
    // of at least 32 KiB: equal descriptions are kept once, shared by their items (which
    // only read them).
    std::shared_ptr<const pugi::xml_document> m_gui;
};

} // namespace KAV
