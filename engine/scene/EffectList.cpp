#include "engine/scene/EffectList.h"

namespace KAV {

void UpdateEffectList(EffectList& effects)
{
    for (size_t i = 0; i < effects.size();) {
        if (!effects[i] || effects[i]->Update())
            effects.erase(effects.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

void DeleteEffectList(EffectList& effects)
{
    EffectList doomed;
    doomed.swap(effects);
}

} // namespace KAV
