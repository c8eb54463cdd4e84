/*
 * Turns text and float channels into a packed 32-bit colour word. Parse and ParseHex read text
 * into an existing colour; ToARGB builds a word from four separately converted channels.
 */
#include "engine/core/KS_COLOR.h"

#include <cstdlib>
#include <deque>

#include "engine/core/StringUtils.h"

namespace KAV {

namespace {

uint32_t ChannelToByte(float channel)
{
    if (channel >= 1.0f)
        return 255;
    if (!(channel > 0.0f))
        return 0; // also catches NaN
    // Adding a half rounds to the nearest byte, so 0.5 gives 128.
    return static_cast<uint32_t>(channel * 255.0f + 0.5f);
}

} // namespace

void KS_COLOR::Parse(const std::string& text)
{
    const std::deque<std::string> parts = SplitString(true, text, ' ');
    if (parts.size() < 4)
        return;
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        // The mask keeps the low byte: 300 becomes 44 and -1 becomes 255.
        word = word << 8 | (static_cast<uint32_t>(AsciiToInt(parts[i])) & 0xFFu);
    }
    argb = word;
}

void KS_COLOR::ParseHex(const std::string& text)
{
    const unsigned long value = std::strtoul(text.c_str(), nullptr, 16);
    argb = value > 0xFFFFFFFFul ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

uint32_t KS_COLORf::ToARGB() const
{
    return ChannelToByte(a) << 24 | ChannelToByte(r) << 16 | ChannelToByte(g) << 8 |
           ChannelToByte(b);
}

} // namespace KAV
