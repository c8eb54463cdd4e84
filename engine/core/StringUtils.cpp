/*
 * Converts between text and numbers, splits text and decodes short names. The number readers
 * differ on overflow: the stream-based ones behind ParseDecimal give 0, while AsciiToInt stops at
 * the 32-bit limits. The pair parsers build on SplitString and AsciiToInt, so a part that is no
 * number reads as 0 there. The split functions share SplitInto and its handling of empty parts.
 */
#include "engine/core/StringUtils.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace KAV {

namespace {

// Streams use the classic locale so a locale set by a library never turns
// the decimal point into a comma.
std::ostringstream MakeOutStream()
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    return stream;
}

std::istringstream MakeInStream(const std::string& text)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    return stream;
}

template <typename T>
bool ParseDecimal(const std::string& text, T& value)
{
    std::istringstream stream = MakeInStream(text);
    T parsed{};
    stream >> parsed;
    // Text without a number, or with one too large for T, leaves 0 rather than a clamped value.
    // Text after an integer is ignored: "12abc" reads as 12.
    if (stream.fail()) {
        value = T{};
        return false;
    }
    value = parsed;
    return true;
}

template <typename Separator>
void SplitInto(bool dropSeparator, const std::string& text, const Separator& separator,
               std::size_t separatorLength, std::deque<std::string>& parts)
{
    std::size_t start = 0;
    // A separator at the end adds no empty part, but neighbouring ones do: "a||b|" split at "|"
    // gives "a", "" and "b". Empty text gives no parts.
    while (start < text.size()) {
        const std::size_t found = text.find(separator, start);
        if (found == std::string::npos) {
            parts.push_back(text.substr(start));
            return;
        }
        // When separators are kept, each stays at the end of the part before it: "a|b" gives "a|"
        // and "b".
        const std::size_t end = dropSeparator ? found : found + separatorLength;
        parts.push_back(text.substr(start, end - start));
        start = found + separatorLength;
    }
}

} // namespace

