#pragma once
// The value forms of GUI descriptions. Numbers are read leniently: leading blanks and a sign
// allowed, reading stops at the first character that does not fit, no digits give 0.

#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace KAV {

[[nodiscard]] int32_t GuiInt(const char* text);
[[nodiscard]] uint32_t GuiUInt(const char* text);
[[nodiscard]] float GuiFloat(const char* text);
// Hexadecimal AARRGGBB.
[[nodiscard]] uint32_t GuiHexColor(const char* text, uint32_t fallback);
// "a r g b", alpha first; fewer than four numbers keep the fallback.
[[nodiscard]] uint32_t GuiFourPartColor(const char* text, uint32_t fallback);

// Two numbers separated by blanks; both 0 unless two are there.
struct KS_GUI_PAIR {
    float first = 0.0f;
    float second = 0.0f;
    bool complete = false;
};
[[nodiscard]] KS_GUI_PAIR GuiPair(const char* text);
// Up to `count` blank-separated floats into `out`; the number read.
int GuiFloats(const char* text, float* out, int count);

// Attribute helpers: `fallback` when the attribute is absent.
[[nodiscard]] bool HasAttribute(const pugi::xml_node& node, const char* name);
[[nodiscard]] std::string AttributeText(const pugi::xml_node& node, const char* name);
[[nodiscard]] int32_t AttributeInt(const pugi::xml_node& node, const char* name, int32_t fallback);
[[nodiscard]] uint32_t AttributeUInt(const pugi::xml_node& node, const char* name,
                                     uint32_t fallback);
[[nodiscard]] float AttributeFloat(const pugi::xml_node& node, const char* name, float fallback);
[[nodiscard]] bool AttributeBool(const pugi::xml_node& node, const char* name, bool fallback);
// The text of the child element, empty when absent.
[[nodiscard]] std::string ChildText(const pugi::xml_node& node, const char* name);

} // namespace KAV
