/*
 * Builds the view matrix for a screen of a given size. The constructor sets an identity matrix and
 * hands over to Setup, which derives the eye distance, then the three axes, then the matrix from
 * both. The vector helpers serve only that calculation.
 */
#include "engine/core/KS_CAMERA.h"

#include <cmath>
#include <numbers>

namespace KAV {

namespace {

KS_VECTOR3 Cross(const KS_VECTOR3& a, const KS_VECTOR3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const KS_VECTOR3& a, const KS_VECTOR3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A zero-length vector is left as it is rather than divided by zero.
KS_VECTOR3 Normalized(const KS_VECTOR3& v)
{
    const float length = std::sqrt(Dot(v, v));
    if (length == 0.0f)
        return v;
    return {v.x / length, v.y / length, v.z / length};
}

} // namespace

KS_CAMERA::KS_CAMERA(float width, float height)
{
    view.SetIdentity();
    Setup(width, height);
}

void KS_CAMERA::Setup(float width, float height)
{
    // For a height of 600, halfHeight is 300 and eyeDistance is 300 / tan(22.5 degrees), about
    // 724.
    halfWidth = width * 0.5f;
    halfHeight = height * 0.5f;
    // The distance at which a 45-degree vertical field of view spans the height.
    eyeDistance = halfHeight / std::tan(std::numbers::pi_v<float> / 8.0f);

    look = Normalized({0.0f, 0.0f, 1.0f});
    up = {0.0f, 1.0f, 0.0f};
    right = Normalized(Cross(up, look));
    up = Normalized(Cross(look, right));

    const KS_VECTOR3 axes[3] = {right, up, look};
    const float rowOf[3][3] = {
        {right.x, up.x, look.x}, {right.y, up.y, look.y}, {right.z, up.z, look.z}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            view.m[i][j] = rowOf[i][j];
        view.m[i][3] = 0.0f;
    }
    const KS_VECTOR3 eye{halfWidth, halfHeight, eyeDistance};
    // The axes come out as +x, +y and +z, so this row is (-halfWidth, -halfHeight, -eyeDistance),
    // which takes the screen centre to x = y = 0.
    for (int j = 0; j < 3; ++j)
        view.m[3][j] = -Dot(eye, axes[j]);
    view.m[3][3] = 1.0f;
}

} // namespace KAV
