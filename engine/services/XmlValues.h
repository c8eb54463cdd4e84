#pragma once
// The small text rules that the service files share: how a flag, a count or a volume is
// read from an attribute, and how numbers are written back.

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/core/StringUtils.h"

namespace KAV {

// FlagFromText of the attribute (an absent attribute reads as false).
[[nodiscard]] inline bool FlagAttribute(const pugi::xml_node& node, const char* name)
{
    return FlagFromText(node.attribute(name).value());
}
[[nodiscard]] inline const char* TrueFalse(bool value)
{
    return value ? "true" : "false";
}

// printf's "%g" and "%d", which the saved files use.
[[nodiscard]] std::string FormatG(double value);
[[nodiscard]] std::string FormatInt(int64_t value);

// A signed decimal of up to 64 bits; 0 when the text holds none, saturating at the limits.
[[nodiscard]] int64_t Int64FromText(const char* text);
// A decimal number; 0 when the text holds none or reads as not-a-number.
[[nodiscard]] double DoubleFromText(const char* text);

// The value kept between the bounds (a NaN becomes the lower one).
[[nodiscard]] int64_t ClampInt(int64_t value, int64_t low, int64_t high);
[[nodiscard]] float ClampGain(float value);

} // namespace KAV
