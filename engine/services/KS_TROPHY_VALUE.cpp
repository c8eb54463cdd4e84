/*
 * Measures a reported game value against a trophy's condition and yields 1 or 0 for a plain yes or
 * no, or the share of a goal reached. KS_TROPHY_CONDITION::Test checks the name, picks a pair of
 * fields by type and passes numbers to the Test template, which asks Compare first and falls back
 * on ShareReached. The text functions produce the type and operator codes that steer these
 * switches.
 */
#include "engine/services/KS_TROPHY_VALUE.h"

#include <array>
#include <limits>
#include <type_traits>
#include <utility>

namespace KAV {

namespace {

// Settles the four operators that have a yes or no answer. The -1 for the others lies outside
// those answers, and Test relies on its sign.
template <class T>
double Compare(int32_t op, T reported, T wanted)
{
    switch (op) {
    case kTrophyGreater:
        return reported > wanted ? 1.0 : 0.0;
    case kTrophyLess:
        return reported < wanted ? 1.0 : 0.0;
    case kTrophyNotEqual:
        return reported != wanted ? 1.0 : 0.0;
    case kTrophyAtMost:
        return reported <= wanted ? 1.0 : 0.0;
    default:
        return -1.0; // "==" and ">=": the caller's ratio rule
    }
}

// The share of a goal reached. A goal of 0 is reached by any value that is not below it:
// dividing by it would have no result.
template <class T>
double ShareReached(T reported, T wanted)
{
    if (wanted == T(0))
        return reported >= T(0) ? 1.0 : 0.0;
    if constexpr (std::is_floating_point_v<T>) {
        // Floats keep the fraction: 2.5 reported for a goal of 10 gives 0.25.
        return static_cast<double>(reported) / static_cast<double>(wanted);
    } else {
        // Integer division, truncating toward zero; the one overflowing case of signed
        // division (the lowest value by -1) is the largest share there is.
        if constexpr (std::is_signed_v<T>) {
            // For int32_t, -2147483648 / -1 would be 2147483648, one more than the type holds. The
            // value is converted to double before it is negated, where the result fits.
            if (reported == std::numeric_limits<T>::min() && wanted == T(-1))
                return -static_cast<double>(reported);
        }
        // Divided as integers before the conversion: 7 of 10 gives 0, 10 of 10 gives 1 and 25 of
        // 10 gives 2, so a positive integer goal shows no partial progress.
        return static_cast<double>(reported / wanted);
    }
}

template <class T>
double Test(int32_t op, T reported, T wanted)
{
    const double compared = Compare(op, reported, wanted);
    return compared >= 0.0 ? compared : ShareReached(reported, wanted);
}

} // namespace

// Like the other three factories, fills the one field its type names and leaves the rest at their
// zero defaults.
KS_TROPHY_VALUE KS_TROPHY_VALUE::Int(std::string name, int32_t value)
{
    KS_TROPHY_VALUE reported;
    reported.name = std::move(name);
    reported.intValue = value;
    reported.valueType = kTrophyInt;
    return reported;
}

KS_TROPHY_VALUE KS_TROPHY_VALUE::UInt(std::string name, uint32_t value)
{
    KS_TROPHY_VALUE reported;
    reported.name = std::move(name);
    reported.uintValue = value;
    reported.valueType = kTrophyUInt;
    return reported;
}

KS_TROPHY_VALUE KS_TROPHY_VALUE::Float(std::string name, float value)
{
    KS_TROPHY_VALUE reported;
    reported.name = std::move(name);
    reported.floatValue = value;
    reported.valueType = kTrophyFloat;
    return reported;
}

KS_TROPHY_VALUE KS_TROPHY_VALUE::Bool(std::string name, bool value)
{
    KS_TROPHY_VALUE reported;
    reported.name = std::move(name);
    reported.boolValue = value;
    reported.valueType = kTrophyBool;
    return reported;
}

double KS_TROPHY_CONDITION::Test(const KS_TROPHY_VALUE& value) const
{
    // The names must match exactly, letter case included.
    if (value.name != name)
        return 0.0;
    // The condition's type picks the field, and the value's own valueType is not consulted, so
    // both sides need the same type for the reported number to be seen.
    switch (valueType) {
    case kTrophyFloat:
        return KAV::Test(op, value.floatValue, floatValue);
    case kTrophyInt:
        return KAV::Test(op, value.intValue, intValue);
    case kTrophyUInt:
        return KAV::Test(op, value.uintValue, uintValue);
    default: {
        // Bools compare as 0 and 1; "==" and ">=" mean equal.
        const int reported = value.boolValue ? 1 : 0;
        const int wanted = boolValue ? 1 : 0;
        if (op == kTrophyEqual || op == kTrophyAtLeast)
            return reported == wanted ? 1.0 : 0.0;
        // With "==" and ">=" answered above, Compare settles the remaining operators; ">" gives 1
        // only for true against false.
        return Compare(op, reported, wanted);
    }
    }
}

int32_t TrophyValueTypeFromText(const std::string& text)
{
    if (text == "float")
        return kTrophyFloat;
    if (text == "int")
        return kTrophyInt;
    if (text == "uint")
        return kTrophyUInt;
    return kTrophyBool;
}

int32_t TrophyOperatorFromText(const std::string& text)
{
    static const std::array<std::pair<const char*, int32_t>, 6> operators = {{
        {">", kTrophyGreater},
        {"<", kTrophyLess},
        {"==", kTrophyEqual},
        {"!=", kTrophyNotEqual},
        {">=", kTrophyAtLeast},
        {"<=", kTrophyAtMost},
    }};
    // The whole text must equal a symbol, so one with a space around it falls through to the
    // default below.
    for (const auto& [symbol, op] : operators) {
        if (text == symbol)
            return op;
    }
    return kTrophyAtLeast;
}

} // namespace KAV
