#include "engine/scene/EffectList.h"

#include <algorithm>

namespace KAV {

// Marks the list as inside a pass for as long as it lives; the outermost one sweeps.
class EffectList::PassScope {
public:
    explicit PassScope(EffectList& list) : m_list(list) { ++m_list.m_passDepth; }
    ~PassScope()
    {
        if (--m_list.m_passDepth == 0)
            m_list.Sweep();
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    EffectList& m_list;
};

EffectList::~EffectList() = default;

void EffectList::Add(std::unique_ptr<G_EFFECT_BASE> effect)
{
    if (effect)
        m_entries.push_back({std::move(effect), false});
}

void EffectList::Update()
{
    PassScope pass(*this);
    // By index: effects added meanwhile are visited too, and the vector may grow under us.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].removed)
            continue;
        // The effect itself stays alive through its update even when it is removed from
        // inside, since removals during the pass only mark it.
        G_EFFECT_BASE* effect = m_entries[i].effect.get();
        if (effect->Update() && !m_entries[i].removed)
            RemoveAt(i);
    }
}

bool EffectList::Remove(const G_EFFECT_BASE* effect)
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].effect.get() == effect && !m_entries[i].removed) {
            RemoveAt(i);
            return true;
        }
    }
    return false;
}

void EffectList::DeleteAll()
{
    PassScope pass(*this);
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].removed)
            RemoveAt(i);
}

size_t EffectList::Size() const
{
    return size_t(std::count_if(m_entries.begin(), m_entries.end(),
                                [](const Entry& entry) { return !entry.removed; }));
}

bool EffectList::Contains(const G_EFFECT_BASE* effect) const
{
    return effect && std::any_of(m_entries.begin(), m_entries.end(), [effect](const Entry& entry) {
               return !entry.removed && entry.effect.get() == effect;
           });
}

void EffectList::RemoveAt(size_t index)
{
    m_entries[index].removed = true;
    m_hasRemoved = true;
    if (m_passDepth == 0)
        Sweep();
}

void EffectList::Sweep()
{
    if (!m_hasRemoved)
        return;
    m_hasRemoved = false;
    // Taken out first and deleted after: an effect's destructor may reach the list again.
    std::vector<std::unique_ptr<G_EFFECT_BASE>> doomed;
    for (Entry& entry : m_entries)
        if (entry.removed)
            doomed.push_back(std::move(entry.effect));
    std::erase_if(m_entries, [](const Entry& entry) { return entry.removed; });
    doomed.clear();
}

void UpdateEffectList(EffectList& effects)
{
    effects.Update();
}

void DeleteEffectList(EffectList& effects)
{
    effects.DeleteAll();
}

} // namespace KAV
