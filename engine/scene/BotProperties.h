#pragma once
// Reading the settings of the behaviour factories from a property map: a missing key reads
// as 0 (a vector as 0, 0, 0).

#include <string>

#include "engine/core/KCPropertyMap.h"
#include "engine/core/KS_VECTOR.h"

namespace KAV {

[[nodiscard]] float BotFloat(const KCPropertyMap& map, const std::string& key);
// An "x y z" text.
[[nodiscard]] KS_VECTOR3 BotVector3(const KCPropertyMap& map, const std::string& key);

} // namespace KAV
