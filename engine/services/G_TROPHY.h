#pragma once
// One trophy: a named goal with a description key, a closed and an open picture, a money
// bonus and one condition on a named game value. It unlocks once, the first time a value
// reported to it meets its condition.

#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/scene/G_ANIMATION.h"
#include "engine/services/KS_TROPHY_VALUE.h"

namespace KAV {

class G_TROPHY {
public:
    // Reads the attributes "name", "gc_id", "desc", "image_open", "image_close" (texture
    // names) and "bonus", the picture children "image_open" and "image_close", and the
    // conditions from the first "condition" child on.
    explicit G_TROPHY(const pugi::xml_node& element);
    G_TROPHY(const G_TROPHY&) = delete;
    G_TROPHY& operator=(const G_TROPHY&) = delete;

    // Appends a condition for that element and every later sibling that has "value_type",
    // "value" and "operator".
    void ReadConditions(const pugi::xml_node& first);
    // Unlocks when still locked, with exactly one condition, and the value meets it.
    // True when this call unlocked the trophy.
    bool Check(const KS_TROPHY_VALUE& value);

    std::string name;
    std::string gc_id;
    std::string desc;
    G_ANIMATION imageOpen;
    G_ANIMATION imageClose;
    int32_t bonus = 0;
    bool unlocked = false;
    std::vector<KS_TROPHY_CONDITION> conditions;
};

// A condition's value text read by its type: bools are true when the text begins with 1,
// T, t, Y or y; numbers are decimals; no text gives false or 0.
void ReadConditionValue(KS_TROPHY_CONDITION& condition, const char* text);

} // namespace KAV
