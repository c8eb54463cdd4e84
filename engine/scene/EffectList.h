#pragma once
// The running effects of an owner, updated once per frame.
//
// An effect's behaviours and stage callbacks run inside the list's update pass, and they may
// remove effects or delete them all (the gameplay's close and restart paths do): so while a
// pass runs, a removed effect is only marked, skipped by the rest of the pass and deleted
// when the outermost pass ends. Effects added during a pass are updated in that same pass.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/G_EFFECT_BASE.h"

namespace KAV {

class EffectList {
public:
    EffectList() = default;
    ~EffectList();
    EffectList(const EffectList&) = delete;
    EffectList& operator=(const EffectList&) = delete;

    // The list owns the effect from now on. Null is ignored.
    void Add(std::unique_ptr<G_EFFECT_BASE> effect);
    // Update on every effect once, in order; an effect that reports it is over is removed
    // and deleted without the next one missing its update.
    void Update();
    // Deletes the effect; false when it is not in the list (or already removed).
    bool Remove(const G_EFFECT_BASE* effect);
    // Deletes every effect.
    void DeleteAll();

    // The effects not removed.
    [[nodiscard]] size_t Size() const;
    [[nodiscard]] bool IsEmpty() const { return Size() == 0; }
    [[nodiscard]] bool Contains(const G_EFFECT_BASE* effect) const;

private:
    struct Entry {
        std::unique_ptr<G_EFFECT_BASE> effect;
        bool removed = false;
    };
    class PassScope;

    // Marks the entry, or erases it at once outside a pass.
    void RemoveAt(size_t index);
    // The outermost pass has ended: deletes the marked effects.
    void Sweep();

    std::vector<Entry> m_entries;
    int m_passDepth = 0;
    bool m_hasRemoved = false;
};

// The list's own operations under the names the owners use.
void UpdateEffectList(EffectList& effects);
void DeleteEffectList(EffectList& effects);

} // namespace KAV
