/*
 * Checks transforms, matrices, a camera and curve helpers by sending known points through them and
 * comparing the results with values worked out by hand. Points are row vectors, angles are in
 * radians and y runs down the screen, so a quarter turn about z takes (1, 0, 0) to (0, 1, 0).
 * World transforms are composed through the parent pointers, which are plain addresses, so a
 * parent has to outlive the use of its child. Most results are compared within a tolerance; exact
 * comparison is kept for cases where the very float matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Curves.h"
#include "engine/core/KS_CAMERA.h"
#include "engine/core/KS_MATRIX.h"
#include "engine/core/KS_TRANSFORM3.h"

namespace KAV {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// An absolute margin. It is needed because the float nearest to pi is not pi, so a quarter turn
// leaves tiny remainders where the exact result is 0.
constexpr float kTolerance = 1e-3f;

void ExpectNear(const KS_VECTOR3& actual, float x, float y, float z)
{
    EXPECT_NEAR(actual.x, x, kTolerance);
    EXPECT_NEAR(actual.y, y, kTolerance);
    EXPECT_NEAR(actual.z, z, kTolerance);
}

TEST(TransformTest, NewTransformIsZeroWithUnitScale)
{
    const KS_TRANSFORM3 t;
    EXPECT_EQ(t.reserved, 0u);
    ExpectNear(t.scale, 1, 1, 1);
    ExpectNear(t.position, 0, 0, 0);
    EXPECT_EQ(t.parent, nullptr);
}

TEST(TransformTest, ChildUnderScaledRotatedParent)
{
    KS_TRANSFORM3 parent;
    parent.position = {100, 100, 0};
    parent.scale = {2, 2, 1};
    parent.rotation.z = kPi / 2;
    KS_TRANSFORM3 child;
    child.position = {10, 0, 5};
    child.rotation.z = 0.25f;
    child.parent = &parent;

    const KS_TRANSFORM3 world = child.GetWorld();
    // The child's (10, 0, 5) is scaled to (20, 0, 5), turned to (0, 20, 5) and then moved by (100,
    // 100, 0). Moving before turning would give another point.
    ExpectNear(world.position, 100, 120, 5);
    // Angles about z add up along the chain.
    EXPECT_NEAR(world.rotation.z, 0.25f + kPi / 2, kTolerance);
    ExpectNear(world.scale, 2, 2, 1);
    // The child itself is left alone.
    ExpectNear(child.position, 10, 0, 5);
}

TEST(TransformTest, WorldComposesTheWholeChain)
{
    KS_TRANSFORM3 root, middle, leaf;
    root.position = {100, 0, 0};
    middle.position = {10, 0, 0};
    middle.parent = &root;
    leaf.position = {1, 2, 0};
    leaf.parent = &middle;
    // With no turn or scale the positions add up: 1 + 10 + 100 = 111. Stopping at the direct
    // parent would give 11.
    ExpectNear(leaf.GetWorld().position, 111, 2, 0);
}

TEST(TransformTest, ComposeFlagsSkipTheirStep)
{
    KS_TRANSFORM3 parent;
    parent.position = {100, 100, 0};
    parent.scale = {2, 3, 1};
    parent.rotation.z = kPi / 2;

    KS_TRANSFORM3 t;
    t.position = {10, 10, 0};
    // A true flag leaves its step out, in the order position, rotation, scale. Here only the scale
    // acts: (10, 10) becomes (20, 30).
    t.Compose(parent, true, true, false);
    ExpectNear(t.position, 20, 30, 0);
    EXPECT_EQ(t.rotation.z, 0.0f);

    KS_TRANSFORM3 u;
    u.position = {10, 10, 0};
    // Now only the position acts: 10 + 100 = 110, with scale and angle untouched.
    u.Compose(parent, false, true, true);
    ExpectNear(u.position, 110, 110, 0);
    ExpectNear(u.scale, 1, 1, 1);
}

TEST(TransformTest, ToLocalOfTheWorldPositionIsThePivot)
{
    KS_TRANSFORM3 parent;
    parent.position = {300, 200, 0};
    parent.rotation.z = 0.7f;
    KS_TRANSFORM3 t;
    t.pivot = {16, 8, 0};
    t.position = {20, -5, 0};
    t.rotation.z = 0.3f;
    t.parent = &parent;

    const KS_TRANSFORM3 world = t.GetWorld();
    float x = world.position.x, y = world.position.y;
    // Overwrites x and y with the local point. An object's position is where its pivot lies, so
    // its own world position must come back as the pivot, (16, 8), whatever the turns of object
    // and parent.
    KS_TRANSFORM3::ToLocal(x, y, t);
    EXPECT_NEAR(x, 16, kTolerance);
    EXPECT_NEAR(y, 8, kTolerance);

    // A point one unit right of the pivot on a quarter-turned object is one
    // unit down on the y-down screen.
    KS_TRANSFORM3 turned;
    turned.position = {50, 50, 0};
    turned.rotation.z = kPi / 2;
    x = 50, y = 51;
    KS_TRANSFORM3::ToLocal(x, y, turned);
    EXPECT_NEAR(x, 1, kTolerance);
    EXPECT_NEAR(y, 0, kTolerance);
}

TEST(TransformTest, ParseNeedsTwelveNumbers)
{
    KS_TRANSFORM3 t;
    // Three numbers each for position, pivot, rotation and scale, in that order.
    t.ParseString("1 2 3 16 16 0 0.5 0 0.25 2 3 4");
    ExpectNear(t.position, 1, 2, 3);
    ExpectNear(t.pivot, 16, 16, 0);
    ExpectNear(t.rotation, 0.5f, 0, 0.25f);
    ExpectNear(t.scale, 2, 3, 4);

    // Too few numbers change nothing; the position does not become (9, 9, 9), so a bad text cannot
    // leave the transform half filled.
    t.Parse("9 9 9 9 9 9 9 9 9 9 9"); // eleven numbers
    ExpectNear(t.position, 1, 2, 3);
    t.Parse(nullptr);
    ExpectNear(t.position, 1, 2, 3);
}

TEST(TransformTest, CopyFromLeavesTheLeadingWord)
{
    KS_TRANSFORM3 source;
    source.reserved = 7;
    source.position = {1, 2, 3};
    // The pointer is copied as it stands, so any address that is not null will do for this check.
    source.parent = &source;
    KS_TRANSFORM3 target;
    target.CopyFrom(source);
    // The 7 of the source must not travel; the target keeps its own value.
    EXPECT_EQ(target.reserved, 0u);
    ExpectNear(target.position, 1, 2, 3);
    EXPECT_EQ(target.parent, &source);
}

TEST(MatrixTest, MultiplyAppliesTheOtherMatrixFirst)
{
    KS_MATRIX translate = KS_MATRIX::Identity();
    // The translation sits in the last row, as row vectors require.
    translate.m[3][0] = 10;
    KS_MATRIX scale = KS_MATRIX::Identity();
    scale.m[0][0] = 2;
    KS_MATRIX product;
    // The point is doubled first and then moved: 1 * 2 + 10 = 12.
    translate.Multiply(product, scale); // scale, then translate
    ExpectNear(product.TransformPoint({1, 0, 0}), 12, 0, 0);
    // The result is also the left operand, so the product must not read cells it has already
    // overwritten. The order is now reversed: (1 + 10) * 2 = 22.
    scale.Multiply(scale, translate); // in place: translate, then scale
    ExpectNear(scale.TransformPoint({1, 0, 0}), 22, 0, 0);
}

TEST(MatrixTest, RotationsFollowRowVectorConvention)
{
    KS_MATRIX m = KS_MATRIX::Identity();
    m.RotateXYZ(0, 0, kPi / 2);
    ExpectNear(m.TransformPoint({1, 0, 0}), 0, 1, 0); // clockwise on the y-down screen

    // Rotations build on what the matrix holds, so it is reset before the next one.
    m.SetIdentity();
    m.RotateY(kPi / 2);
    ExpectNear(m.TransformPoint({1, 0, 0}), 0, 0, -1);

    m.SetIdentity();
    m.RotateXYZ(kPi / 2, 0, 0);
    ExpectNear(m.TransformPoint({0, 1, 0}), 0, 0, 1);

    // Each later rotation lands on the left, so it turns the point first:
    // y takes (1, 0, 0) to (0, 0, -1), then x takes that to (0, 1, 0).
    m.SetIdentity();
    m.RotateXYZ(kPi / 2, kPi / 2, 0);
    ExpectNear(m.TransformPoint({1, 0, 0}), 0, 1, 0);
}

TEST(MatrixTest, FromTransformMovesPivotScalesRotatesAndPlaces)
{
    KS_TRANSFORM3 t;
    t.pivot = {16, 16, 0};
    t.scale = {2, 2, 1};
    t.rotation.z = kPi / 2;
    t.position = {100, 50, 0};
    KS_MATRIX m = KS_MATRIX::Identity();
    m.FromTransform(t);
    // The pivot has no offset from itself, so scale and turn cannot move it and it lands on the
    // position.
    ExpectNear(m.TransformPoint({16, 16, 0}), 100, 50, 0);
    // One unit right of the pivot: scaled to 2, turned to point down.
    ExpectNear(m.TransformPoint({17, 16, 0}), 100, 52, 0);
}

// The written-out placement must give the very floats of the general products, turned or
// not, mirrored, off-centre pivots and parts of pixels alike; turns about x or y take the
// general path.
TEST(MatrixTest, PlacementIsTheGeneralProductFloatForFloat)
{
    struct Case {
        KS_VECTOR3 pivot, scale, rotation, position;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
        {{16, 16, 0}, {1, 1, 1}, {0, 0, 0}, {312.5f, 240.25f, 0}},
        {{16, 16, 0}, {2, 2, 1}, {0, 0, kPi / 2}, {100, 50, 0}},
        {{7.5f, 3.25f, 0}, {-1, 0.75f, 1}, {0, 0, -0.3f}, {-20.125f, 999.5f, 3}},
        {{48, 24, 0}, {0.333f, 1.7f, 2}, {0, 0, 2.9f}, {511.9f, 0.1f, -1}},
        {{10, 20, 0}, {1.5f, 1.5f, 1}, {0.4f, 0, 0.2f}, {5, 6, 7}},
        {{10, 20, 0}, {1, 2, 3}, {0, -1.1f, 0}, {5, 6, 7}},
    };
    for (const Case& c : cases) {
        KS_TRANSFORM3 t;
        t.pivot = c.pivot;
        t.scale = c.scale;
        t.rotation = c.rotation;
        t.position = c.position;
        KS_MATRIX general = KS_MATRIX::Identity();
        general.FromTransform(t);
        // Built straight from the transform, without a matrix to start from, and then compared
        // cell by cell with no tolerance.
        const KS_MATRIX placed = KS_MATRIX::Placement(t);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                EXPECT_EQ(placed.m[row][col], general.m[row][col])
                    << "row " << row << " column " << col << " at angle " << c.rotation.z;
    }
}

TEST(CameraTest, PixelCameraLooksAtTheScreenCentre)
{
    const KS_CAMERA camera(1024, 768);
    EXPECT_EQ(camera.halfWidth, 512.0f);
    EXPECT_EQ(camera.halfHeight, 384.0f);
    // Half the screen height over the tangent of an eighth of pi, which is half of a 45 degree
    // view angle: about 927 for 384. At that distance the height just fills the view.
    const float distance = 384.0f / std::tan(kPi / 8);
    EXPECT_NEAR(camera.eyeDistance, distance, kTolerance);
    ExpectNear(camera.right, 1, 0, 0);
    ExpectNear(camera.up, 0, 1, 0);
    ExpectNear(camera.look, 0, 0, 1);
    // The centre lies straight ahead on the negative z axis of the view.
    ExpectNear(camera.view.TransformPoint({512, 384, 0}), 0, 0, -distance);
    // The corner keeps its distance from the centre in pixels, and y keeps its direction.
    ExpectNear(camera.view.TransformPoint({0, 0, 0}), -512, -384, -distance);
    EXPECT_EQ(camera.view.m[0][3], 0.0f);
    EXPECT_EQ(camera.view.m[3][3], 1.0f);
}

TEST(CurveTest, BezierEndsAreExactAndMiddleIsWeighted)
{
    // The ends use decimals that floats cannot hold exactly, so rounding in the weights would
    // break the exact comparisons at 0 and 1.
    const KS_VECTOR3 p0{0.1f, 0.2f, 0.3f}, p1{1, 1, 0}, p2{2, -1, 0}, p3{3.3f, 0.7f, 1.9f};
    KS_VECTOR3 out;
    BezierCubic(out, p0, p1, p2, p3, 0.0f);
    EXPECT_EQ(out.x, p0.x);
    EXPECT_EQ(out.z, p0.z);
    BezierCubic(out, p0, p1, p2, p3, 1.0f);
    EXPECT_EQ(out.x, p3.x);
    EXPECT_EQ(out.y, p3.y);
    // The weights at one half are 1/8, 3/8, 3/8 and 1/8, so x is 3 + 1 = 4 and y is 3 + 3 = 6.
    BezierCubic(out, {0, 0, 0}, {0, 8, 0}, {8, 8, 0}, {8, 0, 0}, 0.5f);
    ExpectNear(out, 4, 6, 0);
}

TEST(CurveTest, VectorAngleRunsFromAToB)
{
    EXPECT_NEAR(VectorAngle2D({1, 0}, {0, 1}), kPi / 2, kTolerance);
    // The direction counts: swapping the vectors gives the rest of the full turn, not the same
    // angle.
    EXPECT_NEAR(VectorAngle2D({0, 1}, {1, 0}), 3 * kPi / 2, kTolerance);
    // Equal directions give a full turn instead of 0, so a caller that expects a small angle has
    // to allow for this.
    EXPECT_NEAR(VectorAngle2D({1, 0}, {1, 0}), 2 * kPi, kTolerance);
    EXPECT_NEAR(VectorAngle2D({1, 0}, {-1, 0}), kPi, kTolerance);
    // A vector without length has no direction and gives the same full turn.
    EXPECT_NEAR(VectorAngle2D({0, 0}, {1, 0}), 2 * kPi, kTolerance);
    // Nearly parallel long vectors must not produce NaN from rounding.
    const float angle = VectorAngle2D({3.3f, 7.1f}, {6.6f, 14.2f});
    EXPECT_FALSE(std::isnan(angle));
}

} // namespace
} // namespace KAV
