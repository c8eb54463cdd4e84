/*
 * Evaluates points on cubic Bezier curves and measures the directed angle between 2D vectors, both
 * without any state.
 */
#include "engine/core/Curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace KAV {

void BezierCubic(KS_VECTOR3& out, const KS_VECTOR3& p0, const KS_VECTOR3& p1, const KS_VECTOR3& p2,
                 const KS_VECTOR3& p3, float t)
{
    if (t == 0.0f) {
        out = p0;
        return;
    }
    if (t == 1.0f) {
        out = p3;
        return;
    }
    const float u = 1.0f - t;
    const float w0 = u * u * u, w1 = 3.0f * t * u * u, w2 = 3.0f * t * t * u, w3 = t * t * t;
    // Each line reads one component of the points and writes that same one, so out may refer to
    // one of them.
    out.x = w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x;
    out.y = w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y;
    out.z = w0 * p0.z + w1 * p1.z + w2 * p2.z + w3 * p3.z;
}

float VectorAngle2D(const KS_VECTOR2& a, const KS_VECTOR2& b)
{
    constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;
    const float lengths = std::sqrt(a.x * a.x + a.y * a.y) * std::sqrt(b.x * b.x + b.y * b.y);
    if (lengths == 0.0f)
        return kFullTurn;
    // Rounding can push the cosine just past +-1, where acos has no value.
    const float cosine = std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    // The cross product's sign picks the turn: from (1,0), (0,1) gives pi/2 and (0,-1) gives
    // 3*pi/2; parallel vectors fall through to 2*pi.
    if (b.y * a.x - b.x * a.y > 0.0f)
        return angle;
    return kFullTurn - angle;
}

} // namespace KAV
