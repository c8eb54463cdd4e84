#pragma once
// The running effects of an owner, updated once per frame.

#include <memory>
#include <vector>

#include "engine/scene/G_EFFECT_BASE.h"

namespace KAV {

using EffectList = std::vector<std::unique_ptr<G_EFFECT_BASE>>;

// Update on every effect once, in order; an effect that reports it is over is removed and
// deleted without the next one missing its update. Effects added meanwhile are updated too.
void UpdateEffectList(EffectList& effects);
// Deletes every effect at once.
void DeleteEffectList(EffectList& effects);

} // namespace KAV
