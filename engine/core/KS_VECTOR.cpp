/*
 * Reads vectors from blank-separated text, all or nothing for two coordinates, one by one for
 * three.
 */
#include "engine/core/KS_VECTOR.h"

#include "engine/core/StringUtils.h"

namespace KAV {

void KS_VECTOR2::Parse(const std::string& text)
{
    const std::deque<std::string> parts = SplitString(true, text, ' ');
    // Two blanks in a row make an empty part, which counts here and reads as 0.
    if (parts.size() < 2)
        return;
    x = AsciiToFloat(parts[0]);
    y = AsciiToFloat(parts[1]);
}

void KS_VECTOR3::Parse(const std::string& text)
{
    const std::deque<std::string> parts = SplitString(true, text, ' ');
    if (parts.size() > 0)
        x = AsciiToFloat(parts[0]);
    if (parts.size() > 1)
        y = AsciiToFloat(parts[1]);
    if (parts.size() > 2)
        z = AsciiToFloat(parts[2]);
}

} // namespace KAV
