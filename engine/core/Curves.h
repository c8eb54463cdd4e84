#pragma once
// Curve and angle helpers of the 2D scene math.

#include "engine/core/KS_VECTOR.h"

namespace KAV {

// The point at t of the cubic Bezier curve p0..p3; t = 0 and t = 1 give p0
// and p3 exactly.
void BezierCubic(KS_VECTOR3& out, const KS_VECTOR3& p0, const KS_VECTOR3& p1, const KS_VECTOR3& p2,
                 const KS_VECTOR3& p3, float t);

// The angle from a to b in radians, in (0, 2*pi]; vectors of the same
// direction, and a zero-length vector, give 2*pi.
[[nodiscard]] float VectorAngle2D(const KS_VECTOR2& a, const KS_VECTOR2& b);

} // namespace KAV
