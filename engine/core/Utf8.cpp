#include "engine/core/Utf8.h"

#include <cstdint>

namespace KAV {

static_assert(sizeof(wchar_t) == 4, "wide text is expected to hold whole code points (UTF-32)");

namespace {

constexpr char32_t kReplacement = 0xFFFD;

[[nodiscard]] bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The allowed range of the second byte after a lead byte (Unicode table 3-7): this
// is where overlong forms, surrogates and values above U+10FFFF are ruled out.
struct LeadInfo {
    int length; // bytes of the whole sequence; 0 for a byte that cannot start one
    unsigned char secondLow;
    unsigned char secondHigh;
};

[[nodiscard]] LeadInfo Classify(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Decodes the sequence starting at `pos` and advances `pos` past it; an invalid
// sequence is consumed up to (not including) the first byte that breaks it.
[[nodiscard]] char32_t DecodeOne(std::string_view text, size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    const LeadInfo info = Classify(lead);
    if (info.length == 0)
        return kReplacement;

    char32_t value = lead & (0xFF >> (info.length + 1));
    for (int i = 1; i < info.length; ++i) {
        if (pos >= text.size())
            return kReplacement;
        const auto byte = static_cast<unsigned char>(text[pos]);
        const bool fits =
            i == 1 ? (byte >= info.secondLow && byte <= info.secondHigh) : IsContinuation(byte);
        if (!fits)
            return kReplacement;
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    return value;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

[[nodiscard]] bool IsScalarValue(uint32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

} // namespace

std::wstring Utf8ToWide(std::string_view text)
{
    std::wstring wide;
    wide.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size())
        wide += static_cast<wchar_t>(DecodeOne(text, pos));
    return wide;
}

std::string WideToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const wchar_t c : text) {
        const auto code = static_cast<uint32_t>(c);
        AppendUtf8(out, IsScalarValue(code) ? static_cast<char32_t>(code) : kReplacement);
    }
    return out;
}

} // namespace KAV
