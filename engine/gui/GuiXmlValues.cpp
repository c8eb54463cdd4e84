/*
 * Turns XML text and attributes into numbers, flags, colours and pairs. The attribute readers use
 * their fallback only when the attribute is absent; one that is present but unreadable gives 0 or
 * false. Integers saturate at the 32-bit limits and non-finite floats become 0. GuiFloats scans
 * lists of numbers, and GuiPair builds on it.
 */
#include "engine/gui/GuiXmlValues.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/KS_COLOR.h"
#include "engine/core/StringUtils.h"

namespace KAV {

namespace {

const char* SkipBlanks(const char* text)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    return text;
}

} // namespace

int32_t GuiInt(const char* text)
{
    if (!text)
        return 0;
    char* end = nullptr;
    errno = 0;
    // strtoll saturates at its own 64-bit limits, so the checks below also hold for longer digit
    // strings: "3000000000" gives 2147483647.
    const long long value = std::strtoll(text, &end, 10);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

uint32_t GuiUInt(const char* text)
{
    if (!text)
        return 0;
    text = SkipBlanks(text);
    // A sign read as unsigned wraps, as the C reading does; beyond 32 bits saturates.
    const bool negative = *text == '-';
    // The minus is taken off by hand because strtoull would negate in 64 bits, and "-2" would then
    // saturate. Here it wraps in 32 bits to 4294967294.
    const unsigned long long magnitude = std::strtoull(negative ? text + 1 : text, nullptr, 10);
    if (magnitude > std::numeric_limits<uint32_t>::max())
        return std::numeric_limits<uint32_t>::max();
    const auto value = static_cast<uint32_t>(magnitude);
    return negative ? static_cast<uint32_t>(0u - value) : value;
}

float GuiFloat(const char* text)
{
    if (!text)
        return 0.0f;
    const float value = std::strtof(text, nullptr);
    // strtof returns infinity for "1e99" and also accepts the words "inf" and "nan"; all of these
    // become 0.
    return std::isfinite(value) ? value : 0.0f;
}

uint32_t GuiHexColor(const char* text, uint32_t fallback)
{
    // Empty text counts as absent, which covers the empty value pugixml returns for a missing
    // attribute.
    if (!text || !*text)
        return fallback;
    KS_COLOR color(fallback);
    color.ParseHex(text);
    return color.argb;
}

uint32_t GuiFourPartColor(const char* text, uint32_t fallback)
{
    if (!text)
        return fallback;
    KS_COLOR color(fallback);
    color.Parse(text);
    return color.argb;
}

// Returns how many numbers were read, at most count. Slots past that are left untouched, so
// callers preset them. Only blanks separate numbers: "4,9" yields 4 and stops at the comma.
int GuiFloats(const char* text, float* out, int count)
{
    if (!text)
        return 0;
    int read = 0;
    const char* cursor = text;
    while (read < count) {
        cursor = SkipBlanks(cursor);
        if (!*cursor)
            break;
        char* end = nullptr;
        const float value = std::strtof(cursor, &end);
        // Nothing was consumed, so the cursor is at a foreign character; going on would fill the
        // remaining slots with 0.
        if (end == cursor)
            break;
        out[read++] = std::isfinite(value) ? value : 0.0f;
        cursor = end;
    }
    return read;
}

KS_GUI_PAIR GuiPair(const char* text)
{
    float values[2] = {0.0f, 0.0f};
    KS_GUI_PAIR pair;
    // With fewer than two numbers the pair keeps its defaults, even if the first one was readable.
    if (GuiFloats(text, values, 2) == 2) {
        pair.first = values[0];
        pair.second = values[1];
        pair.complete = true;
    }
    return pair;
}

bool HasAttribute(const pugi::xml_node& node, const char* name)
{
    return static_cast<bool>(node.attribute(name));
}

std::string AttributeText(const pugi::xml_node& node, const char* name)
{
    return node.attribute(name).as_string();
}

int32_t AttributeInt(const pugi::xml_node& node, const char* name, int32_t fallback)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? GuiInt(attribute.value()) : fallback;
}

uint32_t AttributeUInt(const pugi::xml_node& node, const char* name, uint32_t fallback)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? GuiUInt(attribute.value()) : fallback;
}

float AttributeFloat(const pugi::xml_node& node, const char* name, float fallback)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? GuiFloat(attribute.value()) : fallback;
}

bool AttributeBool(const pugi::xml_node& node, const char* name, bool fallback)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? FlagFromText(attribute.value()) : fallback;
}

// A missing child gives an empty string, as pugixml lets calls chain through null nodes.
std::string ChildText(const pugi::xml_node& node, const char* name)
{
    return node.child(name).text().as_string();
}

} // namespace KAV
