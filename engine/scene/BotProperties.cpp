/*
 * Fetches one setting per call from a property map; a missing key makes Find return null, which is
 * handled here so that callers need no check.
 */
#include "engine/scene/BotProperties.h"

namespace KAV {

float BotFloat(const KCPropertyMap& map, const std::string& key)
{
    const KCProperty* property = map.Find(key);
    return property ? property->GetFloat() : 0.0f;
}

KS_VECTOR3 BotVector3(const KCPropertyMap& map, const std::string& key)
{
    KS_VECTOR3 vector;
    if (const KCProperty* property = map.Find(key))
        vector.Parse(property->GetText());
    return vector;
}

} // namespace KAV
