#pragma once
// A game value reported to the trophy list, and the condition a trophy puts on one.

#include <cstdint>
#include <string>

namespace KAV {

enum KS_TROPHY_VALUE_TYPE : int32_t {
    kTrophyBool = 0,
    kTrophyFloat = 1,
    kTrophyInt = 2,
    kTrophyUInt = 3,
};

enum KS_TROPHY_OPERATOR : int32_t {
    kTrophyGreater = 0,
    kTrophyLess = 1,
    kTrophyEqual = 2, // "==": reached, as ">=" (the ratio rule below)
    kTrophyNotEqual = 3,
    kTrophyAtLeast = 4,
    kTrophyAtMost = 5,
};

struct KS_TROPHY_VALUE {
    std::string name;
    bool boolValue = false;
    float floatValue = 0.0f;
    int32_t intValue = 0;
    uint32_t uintValue = 0;
    int32_t valueType = kTrophyBool;

    [[nodiscard]] static KS_TROPHY_VALUE Int(std::string name, int32_t value);
    [[nodiscard]] static KS_TROPHY_VALUE UInt(std::string name, uint32_t value);
    [[nodiscard]] static KS_TROPHY_VALUE Float(std::string name, float value);
    [[nodiscard]] static KS_TROPHY_VALUE Bool(std::string name, bool value);
};

struct KS_TROPHY_CONDITION {
    std::string name;
    bool boolValue = false;
    float floatValue = 0.0f;
    int32_t intValue = 0;
    uint32_t uintValue = 0;
    int32_t valueType = kTrophyBool;
    int32_t op = kTrophyAtLeast;

    // 0 when the value's name is another. For "==" and ">=" on numbers, the share of the
    // condition's value reached (1 or more: reached); every other test gives 1 or 0.
    [[nodiscard]] double Test(const KS_TROPHY_VALUE& value) const;
};

// "bool" 0, "float" 1, "int" 2, "uint" 3, anything else 0.
[[nodiscard]] int32_t TrophyValueTypeFromText(const std::string& text);
// ">" 0, "<" 1, "==" 2, "!=" 3, ">=" 4, "<=" 5, anything else 4.
[[nodiscard]] int32_t TrophyOperatorFromText(const std::string& text);

} // namespace KAV
