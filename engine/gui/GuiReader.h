#pragma once
// The GUI description reader: one widget per element (names matched without regard to
// case), its own keys, then the keys every widget shares, nested "CONTEXT" children
// included; and the localiser that turns the labels' string-table keys into their texts.

#include <memory>

#include <pugixml.hpp>

#include "engine/core/KCStringTable.h"
#include "engine/gui/KC_GUI_OBJECT.h"

namespace KAV {

// "CONTEXT" levels a description may nest; deeper widgets are refused as malformed.
inline constexpr int kMaxGuiNesting = 64;

// The widget the element names, or null when it names none, lacks a required attribute or
// lies deeper than kMaxGuiNesting "CONTEXT" levels. `depth` is the element's nesting level.
[[nodiscard]] std::unique_ptr<KC_GUI_OBJECT> CreateGuiObjectFromXml(const pugi::xml_node& element,
                                                                    int depth = 0);
// The shared keys, in the order "ENABLE", "TRANSFORM", "SIZE", "POSITION", "CONTEXT",
// "VISIBLE": visibility comes last so that a hidden container hides its children too.
void ReadGuiObjectCommonXml(KC_GUI_OBJECT& widget, const pugi::xml_node& element, int depth = 0);
// Every label at or below the node gets the text its key has in the table (a missing key
// stays as it is). Nothing without a node or a table.
void LocaliseGuiTextsFromXml(KC_GUI_OBJECT* node, const KCStringTable* table);

} // namespace KAV
