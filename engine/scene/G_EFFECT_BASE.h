#pragma once
// An effect: a chain of stages, each a bot list of behaviours that run together. Only the
// front stage runs; the next one starts at the frame after every behaviour of the front one
// has finished.

#include <deque>

#include "engine/scene/KC_BOT_LIST.h"

namespace KAV {

class G_EFFECT_BASE {
public:
    G_EFFECT_BASE() = default;
    // Deletes the behaviours of the stages that have not completed.
    virtual ~G_EFFECT_BASE();
    G_EFFECT_BASE(const G_EFFECT_BASE&) = delete;
    G_EFFECT_BASE& operator=(const G_EFFECT_BASE&) = delete;

    // False without stages. Otherwise one update pass of the front stage; true when it has no
    // behaviour left.
    virtual bool Update();
    // Appends an empty stage at the back.
    virtual void PushSequence();

    // The stage that was added last, to which the owner appends its behaviours.
    [[nodiscard]] KC_BOT_LIST& Back() { return m_sequences.back(); }
    [[nodiscard]] bool HasSequences() const { return !m_sequences.empty(); }
    [[nodiscard]] size_t SequenceCount() const { return m_sequences.size(); }

protected:
    // Drops the front stage, deleting any behaviour still in it.
    void PopSequence();

private:
    std::deque<KC_BOT_LIST> m_sequences;
};

} // namespace KAV
