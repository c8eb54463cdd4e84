/*
 * Runs bot lists from the front of a queue; an exhausted list stays there until PopSequence is
 * called.
 */
#include "engine/scene/G_EFFECT_BASE.h"

namespace KAV {

G_EFFECT_BASE::~G_EFFECT_BASE()
{
    for (KC_BOT_LIST& sequence : m_sequences)
        sequence.DeleteAll();
}

bool G_EFFECT_BASE::Update()
{
    if (m_sequences.empty())
        return false;
    // Stages appended during the pass leave this reference valid, as a deque grows at its back
    // without moving elements.
    KC_BOT_LIST& front = m_sequences.front();
    front.Update();
    return front.IsEmpty();
}

void G_EFFECT_BASE::PushSequence()
{
    m_sequences.emplace_back();
}

void G_EFFECT_BASE::PopSequence()
{
    if (m_sequences.empty())
        return;
    m_sequences.front().DeleteAll();
    m_sequences.pop_front();
}

} // namespace KAV
