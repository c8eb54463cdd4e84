#pragma once
// The clickable shape of a widget: a circle or a rotated, scaled rectangle that follows a
// transform. Edges never hit.

#include <cstdint>

#include "engine/core/KS_TRANSFORM3.h"

namespace KAV {

struct KS_HIT_AREA {
    static constexpr int32_t kCircle = 1;
    static constexpr int32_t kRectangle = 2;

    int32_t kind = 0;                   // 1 circle, 2 rectangle; anything else never hits
    float size1 = 0.0f;                 // radius, or width
    float size2 = 0.0f;                 // height of a rectangle
    KS_TRANSFORM3* transform = nullptr; // not owned

    [[nodiscard]] static KS_HIT_AREA Circle(float radius, KS_TRANSFORM3* transform);
    [[nodiscard]] static KS_HIT_AREA Rectangle(float width, float height, KS_TRANSFORM3* transform);

    // True when the world point lies strictly inside. A circle keeps its radius whatever the
    // scale; a rectangle is tested in the transform's local space, so it grows with the scale
    // and turns with the rotation about the transform's pivot.
    [[nodiscard]] bool Contains(float x, float y) const;
};

} // namespace KAV