int32_t TruncateToInt32(float value)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // The limit is 2 to the power 31, because INT32_MAX itself has no exact float value.
    if (value >= 2147483648.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

std::string IntToString(int32_t value)
{
    std::ostringstream stream = MakeOutStream();
    stream << value;
    return stream.str();
}

std::string UIntToString(uint32_t value)
{
    std::ostringstream stream = MakeOutStream();
    stream << value;
    return stream.str();
}

std::string FloatToString(float value)
{
    std::ostringstream stream = MakeOutStream();
    // The stream's default precision keeps six significant digits: 1234567 becomes 1.23457e+06.
    stream << value;
    return stream.str();
}

std::string BoolToString(bool value)
{
    return value ? "1" : "0";
}

std::wstring IntToWString(int32_t value)
{
    return std::to_wstring(value);
}

std::wstring UIntToWString(uint32_t value)
{
    return std::to_wstring(value);
}

bool ParseInt(const std::string& text, int32_t& value)
{
    return ParseDecimal(text, value);
}

bool ParseUInt(const std::string& text, uint32_t& value)
{
    return ParseDecimal(text, value);
}

bool ParseFloat(const std::string& text, float& value)
{
    return ParseDecimal(text, value);
}

int32_t StringToInt(const std::string& text)
{
    int32_t value = 0;
    ParseInt(text, value);
    return value;
}

bool StringToBool(const std::string& text)
{
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    // Other text counts as a number: "2" is true, while "True" holds no number and is false.
    return StringToInt(text) != 0;
}

bool FlagFromText(const char* text)
{
    if (text == nullptr)
        return false;
    const char first = text[0];
    // Only the first character counts, so "yes" is true and "2" is false, unlike in StringToBool.
    // Empty text has just its terminator here and is false.
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

uint32_t HexStringToUInt(const std::string& text)
{
    std::istringstream stream = MakeInStream(text);
    uint32_t value = 0;
    stream >> std::hex >> value;
    return stream.fail() ? 0 : value;
}

int32_t AsciiToInt(const std::string& text)
{
    // Read in 64 bits so that a value past the int32_t range can be clamped: "3000000000" gives
    // 2147483647. Text without a number gives 0.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

float AsciiToFloat(const std::string& text)
{
    return std::strtof(text.c_str(), nullptr);
}

void ReplaceBackslashes(std::string& text)
{
    for (char& c : text) {
        if (c == '\\')
            c = '/';
    }
}

std::string MakeNoLocaleString()
{
    return "no locale";
}

std::deque<std::string> SplitString(bool dropSeparator, std::string text, char separator)
{
    std::deque<std::string> parts;
    SplitInto(dropSeparator, text, separator, 1, parts);
    return parts;
}

void SplitStringInto(bool dropSeparator, std::string text, char separator,
                     std::deque<std::string>& parts)
{
    // Appends to parts, keeping what they already hold.
    SplitInto(dropSeparator, text, separator, 1, parts);
}

std::deque<std::string> SplitStringBySubstring(bool dropSeparator, std::string text,
                                               const std::string& separator)
{
    std::deque<std::string> parts;
    if (separator.empty()) {
        // An empty separator would match everywhere and never consume the text.
        if (!text.empty())
            parts.push_back(text);
        return parts;
    }
    SplitInto(dropSeparator, text, separator, separator.size(), parts);
    return parts;
}

void ParseIntPair(const std::string& text, KS_INT_PAIR& pair)
{
    const std::deque<std::string> parts = SplitString(true, text, ' ');
    if (parts.size() < 2)
        return;
    pair.first = AsciiToInt(parts[0]);
    pair.second = AsciiToInt(parts[1]);
}

std::vector<KS_INT_PAIR> ParseIntPairList(const std::string& text)
{
    std::vector<KS_INT_PAIR> pairs;
    for (const std::string& part : SplitString(true, text, '|')) {
        // A fresh pair for each entry: one with fewer than two parts still adds a default pair, so
        // later pairs keep their place in the list.
        KS_INT_PAIR pair;
        ParseIntPair(part, pair);
        pairs.push_back(pair);
    }
    return pairs;
}

std::string FormatTime(float seconds)
{
    // 3725.9 seconds give 1 hour, whole 3725 and rest 125, so 2 minutes and 5 seconds: "01:02:05".
    // Below an hour that field is dropped, and 65 gives "01:05".
    const int32_t hours = TruncateToInt32(seconds / 3600.0f);
    const int32_t whole = TruncateToInt32(seconds);
    const int32_t rest = whole % 3600;
    const int32_t minutes = rest / 60;
    const int32_t secs = rest % 60;
    // Room for three full 32-bit numbers with signs and the colons.
    char buffer[48];
    if (hours == 0) {
        std::snprintf(buffer, sizeof buffer, "%0*i:%0*i", 2, minutes, 2, secs);
    } else {
        std::snprintf(buffer, sizeof buffer, "%0*i:%0*i:%0*i", 2, hours, 2, minutes, 2, secs);
    }
    return buffer;
}

int HotSpotFromName(const std::string& name)
{
    // The index in this table is the returned code, so the order matters: "HS_UR" gives 2. An
    // unlisted name gives 4, the same as "HS_MID".
    static const char* const kNames[] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                         "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
    for (int code = 0; code < 9; ++code) {
        if (name == kNames[code])
            return code;
    }
    return 4;
}

int PlatformFromLetter(const std::string& text)
{
    if (text.empty())
        return 0;
    // Only the first letter counts, in either case, so "Ab" and "a" both give 3.
    switch (text[0]) {
    case 'O':
    case 'o':
        return 1;
    case 'I':
    case 'i':
        return 2;
    case 'A':
    case 'a':
        return 3;
    default:
        return 0;
    }
}

} // namespace KAV
