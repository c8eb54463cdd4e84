#pragma once
// Where a drawable's transform lives: either shared with someone else (used, never freed) or
// owned by the drawable (made for it and freed with it). Quads and sprites keep their
// transform pointer in their mesh record and the ownership here.

#include <memory>

#include "engine/core/KS_TRANSFORM3.h"

namespace KAV {

class KS_TRANSFORM_SLOT {
public:
    // A given transform is shared (an owned one is freed, unless it is that very one); null
    // makes a fresh transform of its own. Returns the transform to draw with.
    KS_TRANSFORM3* Use(KS_TRANSFORM3* shared);
    // The transform of a copy of a drawable whose slot is `other` and whose transform is
    // `transform`: a copy of an owned transform, owned in turn; the same shared one otherwise.
    KS_TRANSFORM3* CopyFrom(const KS_TRANSFORM_SLOT& other, KS_TRANSFORM3* transform);
    // Frees an owned transform.
    void Reset() { m_owned.reset(); }

    [[nodiscard]] bool Owns() const { return m_owned != nullptr; }

private:
    std::unique_ptr<KS_TRANSFORM3> m_owned;
};

} // namespace KAV
