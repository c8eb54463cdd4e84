#pragma once
// 4x4 float matrix, row-major, used with row vectors: a point is transformed as
// (x, y, z, 1) times the matrix, so the translation sits in the fourth row and
// A.Multiply(r, B) (r = B x A) applies B first.

#include "engine/core/KS_VECTOR.h"

namespace KAV {

struct KS_TRANSFORM3;

struct KS_MATRIX {
    float m[4][4];

    [[nodiscard]] static KS_MATRIX Identity();
    // Rotations by an angle in radians, laid out for row vectors (see the file comment).
    [[nodiscard]] static KS_MATRIX RotationX(float angle);
    [[nodiscard]] static KS_MATRIX RotationY(float angle);
    [[nodiscard]] static KS_MATRIX RotationZ(float angle);

    void SetIdentity();
    // result = other x this (other is applied first to a row vector).
    // result may alias this or other.
    void Multiply(KS_MATRIX& result, const KS_MATRIX& other) const;
    // For each non-zero angle (radians) in the order x, y, z: this = rotation x this.
    void RotateXYZ(float ax, float ay, float az);
    // this = rotation about y x this.
    void RotateY(float ay);
    // this = pivot shift x scale x rotations x translation x this: takes a local
    // point, moves the pivot to the origin, scales, rotates, then moves it to the
    // transform's position.
    void FromTransform(const KS_TRANSFORM3& transform);
    // Identity().FromTransform(transform), written out for the common case of a turn about
    // z only (every sprite and text of the 2D screens), without the three full products.
    [[nodiscard]] static KS_MATRIX Placement(const KS_TRANSFORM3& transform);
    // Row vector (x, y, z, 1) times this matrix; w is not divided out.
    // Inline: the batch moves every vertex of every quad through it.
    [[nodiscard]] KS_VECTOR3 TransformPoint(const KS_VECTOR3& point) const
    {
        KS_VECTOR3 out;
        out.x = point.x * m[0][0] + point.y * m[1][0] + point.z * m[2][0] + m[3][0];
        out.y = point.x * m[0][1] + point.y * m[1][1] + point.z * m[2][1] + m[3][1];
        out.z = point.x * m[0][2] + point.y * m[1][2] + point.z * m[2][2] + m[3][2];
        return out;
    }
};

} // namespace KAV
