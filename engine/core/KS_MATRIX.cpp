/*
 * Builds and combines transforms for row vectors. The rotation, translation and scaling builders
 * each start from identity and fill in their own cells; MultiplyOnLeft then puts such a step in
 * front of what the matrix already does. FromTransform chains these steps, so it adds to the
 * current matrix and needs one that is already set. Placement starts from identity itself and
 * takes a shorter route when neither the x nor the y angle is set.
 */
#include "engine/core/KS_MATRIX.h"

#include <cmath>

#include "engine/core/KS_TRANSFORM3.h"

namespace KAV {

namespace {

// this = left x this: a new step applied before everything already in the matrix.
void MultiplyOnLeft(KS_MATRIX& matrix, const KS_MATRIX& left)
{
    matrix.Multiply(matrix, left);
}

KS_MATRIX Translation(float x, float y, float z)
{
    KS_MATRIX t = KS_MATRIX::Identity();
    t.m[3][0] = x;
    t.m[3][1] = y;
    t.m[3][2] = z;
    return t;
}

KS_MATRIX Scaling(float x, float y, float z)
{
    KS_MATRIX s = KS_MATRIX::Identity();
    s.m[0][0] = x;
    s.m[1][1] = y;
    s.m[2][2] = z;
    return s;
}

} // namespace

KS_MATRIX KS_MATRIX::RotationX(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    KS_MATRIX r = KS_MATRIX::Identity();
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

KS_MATRIX KS_MATRIX::RotationY(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    KS_MATRIX r = KS_MATRIX::Identity();
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

KS_MATRIX KS_MATRIX::RotationZ(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    KS_MATRIX r = KS_MATRIX::Identity();
    // A quarter turn sends (1, 0) to (0, 1), since that row vector picks out the first row, (c,
    // s).
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

KS_MATRIX KS_MATRIX::Identity()
{
    KS_MATRIX identity;
    identity.SetIdentity();
    return identity;
}

void KS_MATRIX::SetIdentity()
{
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col)
            m[row][col] = row == col ? 1.0f : 0.0f;
    }
}

void KS_MATRIX::Multiply(KS_MATRIX& result, const KS_MATRIX& other) const
{
    // The product is built apart because result may be this or other, whose cells are still being
    // read.
    KS_MATRIX product;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += other.m[row][k] * m[k][col];
            product.m[row][col] = sum;
        }
    }
    result = product;
}

void KS_MATRIX::RotateXYZ(float ax, float ay, float az)
{
    // A zero angle would only multiply by the identity, so it is skipped. The z rotation goes in
    // last and therefore acts on a point first.
    if (ax != 0.0f)
        MultiplyOnLeft(*this, RotationX(ax));
    if (ay != 0.0f)
        MultiplyOnLeft(*this, RotationY(ay));
    if (az != 0.0f)
        MultiplyOnLeft(*this, RotationZ(az));
}

void KS_MATRIX::RotateY(float ay)
{
    MultiplyOnLeft(*this, RotationY(ay));
}

void KS_MATRIX::FromTransform(const KS_TRANSFORM3& transform)
{
    // The steps are multiplied in from last to first: the pivot shift, added at the end, is what a
    // point meets first.
    MultiplyOnLeft(*this,
                   Translation(transform.position.x, transform.position.y, transform.position.z));
    RotateXYZ(transform.rotation.x, transform.rotation.y, transform.rotation.z);
    MultiplyOnLeft(*this, Scaling(transform.scale.x, transform.scale.y, transform.scale.z));
    MultiplyOnLeft(*this, Translation(-transform.pivot.x, -transform.pivot.y, 0.0f));
}

KS_MATRIX KS_MATRIX::Placement(const KS_TRANSFORM3& transform)
{
    KS_MATRIX placed = Identity();
    if (transform.rotation.x != 0.0f || transform.rotation.y != 0.0f) {
        placed.FromTransform(transform);
        return placed;
    }
    // The products' terms in their own order, so the result is the same float for float.
    const float angle = transform.rotation.z;
    const float c = angle != 0.0f ? std::cos(angle) : 1.0f;
    const float s = angle != 0.0f ? std::sin(angle) : 0.0f;
    const KS_VECTOR3& scale = transform.scale;
    const float px = -transform.pivot.x;
    const float py = -transform.pivot.y;
    placed.m[0][0] = scale.x * c;
    placed.m[0][1] = scale.x * s;
    placed.m[1][0] = scale.y * -s;
    placed.m[1][1] = scale.y * c;
    placed.m[2][2] = scale.z;
    // With pivot x 10, scale 2, no rotation and position x 100 this gives -10 * 2 + 100 = 80, so
    // local x 10 lands at 10 * 2 + 80 = 100, the position.
    placed.m[3][0] = px * placed.m[0][0] + py * placed.m[1][0] + transform.position.x;
    placed.m[3][1] = px * placed.m[0][1] + py * placed.m[1][1] + transform.position.y;
    placed.m[3][2] = transform.position.z;
    return placed;
}

} // namespace KAV
