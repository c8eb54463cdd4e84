/*
 * Tracks who frees a drawable's transform: a non-null m_owned means the slot does.
 */
#include "engine/scene/KS_TRANSFORM_SLOT.h"

namespace KAV {

KS_TRANSFORM3* KS_TRANSFORM_SLOT::Use(KS_TRANSFORM3* shared)
{
    // Without this test, passing the owned transform back would free it below and return a
    // dangling pointer.
    if (shared && shared == m_owned.get())
        return shared;
    if (shared) {
        m_owned.reset();
        return shared;
    }
    m_owned = std::make_unique<KS_TRANSFORM3>();
    return m_owned.get();
}

KS_TRANSFORM3* KS_TRANSFORM_SLOT::CopyFrom(const KS_TRANSFORM_SLOT& other, KS_TRANSFORM3* transform)
{
    if (!other.m_owned) {
        m_owned.reset();
        return transform;
    }
    m_owned = std::make_unique<KS_TRANSFORM3>(*other.m_owned);
    return m_owned.get();
}

} // namespace KAV
