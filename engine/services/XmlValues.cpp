/*
 * Converts numbers to text and back for the XML files, with text that holds no number reading as
 * 0.
 */
#include "engine/services/XmlValues.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace KAV {

std::string FormatG(double value)
{
    char buffer[64];
    // Six significant digits: 1234567 becomes "1.23457e+06".
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string FormatInt(int64_t value)
{
    return std::to_string(value);
}

int64_t Int64FromText(const char* text)
{
    if (text == nullptr)
        return 0;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    // The end pointer stays at the start when no digits were found; "12abc" passes and gives 12.
    if (end == text)
        return 0;
    // strtoll saturates at the limits on overflow, which is what a saved count wants.
    return static_cast<int64_t>(value);
}

double DoubleFromText(const char* text)
{
    if (text == nullptr)
        return 0.0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || std::isnan(value))
        return 0.0;
    return value;
}

int64_t ClampInt(int64_t value, int64_t low, int64_t high)
{
    return value < low ? low : (value > high ? high : value);
}

float ClampGain(float value)
{
    // Written as a negation so that NaN, which fails the comparison, also becomes 0.
    if (!(value >= 0.0f))
        return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

} // namespace KAV
