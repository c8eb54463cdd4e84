#pragma once
// An effect whose stages each carry an item and a completion callback, which is told, with
// the item, when its stage has run out. Instances: cells (hint flights) and bonus fly-texts.

#include <cstdint>
#include <deque>

#include "engine/scene/G_EFFECT_BASE.h"

namespace KAV {

template <typename T>
class G_EFFECT_T : public G_EFFECT_BASE {
public:
    using Callback = void (*)(intptr_t context, T item);

    // Appends a stage with an empty callback and a null item.
    void PushSequence() override { Add(T{}, 0, nullptr); }

    // Appends a stage with its item and callback; the owner then appends the stage's
    // behaviours to Back().
    void Add(T item, intptr_t context, Callback callback)
    {
        G_EFFECT_BASE::PushSequence();
        m_callbacks.push_back({context, callback});
        m_items.push_back(item);
    }

    // One frame. When the front stage has run out it is dropped first and its callback is
    // called after, so that the callback sees the effect without that stage and may add
    // stages of its own. True when no stage is left: the whole effect is over.
    bool Update() override
    {
        if (!G_EFFECT_BASE::Update())
            return false;
        const Entry done = m_callbacks.front();
        const T item = m_items.front();
        m_callbacks.pop_front();
        m_items.pop_front();
        PopSequence();
        if (done.function)
            done.function(done.context, item);
        return !HasSequences();
    }

private:
    struct Entry {
        intptr_t context;
        Callback function;
    };

    std::deque<Entry> m_callbacks;
    std::deque<T> m_items;
};

} // namespace KAV
